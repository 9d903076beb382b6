#include "scene/ConsentFormBuilder.h"

#include <string>

#include "Scripts/UI/ReadingDirection.h"
#include "platform/services/BuildSettings.h"
#include "scene/ConsentFormView.h"
#include "scene/UiFactory.h"

using teavora::engine::GameObject;
using teavora::platform::ConsentChoice;

namespace {
constexpr int kConsentCanvasOrder = 300;  // over every screen, panel and toast
// The form is the system's, not a screen of the game: it dims the game deeper than the game's
// own dialogs do, so a screen's card or close button left under it does not compete with it.
const teavora::ui::Color kFormVeil = teavora::ui::Color::Rgb(0x000000, 0.82f);
constexpr float kCardWidth = 960;
constexpr float kCardHeight = 1640;
constexpr float kContentWidth = 800;
constexpr float kButtonWidth = 760;
constexpr float kButtonHeight = 130;
constexpr float kTitleFontSize = 52;
constexpr float kTextFontSize = 38;
constexpr float kRowFontSize = 34;
constexpr float kButtonFontSize = 46;

// The first layer, top to bottom (fractions of the card's height).
constexpr float kProductY = 0.89f;
constexpr float kTitleY = 0.81f;
constexpr float kTitleHeight = 160;  // three lines of the longest translation
constexpr float kPurposesY = 0.6f;
constexpr float kPurposesHeight = 460;
constexpr float kConsentY = 0.31f;
constexpr float kDoNotConsentY = 0.21f;
constexpr float kManageY = 0.11f;

// The second layer: one row per purpose under the title.
// A row is high enough for the longest purpose on two lines in Arabic (the script's tall line),
// three in French; its label reaches from the card's margin to its switch.
constexpr float kOptionsTitleY = 0.91f;
constexpr float kFirstRowY = 0.835f;
constexpr float kRowStep = 0.072f;
constexpr float kRowLabelWidth = 660;
constexpr float kRowHeight = 118;
constexpr float kSwitchWidth = 150;
constexpr float kSwitchHeight = 80;
constexpr float kRowLabelDx = -70;
constexpr float kSwitchDx = 345;
constexpr float kConfirmY = 0.1f;

// The purposes the form asks about, as the framework names them.
constexpr const char* kPurposeNames[ConsentChoice::kPurposeCount] = {
    "Store and/or access information on a device",
    "Use limited data to select advertising",
    "Create profiles for personalised advertising",
    "Use profiles to select personalised advertising",
    "Create profiles to personalise content",
    "Use profiles to select personalised content",
    "Measure advertising performance",
    "Measure content performance",
    "Understand audiences through statistics or combinations of data from different sources",
    "Develop and improve services"};
}  // namespace

