#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Scripts/GameManager.h"
#include "app/GameApp.h"
#include "app/HeadlessGame.h"
#include "platform/engine/Calendar.h"
#include "support/TempDir.h"

namespace teavora::test {

// The real game in a fresh data directory, driven frame by frame at 60 fps.
class GameFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kLoadingFramesMax = 60 * 10;

    void SetUp() override { Start(); }
    void TearDown() override { app.reset(); }

    // (Re)starts the game on the same data directory, with `sandbox` laid over the default.
    void Start(nlohmann::json sandbox = nlohmann::json::object()) {
        app.reset();
        app::GameConfig config;
        config.dataDir = dir.path();
        config.sandbox = std::move(sandbox);
        config.clock = engine::Calendar::ParseLocal("2026-12-22T10:00:00");
        config.screen = screen;
        std::string error;
        app = app::GameApp::Create(config, error);
        ASSERT_TRUE(app) << error;
        game = std::make_unique<app::HeadlessGame>(*app);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->scene().Frame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // A tap that must reach `target`, then the frame that answers it.
    void TapOk(const std::string& target) {
        ASSERT_EQ(game->Tap(target), headless::TapResult::Ok) << target;
        Frames(1);
    }
    // Through the loading screen to the main menu; the language screen a first launch offers
    // over it is closed.
    void ToMenu() {
        for (int i = 0; i < kLoadingFramesMax && game->IsShown("loadingCanvas").value_or(false);
             ++i) {
            Frames(1);
        }
        ASSERT_FALSE(game->IsShown("loadingCanvas").value_or(true)) << "loading never finished";
        if (game->IsShown("language").value_or(false)) {
            ASSERT_EQ(game->Tap("LanguageUI.back"), headless::TapResult::Ok);
            Frames(1);
        }
    }
    // From the main menu into the first ready-made drink (the carousel's first, filling).
    void ToFirstDrink() {
        ToMenu();
        ASSERT_EQ(game->Tap("MainMenu.btnPlay"), headless::TapResult::Ok);
        Frames(1);
        ASSERT_EQ(game->Tap("BobaSelector.drinkButton"), headless::TapResult::Ok);
        Frames(1);
    }
    GameManager& gm() { return *app->context().gameManager; }
    nlohmann::json Dump() { return app->Dump(); }
    int EventCount(const std::string& name, bool sent = true) {
        int n = 0;
        for (const auto& e : app->record().events) {
            if (e["name"] == name && e["sent"] == sent) ++n;
        }
        return n;
    }
    bool LogHas(const std::string& level, const std::string& fragment) {
        for (const auto& line : app->log().ToJson()) {
            if (line["level"] == level &&
                line["text"].get<std::string>().find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    int Pieces() { return Dump()["cup"]["pieces"].get<int>(); }

    TempDir dir;
    ui::Screen screen;  // set before SetUp for another screen than the design's
    std::unique_ptr<app::GameApp> app;
    std::unique_ptr<app::HeadlessGame> game;
};

}  // namespace teavora::test
