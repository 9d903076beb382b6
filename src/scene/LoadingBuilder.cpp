/*
 * Builds the loading screen as one canvas: a background, a logo and a row of pearls, then a pop-up
 * whose slider drives both the bar's fill image and the two loading behaviours. LoadingUI on the
 * pop-up and LoadingBar on the canvas share that slider, and LoadingUI's completion list calls
 * back into LoadingBar. The menu and language canvases are looked up by name, so they have to be
 * registered in the context before this build runs.
 */
#include "scene/LoadingBuilder.h"

#include <string>

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/LoadingUI.h"
#include "Scripts/UI/LoadingBar.h"
#include "platform/ui/Slider.h"
#include "scene/BobbingPearls.h"
#include "scene/UiFactory.h"

using teavora::engine::GameObject;

namespace {
constexpr int kLoadingCanvasOrder = 80;  // over the menus and the language screen
constexpr float kLogoY = 0.64f;
constexpr float kLogoWidth = 900;
constexpr float kLogoHeight = 480;
constexpr float kPearlsY = 0.42f;
constexpr float kPearlSize = 70;
constexpr float kPearlGap = 36;
constexpr int kPearlCount = 3;
constexpr float kPopupY = 0.24f;
constexpr float kPopupWidth = 900;
constexpr float kPopupHeight = 330;
constexpr float kTextY = 0.68f;
constexpr float kTextFontSize = 54;
constexpr float kBarY = 0.34f;
constexpr float kBarWidth = 620;
constexpr float kBarHeight = 64;
// Moves the bar left of the pop-up's centre to leave room for the percentage on its right.
constexpr float kBarOffsetX = -60;
constexpr float kPercentWidth = 150;
constexpr float kPercentFontSize = 46;
// The timed loading routine's length; nothing starts that routine in this scene.
constexpr float kLoadingTime = 2;
const teavora::ui::Color kTextColour = teavora::ui::Color::Rgb(0x5a3522);
}  // namespace

void LoadingBuilder::Build(SceneContext& context) {
    UiFactory ui(context.scene);
    GameObject& canvas =
        context.Name("loadingCanvas", ui.Canvas("loadingCanvas", kLoadingCanvasOrder));
    // Parented to the canvas rather than to the safe panel, so the safe area's limits don't apply
    // to it.
    ui.Background(canvas, "background", "menu_background");
    GameObject& safe = ui.SafePanel(canvas, "safeArea");
    ui.Image(safe, "logo", RectSpec::At(0.5f, kLogoY, kLogoWidth, kLogoHeight), "logo");

    GameObject& pearls = ui.Panel(safe, "pearls", RectSpec::At(0.5f, kPearlsY, 400, 160));
    for (int i = 0; i < kPearlCount; ++i) {
        // The centres are 70 + 36 = 106 apart, giving -106, 0 and 106. Subtracting 1 centres the
        // row only for three pearls, so a new kPearlCount needs a new offset here.
        const float dx = (static_cast<float>(i) - 1) * (kPearlSize + kPearlGap);
        ui.Image(pearls, "pearl" + std::to_string(i),
                 RectSpec::At(0.5f, 0.3f, kPearlSize, kPearlSize, dx, 0), "topping_pearl")
            .raycastTarget = false;
    }
    pearls.AddComponent<BobbingPearls>();

    // The pop-up: a card with the ticker text, the bar and its percentage.
    GameObject& popup = context.Name(
        "loadingPopup",
        ui.Panel(safe, "loadingPopup", RectSpec::At(0.5f, kPopupY, kPopupWidth, kPopupHeight),
                 "list_panel"));
    auto& text =
        ui.Label(popup, "loadingText", RectSpec::At(0.5f, kTextY, 760, 90), "", "", kTextFontSize);
    text.color = kTextColour;
    text.bold = true;
    GameObject& bar =
        ui.Panel(popup, "bar", RectSpec::At(0.5f, kBarY, kBarWidth, kBarHeight, kBarOffsetX, 0),
                 "loading_track");
    auto& fill = ui.Image(bar, "fill", RectSpec::Fill(), "loading_fill");
    fill.fill = teavora::ui::Image::Fill::Horizontal;
    // Lets the picture stretch over the whole track, so a fillAmount of 1 covers the full bar
    // width.
    fill.preserveAspect = false;
    fill.fillAmount = 0;
    auto& slider = bar.AddComponent<teavora::ui::Slider>();
    slider.interactable = false;
    slider.SetValue(0);
    // Added after SetValue(0), so the fill's own starting amount is set by hand above.
    slider.AddListener([&fill](float value) { fill.fillAmount = value; });
    // The centre is at -60 + (620 + 150) / 2 + 10 = 335. The label therefore starts at 260, 10
    // past the bar's right end at 250.
    auto& percent = ui.Label(popup, "percent",
                             RectSpec::At(0.5f, kBarY, kPercentWidth, 90,
                                          kBarOffsetX + (kBarWidth + kPercentWidth) / 2 + 10, 0),
                             "", "", kPercentFontSize);
    percent.color = kTextColour;
    percent.bold = true;

    auto& loadingUI = popup.AddComponent<LoadingUI>();
    loadingUI.loadingBar = &slider;
    loadingUI.percent = &percent;
    loadingUI.timeWaiting = LoadingUI::kDefaultTimeWaiting;

    auto& loadingBar = canvas.AddComponent<LoadingBar>();
    loadingBar.loadingSlider = &slider;
    loadingBar.loadingTime = kLoadingTime;
    loadingBar.loadingCanvas = &canvas;
    loadingBar.menuCanvas = context.Named("menuCanvas");
    loadingBar.language = context.Named("language");
    loadingBar.loadingText = &text;

    // Both handlers hold a reference to the LoadingBar on the canvas, the pop-up's ancestor. The
    // language offer is queued after OnLoadDone.
    loadingUI.loadingCompleteEvent.push_back([&loadingBar] { loadingBar.OnLoadDone(); });
    loadingUI.loadingCompleteEvent.push_back(
        [&loadingBar] { loadingBar.OfferLanguageOnFirstLaunch(); });
}