void ConsentFormBuilder::Build(SceneContext& context) {
    auto& scene = context.scene;
    UiFactory ui(scene);
    const auto* build = scene.FindService<teavora::services::BuildSettings>();

    GameObject& canvas = ui.Canvas("consentCanvas", kConsentCanvasOrder);
    auto& view = canvas.AddComponent<ConsentFormView>();
    const auto dialog = ui.ModalDialog(canvas, "consentForm", kCardWidth, kCardHeight);
    GameObject& form = context.Name("consentForm", dialog.veil);
    form.GetComponent<teavora::ui::Image>()->color = kFormVeil;
    GameObject& first = dialog.card;

    // Who asks, what for, and the three answers.
    auto& product = ui.Label(first, "product", RectSpec::At(0.5f, kProductY, kContentWidth, 90),
                             build ? build->productName : std::string(), "", kTitleFontSize);
    product.bold = true;
    ui.Label(first, "title", RectSpec::At(0.5f, kTitleY, kContentWidth, kTitleHeight),
             "asks for your consent to use your personal data to:", "consent_title", kTextFontSize);
    auto& purposes = ui.Label(
        first, "purposes", RectSpec::At(0.5f, kPurposesY, kContentWidth, kPurposesHeight),
        "Store and/or access information on a device, and use it for personalised advertising "
        "and content, advertising and content measurement, audience research and services "
        "development. Your data may be shared with our advertising partners. You can change "
        "your choices at any time.",
        "consent_purposes", kTextFontSize);
    purposes.align = teavora::ui::Text::Align::Left;
    // Flowing text starts at the reading side, and each purpose's row reads from it.
    auto& direction = form.AddComponent<ReadingDirection>();
    direction.aligned.push_back(&purposes);

    auto button = [&](GameObject& parent, const char* name, float y, const char* sprite,
                      const char* text, const char* labelId) -> teavora::ui::Button& {
        auto& b = ui.Button(parent, name, RectSpec::At(0.5f, y, kButtonWidth, kButtonHeight),
                            sprite, text, labelId);
        if (auto* label = b.gameObject().FindChild("label")) {
            if (auto* t = label->GetComponent<teavora::ui::Text>()) t->fontSize = kButtonFontSize;
        }
        context.controls.Add(std::string("ConsentForm.") + name, b);
        return b;
    };
    button(first, "consent", kConsentY, "btn_primary", "Consent", "consent_accept")
        .AddListener([&view] { view.OnClickConsent(); });
    button(first, "doNotConsent", kDoNotConsentY, "btn_secondary", "Do not consent",
           "consent_reject")
        .AddListener([&view] { view.OnClickDoNotConsent(); });
    button(first, "manageOptions", kManageY, "btn_secondary", "Manage options", "consent_manage")
        .AddListener([&view] { view.OnClickManageOptions(); });

    // The second layer: a card of its own over the same veil, where the first one stands.
    GameObject& options = context.Name(
        "consentOptions", ui.Panel(*first.parent(), "consentOptions",
                                   RectSpec::At(0.5f, 0.5f, kCardWidth, kCardHeight), "dialog"));
    auto& optionsTitle =
        ui.Label(options, "title", RectSpec::At(0.5f, kOptionsTitleY, kContentWidth, 100),
                 "Manage options", "consent_manage", kTitleFontSize);
    optionsTitle.bold = true;
    for (int i = 0; i < ConsentChoice::kPurposeCount; ++i) {
        const float y = kFirstRowY - static_cast<float>(i) * kRowStep;
        const std::string id = std::to_string(i + 1);
        auto& label = ui.Label(options, "purpose" + id,
                               RectSpec::At(0.5f, y, kRowLabelWidth, kRowHeight, kRowLabelDx, 0),
                               kPurposeNames[i], "consent_purpose_" + id, kRowFontSize);
        label.align = teavora::ui::Text::Align::Left;
        auto& toggle = ui.Button(options, "switch" + id,
                                 RectSpec::At(0.5f, y, kSwitchWidth, kSwitchHeight, kSwitchDx, 0),
                                 ConsentFormView::kSprSwitchOff);
        toggle.AddListener([&view, i] { view.OnClickPurpose(i); });
        view.purposeSwitch.push_back(toggle.gameObject().GetComponent<teavora::ui::Image>());
        direction.aligned.push_back(&label);
        for (auto* o : {&label.gameObject(), &toggle.gameObject()})
            direction.mirrored.push_back(o->GetComponent<teavora::ui::RectTransform>());
        context.controls.Add("ConsentForm.purpose[" + std::to_string(i) + "]", toggle);
    }
    button(options, "confirmChoices", kConfirmY, "btn_primary", "Confirm choices",
           "consent_confirm")
        .AddListener([&view] { view.OnClickConfirmChoices(); });

    // The phone's back key, as a control the scene places (no picture): it leaves the second
    // layer, or the form without an answer.
    GameObject& back = scene.CreateObject("back", &form);
    auto& backArea = back.AddComponent<teavora::ui::RectTransform>();
    backArea.sizeDelta = {0, 0};  // nothing on screen to click
    auto& backKey = back.AddComponent<teavora::ui::Button>();
    backKey.AddListener([&view] { view.OnBack(); });
    context.controls.Add("ConsentForm.back", backKey);

    view.consentForm = &form;
    view.firstLayer = &first;
    view.consentOptions = &options;
    context.consentForm = &view;
    options.SetActive(false);
    form.SetActive(false);
}
