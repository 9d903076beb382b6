/*
 * Assembles a star-rating dialog that starts hidden and connects its buttons to the rating logic.
 * Build takes the contact address and store page from the build settings, creates the manager
 * object, lays the dialog over the gameplay canvas and links RateUI and RateManager to each other.
 * The stars and the rate button then call into RateUI, while the close button only hides the
 * dialog. The gameplay canvas must already be named in the context, because the looked-up pointer
 * is dereferenced at once.
 */
#include "scene/RatingBuilder.h"

#include <string>

#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Services/RateManager.h"
#include "Scripts/Services/RateUI.h"
#include "Scripts/Services/SendMailClass.h"
#include "Scripts/UI/ReadingDirection.h"
#include "platform/services/AndroidDevice.h"
#include "platform/services/BuildSettings.h"
#include "scene/UiFactory.h"

using teavora::engine::GameObject;

namespace {
constexpr float kDialogWidth = 900;
constexpr float kDialogHeight = 900;
constexpr float kStarSize = 124;  // five in a row leave the card a margin either side
constexpr float kStarGap = 24;
constexpr float kStarsY = 0.46f;  // halfway between the text and the button
constexpr float kRateNowWidth = 480;
constexpr float kRateNowHeight = 160;
constexpr float kTitleFontSize = 64;
constexpr float kTextFontSize = 44;
constexpr const char* kSprStar = "star_on";
constexpr const char* kSprStarNo = "star_off";
}  // namespace

void RatingBuilder::Build(SceneContext& context) {
    auto& scene = context.scene;
    // The build settings are optional: without the service, the contact address and the store page
    // prefix are empty strings.
    const auto* build = scene.FindService<teavora::services::BuildSettings>();
    const std::string contactEmail = build ? build->contactEmail : std::string();
    SendMailClass::Bind(scene.FindService<teavora::platform::AndroidDevice>(), contactEmail);

    RateManager& manager = scene.CreateObject("RateManager").AddComponent<RateManager>();

    UiFactory ui(scene);
    GameObject* canvas = context.Named("gamePlayCanvas");
    const auto rateDialog = ui.ModalDialog(*canvas, "uiRate", kDialogWidth, kDialogHeight);
    GameObject& rate = context.Name("uiRate", rateDialog.veil);
    GameObject& dialog = rateDialog.card;
    ui.Label(dialog, "title", RectSpec::At(0.5f, 0.84f, UiFactory::kCardTitleWidth, 140),
             "Enjoying your drink?", "rate_title", kTitleFontSize);
    ui.Label(dialog, "text", RectSpec::At(0.5f, 0.7f, 760, 110), "Tap a star to rate us",
             "rate_text", kTextFontSize);

    RateUI& rateUI = rate.AddComponent<RateUI>();
    rateUI.sprStar = kSprStar;
    rateUI.sprStarNo = kSprStarNo;
    rateUI.contactEmail = contactEmail;
    rateUI.storePagePrefix = build ? build->storePagePrefix : std::string();
    rateUI.rateManager = &manager;
    manager.rateUI = &rateUI;

    // The stars count from the reading side: from the right in a right-to-left language.
    auto& direction = rate.AddComponent<ReadingDirection>();
    // With five stars the row is 5 * 124 + 4 * 24 = 716 wide, which leaves 92 on either side of
    // the 900-wide card.
    const float rowWidth = RateUI::kMaxStars * kStarSize + (RateUI::kMaxStars - 1) * kStarGap;
    for (int k = 0; k < RateUI::kMaxStars; ++k) {
        // Offset of the star's centre from the card's middle: for five stars, -296, -148, 0, 148
        // and 296.
        const float dx =
            -rowWidth / 2 + kStarSize / 2 + static_cast<float>(k) * (kStarSize + kStarGap);
        auto& button =
            ui.Button(dialog, "star" + std::to_string(k),
                      RectSpec::At(0.5f, kStarsY, kStarSize, kStarSize, dx, 0), kSprStarNo);
        // k is captured by value, as the loop variable is gone by the time of a tap; rateUI is
        // held by reference and must outlive the button.
        button.AddListener([&rateUI, k] { rateUI.OnClickStar(k); });
        // Buttons and images are appended in the same pass, so index k means the same star in both
        // lists and in OnClickStar.
        rateUI.btnStar.push_back(&button);
        direction.mirrored.push_back(
            button.gameObject().GetComponent<teavora::ui::RectTransform>());
        rateUI.star.push_back(button.gameObject().GetComponent<teavora::ui::Image>());
        context.controls.Add("RateUI.btnStar[" + std::to_string(k) + "]", button);
    }

    auto& rateNow =
        ui.Button(dialog, "rateNow", RectSpec::At(0.5f, 0.2f, kRateNowWidth, kRateNowHeight),
                  "btn_primary", "Rate now", "rate_now");
    rateNow.AddListener([&rateUI] { rateUI.OnClickRateNow(); });
    context.controls.Add("rateNow", rateNow);

    auto& rateClose = ui.CornerClose(dialog, "rateClose");
    rateClose.AddListener([&rate] { rate.SetActive(false); });
    context.controls.Add("rateClose", rateClose);

    // Without a UI manager the dialog is still built, but nothing is linked to open it from there.
    if (context.uiManager) context.uiManager->uiRate = &rate;
    rate.SetActive(false);
}
