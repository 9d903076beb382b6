#include "scene/SettingsPanelBuilder.h"

#include "Scripts/Services/AudioManager.h"
#include "Scripts/UI/ReadingDirection.h"
#include "scene/UiFactory.h"

using teavora::engine::GameObject;

namespace {
constexpr int kSettingsCanvasOrder = 50;  // over the gameplay screen, under the no-internet panel
constexpr float kTopBarY = 0.94f;
constexpr float kSettingsButtonSize = 150;
constexpr float kSettingsButtonInset = 110;
constexpr float kDialogWidth = 900;
constexpr float kDialogHeight = 900;
constexpr float kSwitchSize = 220;
constexpr float kSwitchOffset = 200;  // either side of the dialog's centre
// Up from the card's bottom; the card's picture leaves a margin under its body for the shadow,
// which the language button stays clear of.
constexpr float kSwitchY = 0.5f;
constexpr float kCaptionY = 0.3f;
constexpr float kLanguageButtonY = 0.15f;
}  // namespace

void SettingsPanelBuilder::Build(SceneContext& context) {
    UiFactory ui(context.scene);
    AudioManager& audio = *context.audio;
    audio._sprMusicON = "icon_music_on";
    audio._sprMusicOFF = "icon_music_off";
    audio._sprVibrationON = "icon_vibration_on";
    audio._sprVibrationOFF = "icon_vibration_off";

    GameObject& canvas = ui.Canvas("settingsCanvas", kSettingsCanvasOrder);
    const auto settingsDialog = ui.ModalDialog(canvas, "uiSetting", kDialogWidth, kDialogHeight);
    GameObject& panel = context.Name("uiSetting", settingsDialog.veil);
    GameObject& dialog = settingsDialog.card;
    ui.Label(dialog, "title", RectSpec::At(0.5f, 0.85f, UiFactory::kCardTitleWidth, 140),
             "Settings", "settings_title", 64);

    // Each switch shows its state in its own picture; the layout starts them on. The row reads
    // music first, from the right in a right-to-left language.
    auto& direction = panel.AddComponent<ReadingDirection>();
    auto aSwitch = [&](const char* name, float dx, const std::string& onSprite, const char* caption,
                       const char* captionId) -> teavora::ui::Button& {
        auto& button = ui.Button(
            dialog, name, RectSpec::At(0.5f, kSwitchY, kSwitchSize, kSwitchSize, dx, 0), onSprite);
        auto& label =
            ui.Label(dialog, std::string(name) + "Caption",
                     RectSpec::At(0.5f, kCaptionY, 400, 100, dx, 0), caption, captionId, 48);
        for (auto* o : {&button.gameObject(), &label.gameObject()})
            direction.mirrored.push_back(o->GetComponent<teavora::ui::RectTransform>());
        return button;
    };
    auto& music = aSwitch("music", -kSwitchOffset, audio._sprMusicON, "Music", "music");
    auto& vibration =
        aSwitch("vibration", kSwitchOffset, audio._sprVibrationON, "Vibration", "vibration");
    audio._imgMusic = music.gameObject().GetComponent<teavora::ui::Image>();
    audio._imgVibration = vibration.gameObject().GetComponent<teavora::ui::Image>();
    audio.SetupNewMusic(&music, audio._imgMusic, nullptr);
    audio.SetupNewVibration(&vibration, audio._imgVibration);
    music.AddListener([&audio] { audio.ChangeMusicState(); });
    vibration.AddListener([&audio] { audio.ChangeVibrateState(); });
    context.controls.Add("music", music);
    context.controls.Add("vibration", vibration);

    // Opens the language screen (wired by the language screen's builder).
    auto& language =
        ui.Button(dialog, "languageButton", RectSpec::At(0.5f, kLanguageButtonY, 480, 120),
                  "btn_secondary", "Language", "language");
    context.controls.Add("languageButton", language);

    auto& close = ui.CornerClose(dialog, "settingsClose");
    close.AddListener([&panel] { panel.SetActive(false); });
    context.controls.Add("settingsClose", close);
    panel.SetActive(false);

    // The drinking panel's way in, in the top bar opposite its back button.
    if (GameObject* drinking = context.Named("uiNormal")) {
        auto& open = ui.Button(*drinking, "settingsButton",
                               RectSpec::At(1, kTopBarY, kSettingsButtonSize, kSettingsButtonSize,
                                            -kSettingsButtonInset, 0),
                               "btn_settings");
        open.AddListener([&panel] { panel.SetActive(true); });
        context.controls.Add("settings", open);
    }
}
