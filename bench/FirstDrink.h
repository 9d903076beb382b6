#pragma once
// Takes a freshly created game from its loading screen, through the main menu (closing the
// language screen a first launch offers) into the first ready-made drink, as a player would.
#include "app/GameApp.h"
#include "app/HeadlessGame.h"

namespace teavora::bench {

inline bool ToFirstDrink(app::GameApp& game) {
    constexpr float kFrame = 1.0f / 60;
    constexpr int kLoadingFramesMax = 1200;
    app::HeadlessGame target(game);
    for (int i = 0; i < kLoadingFramesMax && target.IsShown("loadingCanvas").value_or(false); ++i) {
        game.scene().Frame(kFrame);
    }
    if (target.IsShown("language").value_or(false)) {
        target.Tap("LanguageUI.back");
        game.scene().Frame(kFrame);
    }
    if (target.Tap("MainMenu.btnPlay") != headless::TapResult::Ok) return false;
    game.scene().Frame(kFrame);
    if (target.Tap("BobaSelector.drinkButton") != headless::TapResult::Ok) return false;
    game.scene().Frame(kFrame);
    return true;
}

}  // namespace teavora::bench
