/*
 * Tests the choice of language from the tap on a button to the words on screen. The fixture tests
 * mostly apply a language through the settings panel, then compare labels, stored setting and
 * marked button, restarting the game where the stored value has to be read back. One test gives a
 * bare Language component a small table to follow its fallbacks, and the last two run the game as
 * a separate process and judge its dump or its screenshot. Tests that open the settings panel
 * start a drink first, because the panel is reached from the drinking panel.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Scripts/Services/Language.h"
#include "Scripts/UI/BobaSelector.h"
#include "Scripts/UI/MenuSavedDrink.h"
#include "platform/desktop/PngFile.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

using teavora::headless::TapResult;
using teavora::test::GameFixture;

namespace {

class LanguageTest : public GameFixture {
  protected:
    void OpenLanguageScreen() {
        TapOk("settings");
        TapOk("languageButton");
    }
    // The number serves both as the button's index and as the value compared with the stored
    // setting, so the order of the buttons has to match the language constants.
    void Apply(int language) {
        OpenLanguageScreen();
        TapOk("language[" + std::to_string(language) + "]");
        TapOk("LanguageUI.apply");
    }
    std::string Shown(const std::string& labelId) {
        return Dump()["texts"][labelId].get<std::string>();
    }
    // Finds the chosen button by its sprite and returns its index, or -1 when none carries the
    // selected one. On the way it checks each label's red channel, 1 on the chosen button and 0 on
    // the rest, and that no second button is marked.
    int MarkedButton() {
        int marked = -1;
        const auto& buttons = Language::lan->LangBtns;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const auto& object = buttons[i]->gameObject();
            const bool chosen =
                object.GetComponent<teavora::ui::Image>()->sprite == Language::lan->selected;
            const auto color = object.GetComponentInChildren<teavora::ui::Text>()->color;
            EXPECT_EQ(color.r, chosen ? 1.0f : 0.0f) << "label colour of button " << i;
            if (chosen) {
                EXPECT_EQ(marked, -1) << "two buttons marked";
                marked = static_cast<int>(i);
            }
        }
        return marked;
    }
};

TEST_F(LanguageTest, FirstLaunchKeepsTheEnglishLayoutAndWritesNothing) {
    Frames(2);
    EXPECT_FALSE(app->store().HasKey("Language"));
    EXPECT_EQ(Dump()["language"], 0);
    EXPECT_EQ(Shown("menu_diy"), "Make your own");
    EXPECT_EQ(Shown("drink_now"), "Drink!");
    EXPECT_EQ(MarkedButton(), English);
    // The shipped texts cover every translatable label in every language.
    EXPECT_FALSE(LogHas("warning", "Language:"));
}

TEST_F(LanguageTest, ApplyingALanguageWritesItsTextsIntoTheLabels) {
    struct Case {
        int language;
        const char* labelId;
        const char* text;
    };
    // In sequence, so the last row switches back to English through the apply control.
    const std::vector<Case> cases = {
        {Hindi, "menu_drink", "पिएँ"},
        {Korean, "apply", "적용"},
        {Arabic, "ok", "حسنًا"},
        {Benganli, "my_recipes", "আমার রেসিপি"},
        {Russian, "settings_title", "Настройки"},
        {French, "shake_to_mix", "Secoue 3 fois pour mélanger !"},
        {English, "settings_title", "Settings"},
    };
    ToFirstDrink();  // the settings panel opens from the drinking panel
    for (const Case& c : cases) {
        Apply(c.language);
        EXPECT_EQ(Shown(c.labelId), c.text) << c.language;
        // The default of -1 tells a missing key from English, which is stored as 0.
        EXPECT_EQ(app->store().GetInt("Language", -1), c.language);
        EXPECT_EQ(Dump()["language"], c.language);
        EXPECT_EQ(MarkedButton(), c.language);
        EXPECT_FALSE(app->context().Named("language")->activeInHierarchy());
    }
}

TEST_F(LanguageTest, TheAppliedLanguageComesBackAtTheNextStart) {
    ToFirstDrink();  // the settings panel opens from the drinking panel
    Apply(French);
    // Start() loads the game afresh but keeps the store, so the language seen below can only come
    // from the saved setting.
    Start();
    EXPECT_EQ(Shown("settings_title"), "Settings") << "applied before the first frame, not at load";
    Frames(1);
    EXPECT_EQ(Shown("settings_title"), "Paramètres");
    EXPECT_EQ(Shown("new_recipe"), "Nouvelle recette");
    EXPECT_EQ(Dump()["language"], French);
    EXPECT_EQ(MarkedButton(), French);
}

TEST_F(LanguageTest, ChoosingWithoutApplyingChangesNothingButStaysChosen) {
    ToFirstDrink();  // the settings panel opens from the drinking panel
    OpenLanguageScreen();
    TapOk("language[9]");
    TapOk("LanguageUI.back");
    EXPECT_FALSE(app->context().Named("language")->activeInHierarchy());
    EXPECT_EQ(Shown("apply"), "Apply");
    EXPECT_FALSE(app->store().HasKey("Language"));

    TapOk("languageButton");  // the settings panel is still open under the language screen
    EXPECT_EQ(MarkedButton(), Korean);
    TapOk("LanguageUI.apply");
    EXPECT_EQ(Shown("apply"), "적용");
    EXPECT_EQ(app->store().GetInt("Language", -1), Korean);
}

TEST_F(LanguageTest, ApplyingTheAppliedLanguageAgainWritesNothing) {
    ToFirstDrink();  // the settings panel opens from the drinking panel
    Apply(Hindi);
    // The marker text and the deleted key expose any work done by the second Apply(): rewriting
    // the labels would replace "untouched", and saving would bring the key back.
    Language::lan->descriptions.front()->text = "untouched";
    app->store().DeleteKey("Language");
    Apply(Hindi);
    EXPECT_EQ(Language::lan->descriptions.front()->text, "untouched");
    EXPECT_FALSE(app->store().HasKey("Language"));
}

TEST_F(LanguageTest, AStoredLanguageOutsideTheTableStartsInEnglish) {
    // 42 lies outside the languages, so the start has to fall back to English instead of using it
    // as an index.
    app->store().SetInt("Language", 42);
    Start();
    Frames(2);
    EXPECT_EQ(Dump()["language"], English);
    EXPECT_EQ(Shown("ok"), "OK");
}

// The drinks' names and the words on their tags, which the screens fill in themselves, follow
// the applied language too, also on a screen that was built before the language changed.
TEST_F(LanguageTest, DrinkNamesOnTheCarouselAndTheSavedRecipesFollowTheAppliedLanguage) {
    std::ifstream file(std::filesystem::path(TEAVORA_ASSETS_DIR) / "texts.json");
    const auto table = nlohmann::json::parse(file);
    for (const auto& drink : app->context().data.drinks) {
        ASSERT_FALSE(drink.label.empty()) << drink.name;
        // Checks each drink against every section of the table, because a label missing from one
        // language would show up only when that language is applied.
        for (const auto& [language, section] : table.items()) {
            EXPECT_TRUE(section.at("labels").contains(drink.label))
                << language << " " << drink.label;
            EXPECT_TRUE(section.at("labels").contains(drink.tag)) << language << " " << drink.tag;
        }
    }
    // Type 1 is the Taro Milk Tea, and null stands for a recipe with no topping list. The store is
    // filled before Start(), so that the restarted game finds the recipe.
    app->store().SetString("save_drink", R"([{"milkTeaType":1,"listItemSaved":null}])");
    Start();
    auto& carousel = *app->context().Named("uiSelectNomal")->GetComponent<BobaSelector>();
    auto& saved = *app->context().Named("uiSaveDrink")->GetComponent<MenuSavedDrink>();
    // Looks the entry up on each call rather than keeping a reference, so it stays right if the
    // list builds its entries anew.
    auto savedName = [&] {
        auto& entry = saved.menuDrinkTransform->GetChild(0).gameObject();
        return entry.child(MenuSavedDrink::kEntryName).GetComponent<teavora::ui::Text>()->text;
    };
    // Both screens are opened in English first, so that the later checks meet texts already
    // written once and not freshly built ones.
    ToMenu();
    TapOk("MainMenu.btnDIY");
    EXPECT_EQ(savedName(), "Taro Milk Tea");
    TapOk("MenuSavedDrink.back");
    TapOk("MainMenu.btnPlay");
    EXPECT_EQ(carousel.nameText->text, "Classic Milk Tea");
    EXPECT_EQ(carousel.tagText->text, "BESTSELLER");
    TapOk("BobaSelector.drinkButton");

    Apply(Russian);  // from the drinking panel, the carousel and the saved list out of sight
    TapOk("UIManager.backNormal");
    EXPECT_EQ(carousel.nameText->text, "Классический молочный чай");
    EXPECT_EQ(carousel.tagText->text, "ХИТ ПРОДАЖ");
    TapOk("BobaSelector.next");
    EXPECT_EQ(carousel.nameText->text, "Молочный чай с таро");
    EXPECT_EQ(carousel.tagText->text, "СЛИВОЧНЫЙ");
    TapOk("BobaSelector.back");
    TapOk("MainMenu.btnDIY");
    EXPECT_EQ(savedName(), "Молочный чай с таро");
}

// Records the warning lines.
class Warnings final : public teavora::engine::Logger {
  public:
    void Info(std::string_view) override {}
    void Warning(std::string_view text) override { lines.emplace_back(text); }
    void Error(std::string_view) override {}
    std::vector<std::string> lines;
};

TEST(LanguageTexts, MissingTextsFallBackToEnglishThenToTheLayout) {
    Warnings log;
    teavora::engine::Scene scene(log);
    auto& root = scene.CreateObject("root");
    // Creates a text under the root with the id to look up and the words the layout would give it.
    // The returned pointer does not own the component, so it is good only while the scene lives.
    auto label = [&](const char* id, const char* layoutText) {
        auto& text = scene.CreateObject(id, &root).AddComponent<teavora::ui::Text>();
        text.labelId = id;
        text.text = layoutText;
        return &text;
    };
    auto& language = root.AddComponent<Language>();
    // The order here fixes the position of each label in the arrays checked below: ok at 0, apply
    // at 1, new at 2.
    language.descriptions = {label("ok", "OK"), label("apply", "Apply"), label("new", "New!")};
    // Several kinds of gap are covered: "new" in no section, a number as Hindi's "apply", a
    // section that is a plain string, and languages such as Bengali with no section.
    const auto table = nlohmann::json::parse(R"({
        "English": {"labels": {"ok": "Okay", "apply": "Apply"}},
        "Hindi": {"labels": {"ok": "ठीक है", "apply": 7}},
        "Korean": "not a section"
    })");
    language.LoadTexts(table, log);

    EXPECT_EQ(language.wEnglish, (std::vector<std::string>{"Okay", "Apply", "New!"}));
    // "apply" takes the English text because 7 is no string; "new" is absent from English too, so
    // the layout's "New!" stays.
    EXPECT_EQ(language.wHindi, (std::vector<std::string>{"ठीक है", "Apply", "New!"}));
    EXPECT_EQ(language.wKorean, (std::vector<std::string>{"Okay", "Apply", "New!"}));
    EXPECT_EQ(language.wBengali.size(), 3u) << "every array covers every label";
    auto warned = [&](const std::string& fragment) {
        for (const auto& line : log.lines)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(warned("no Hindi text for \"apply\", using English"));
    EXPECT_TRUE(warned("no English text for \"new\", keeping the layout's"));
    EXPECT_TRUE(warned("no texts for Korean, using English"));
    EXPECT_EQ(Language::NativeName(table, Korean), "Korean");
}

TEST(LanguageRun, TappingThroughTheLanguageScreenStoresTheChoiceAndShowsItsTexts) {
    teavora::test::TempDir dir;
    const auto run =
        teavora::test::RunGame("--headless --data-dir " + (dir / "data").string() + " --script " +
                               teavora::test::Scenario("language_apply.scenario").string() +
                               " --dump " + (dir / "dump.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dump = teavora::test::ReadJson(dir / "dump.json");
    EXPECT_EQ(dump["settings"]["Language"], Arabic);
    EXPECT_EQ(dump["language"], Arabic);
    EXPECT_EQ(dump["texts"]["settings_title"], "الإعدادات");
    EXPECT_EQ(dump["texts"]["menu_diy"], "اصنع مشروبك");
}

}  // namespace

namespace {

// Dark (label-coloured) pixels in the w x h box centred on (cx, cy).
int DarkPixels(const teavora::desktop::Image& img, int cx, int cy, int w, int h) {
    constexpr int kDark = 100;
    int dark = 0;
    // Half-open ranges around the centre: a 120 x 36 box at (377, 194) covers x 317 to 436 and y
    // 176 to 211. The loops do not clip, so the caller must keep the box within the picture.
    for (int y = cy - h / 2; y < cy + h / 2; ++y) {
        for (int x = cx - w / 2; x < cx + w / 2; ++x) {
            const auto p = img.At(x, y);
            const int r = teavora::desktop::PixelR(p), g = teavora::desktop::PixelG(p),
                      b = teavora::desktop::PixelB(p);
            if ((r + g + b) / 3 < kDark) ++dark;
        }
    }
    return dark;
}

TEST(LanguageScreenshot, TheLanguageButtonsDrawTheirOwnScripts) {
    teavora::test::TempDir dir;
    {
        // The inner block ends the stream's life, which writes the script to disk before the game
        // is started to read it.
        std::ofstream script(dir / "s.scenario");
        // The first launch offers the language screen over the menu.
        script << "until shown language max 10\nframes 1\n";
    }
    const auto shot = dir / "language.png";
    const auto run = teavora::test::RunGame(
        "--headless --screen 540x960 --data-dir " + (dir / "data").string() + " --script " +
        (dir / "s.scenario").string() + " --screenshot " + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    auto img = teavora::desktop::PngFile::Read(shot, error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->width, 540);
    // Button centres at half the design size: two columns, rows 85 px apart from y 194 (the
    // card centred in the part of the screen above the 118 px banner band).
    struct Case {
        const char* language;
        int x, y;
    };
    constexpr int kMinInk = 40;
    // Rows follow from 194 + 85 * row: 534 is row 4 and 619 is row 5, counted from 0. Korean in
    // the right column is thus index 4 * 2 + 1 = 9.
    for (const Case& c : {Case{"Hindi", 377, 194}, Case{"Korean", 377, 534},
                          Case{"Arabic", 163, 619}, Case{"Bengali", 377, 619}}) {
        EXPECT_GT(DarkPixels(*img, c.x, c.y, 120, 36), kMinInk) << c.language;
    }
    // The patch starts 40 px below the centres of the last row, at y 659 against 619.
    EXPECT_LT(DarkPixels(*img, 270, 669, 40, 20), kMinInk) << "the gap under the grid is empty";
}

}  // namespace
