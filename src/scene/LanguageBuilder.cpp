#include "scene/LanguageBuilder.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/GameManager.h"
#include "Scripts/Services/Language.h"
#include "Scripts/Services/TextTable.h"
#include "Scripts/UI/LanguageUI.h"
#include "scene/UiFactory.h"

using teavora::engine::GameObject;

namespace {
constexpr int kLanguageCanvasOrder = 60;  // over the settings panel, under the no-internet panel
constexpr float kDialogWidth = 960;
constexpr float kDialogHeight = 1400;  // fits above the banner band on a landscape screen
constexpr float kTitleY = 0.92f;       // clear of the card's dotted top edge
constexpr int kColumns = 2;
// The names stand at one size, the one the longest ("Bahasa Indonesia") fits its button at.
constexpr float kButtonWidth = 420;
constexpr float kButtonHeight = 130;
constexpr float kNameFontSize = 42;
constexpr float kButtonGap = 24;
constexpr float kGridTopY = 0.81f;
// Clear of the margin the card's picture leaves under its body for the shadow.
constexpr float kApplyY = 0.115f;

TextTable ReadTexts(const std::filesystem::path& file, teavora::engine::Logger& log) {
    std::ifstream in(file);
    if (!in) {
        log.Warning("Language: cannot read " + file.string() + ", the labels stay in English");
        return {};
    }
    // Read whole, then parsed from memory: parsing from the stream itself takes twice as long.
    std::ostringstream text;
    text << in.rdbuf();
    // (str(), not view(): the browser build's C++ library has no view())
    std::optional<TextTable> table = TextTable::Parse(text.str());
    if (!table) {
        log.Warning("Language: " + file.string() + " is not a JSON object, the labels stay in " +
                    "English");
        return {};
    }
    return std::move(*table);
}

// Every label under `object` (itself included) that the layout marked as translatable, depth
// first, as the scene orders them.
void CollectLabels(const GameObject& object, std::vector<teavora::ui::Text*>& labels) {
    auto* text = object.GetComponent<teavora::ui::Text>();
    if (text && !text->labelId.empty()) labels.push_back(text);
    for (const auto& child : object.children()) CollectLabels(*child, labels);
}
}  // namespace

void LanguageBuilder::Build(SceneContext& context) {
    auto& scene = context.scene;
    UiFactory ui(scene);
    teavora::engine::NullLogger quiet;
    teavora::engine::Logger* found = scene.FindService<teavora::engine::Logger>();
    teavora::engine::Logger& log = found ? *found : quiet;
    TextTable table = ReadTexts(context.data.textsFile, log);

    GameObject& canvas = context.Name("language", ui.Canvas("language", kLanguageCanvasOrder));
    const auto languageDialog = ui.ModalDialog(canvas, "panel", kDialogWidth, kDialogHeight);
    GameObject& dialog = languageDialog.card;
    ui.Label(dialog, "title", RectSpec::At(0.5f, kTitleY, UiFactory::kCardTitleWidth, 130),
             "Language", "language", 64);

    auto& language = scene.CreateObject("Language").AddComponent<Language>();
    language.gma = context.gameManager;
    language.selected = "btn_chosen";
    language.unSelected = "btn_secondary";
    for (int i = 0; i < kLanguageCount; ++i) {
        const float column = static_cast<float>(i % kColumns) - 0.5f;
        const float row = static_cast<float>(i / kColumns);
        // Each button names its language in that language, so it carries no label id.
        auto& button = ui.Button(
            dialog, std::string("language") + std::to_string(i),
            RectSpec::At(0.5f, kGridTopY, kButtonWidth, kButtonHeight,
                         column * (kButtonWidth + kButtonGap), -row * (kButtonHeight + kButtonGap)),
            language.unSelected, Language::NativeName(table, i));
        if (auto* label = button.gameObject().FindChild("label"))
            label->GetComponent<teavora::ui::Text>()->fontSize = kNameFontSize;
        button.AddListener([&language, i] { language.SetChoice(i); });
        language.LangBtns.push_back(&button);
        context.controls.Add("language[" + std::to_string(i) + "]", button);
    }

    auto& screen = canvas.AddComponent<LanguageUI>();
    screen.apply = &ui.Button(dialog, "apply", RectSpec::At(0.5f, kApplyY, 480, 150), "btn_primary",
                              "Apply", "apply");
    screen.back = &ui.CornerClose(dialog, "back");
    screen.apply->AddListener([&language, &canvas] {
        language.CheckLanguage(false);
        canvas.SetActive(false);
    });
    screen.back->AddListener([&canvas] { canvas.SetActive(false); });
    context.controls.Add("LanguageUI.apply", *screen.apply);
    context.controls.Add("LanguageUI.back", *screen.back);
    if (teavora::ui::Button* open = context.controls.Find("languageButton"))
        open->AddListener([&canvas] { canvas.SetActive(true); });
    canvas.SetActive(false);

    // Every label the layout marked as translatable, in scene order.
    for (const auto& root : scene.roots()) CollectLabels(*root, language.descriptions);
    language.LoadTexts(std::move(table), log);
}
