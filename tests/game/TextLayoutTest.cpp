#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Services/Language.h"
#include "Scripts/UI/BobaSelector.h"
#include "app/KeyHint.h"
#include "app/SceneArt.h"
#include "platform/desktop/SoftwareRenderer.h"
#include "platform/desktop/TextFit.h"
#include "platform/desktop/TextPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scene/WorldBuilder.h"
#include "support/GameFixture.h"
#include "support/UiRect.h"

using teavora::engine::GameObject;
using teavora::test::GameFixture;
using teavora::test::ScreenRectOf;
using Rect = teavora::ui::RectTransform::Rect;

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

void CollectButtons(const GameObject& o, std::vector<const GameObject*>& out) {
    if (o.GetComponent<teavora::ui::Button>()) out.push_back(&o);
    for (const auto& c : o.children()) CollectButtons(*c, out);
}

// The label as the painter draws it, centred and at the screen's scale `k`, fitted to a box of
// width x height (or null).
auto RenderCentred(teavora::desktop::TextPainter& painter, const teavora::ui::Text& label, float k,
                   int width, int height) {
    return painter.Render(label.text, label.fontSize * k, label.bold,
                          teavora::desktop::TextPainter::Align::Center, width, height);
}

class TextLayoutTest : public GameFixture {};

// The hint of each gameplay step, in every language: its text fits its box at nearly its size
// (a long translation breaks in two), and the box covers no button shown with it, nor the
// topping list, nor the drink in the cup.
TEST_F(TextLayoutTest, StepHintsClearTheButtonsAndTheDrinkInEveryLanguage) {
    constexpr float kHintEndClearance = 20;  // design pixels between a line's end and the card
    constexpr float kSmallestShare = 0.85f;  // of the asked size
    Frames(2);
    UIManager& ui = *app->context().uiManager;
    const auto& screen = app->screen();
    // The cup's rim on screen (y down): everything of the drink lies below it.
    const auto camera = teavora::app::SceneArt::WorldCamera();
    const float ppu = camera.pixelsPerUnit * static_cast<float>(screen.width) / camera.designWidth;
    const float rimY =
        static_cast<float>(screen.height) / 2 - (WorldBuilder::kCupRimY - camera.center.y) * ppu;
    struct Step {
        GameObject* panel;
        std::vector<GameObject*> shownWith;  // what is on screen with the panel
    };
    const std::vector<Step> steps = {
        {ui.uiAddMilkTea, {}},  {ui.uiAddTopping, {ui.toppingView}}, {ui.uiShakeDIY, {}},
        {ui.uiCompleteDIY, {}}, {ui.uiDoneDrink, {ui.uiNormal}},
    };
    teavora::desktop::TextPainter painter;
    ASSERT_TRUE(painter.ready());
    for (int language = 0; language < kLanguageCount; ++language) {
        Language::lan->SetChoice(language);
        Language::lan->CheckLanguage(false);
        for (const Step& step : steps) {
            const GameObject* hint = step.panel->FindChild("hint");
            ASSERT_NE(hint, nullptr) << step.panel->name();
            const auto& label = *hint->GetComponent<teavora::ui::Text>();
            SCOPED_TRACE(std::string(Language::TableKey(language)) + " " + step.panel->name() +
                         ": \"" + label.text + "\"");
            const Rect box = ScreenRectOf(*hint, screen);
            EXPECT_LT(box.y + box.height, rimY) << "the hint lies over the drink";

            const float k = static_cast<float>(screen.width) / camera.designWidth;
            const auto* text = RenderCentred(painter, label, k, int(box.width), int(box.height));
            ASSERT_NE(text, nullptr);
            EXPECT_LE(text->width, int(box.width));
            EXPECT_LE(text->height, int(box.height));
            const auto fit = painter.Fit(label.text, label.fontSize * k, label.bold, int(box.width),
                                         int(box.height));
            ASSERT_TRUE(fit);
            EXPECT_GE(float(fit->pixelSize), kSmallestShare * label.fontSize * k);
            // On its pill-shaped card (centred on the same point), the text's line ends keep
            // clear of the round ends: the card's edge at the text's half height is as far in
            // from the card's end as the arc there makes it.
            const GameObject* back = step.panel->FindChild("hintBack");
            ASSERT_NE(back, nullptr);
            const Rect card = ScreenRectOf(*back, screen);
            const float radius = card.height / 2;
            const float halfText = std::min(radius, float(text->height) / 2);
            const float arcInset = radius - std::sqrt(radius * radius - halfText * halfText);
            const float clearance = (card.width - float(text->width)) / 2 - arcInset;
            EXPECT_GE(clearance, kHintEndClearance * k);

            std::vector<const GameObject*> others;
            CollectButtons(*step.panel, others);
            for (GameObject* with : step.shownWith) {
                if (with == ui.toppingView) {
                    others.push_back(with);
                } else {
                    CollectButtons(*with, others);
                }
            }
            for (const GameObject* other : others) {
                EXPECT_FALSE(Overlap(box, ScreenRectOf(*other, screen)))
                    << "covers " << other->name();
            }
        }
    }
}

void CollectTexts(const GameObject& o, std::vector<std::string>& out) {
    if (const auto* text = o.GetComponent<teavora::ui::Text>(); text && !text->text.empty())
        out.push_back(text->text);
    for (const auto& c : o.children()) CollectTexts(*c, out);
}

// Every text the game can show, in all twelve languages: the label tables, every label of the
// scene as each language shows it, the test ads' texts and the window's key hint. None may hold
// a character its font lacks (it would show as an empty box).
TEST_F(TextLayoutTest, EveryTextOfTheGameHasItsGlyphsInEveryLanguage) {
    std::vector<std::string> texts(teavora::desktop::SoftwareRenderer::OwnTexts());
    texts.emplace_back(teavora::app::KeyHint::kText);
    std::ifstream file(std::filesystem::path(TEAVORA_ASSETS_DIR) / "texts.json");
    const auto table = nlohmann::json::parse(file);
    for (const auto& [language, section] : table.items()) {
        texts.push_back(section.at("name").get<std::string>());
        for (const auto& [id, text] : section.at("labels").items())
            texts.push_back(text.get<std::string>());
    }
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kLanguageCount));
    Frames(2);
    for (int language = 0; language < kLanguageCount; ++language) {
        Language::lan->SetChoice(language);
        Language::lan->CheckLanguage(false);
        for (const auto& root : app->scene().roots()) CollectTexts(*root, texts);
    }
    teavora::desktop::TextPainter painter;
    ASSERT_TRUE(painter.ready());
    for (const std::string& text : texts) {
        for (bool bold : {false, true}) {
            const std::u32string missing = painter.MissingGlyphs(text, bold);
            std::string codes;
            for (char32_t c : missing) {
                char hex[16];
                std::snprintf(hex, sizeof hex, " U+%04X", static_cast<unsigned>(c));
                codes += hex;
            }
            EXPECT_TRUE(missing.empty()) << "\"" << text << "\" lacks" << codes;
        }
    }
}

}  // namespace

namespace {

void CollectLabelledButtons(const GameObject& o, std::vector<const GameObject*>& out) {
    if (o.GetComponent<teavora::ui::Button>() && o.FindChild("label")) out.push_back(&o);
    for (const auto& c : o.children()) CollectLabelledButtons(*c, out);
}

// Every button's label in all twelve languages: its box lies on the button, and the text fits
// it on as many lines as it has paragraphs (a label broken in two fills its button to the
// edges), at no less than three quarters of its size: side by side on a screen, a label that
// shrank more reads as a different kind of button (a tall script's line, Arabic's, once shrank
// its one-line labels by a fifth, "Bahasa Indonesia" to 0.7).
TEST_F(TextLayoutTest, EveryButtonLabelFitsItsButtonReadablyInEveryLanguage) {
    constexpr float kDesignWidth = 1080;
    constexpr float kSmallestShare = 0.75f;  // of the asked size
    Frames(2);
    const auto& screen = app->screen();
    const float k = static_cast<float>(screen.width) / kDesignWidth;
    std::vector<const GameObject*> buttons;
    for (const auto& root : app->scene().roots()) CollectLabelledButtons(*root, buttons);
    ASSERT_GT(buttons.size(), 20u);
    teavora::desktop::TextPainter painter;
    ASSERT_TRUE(painter.ready());
    for (int language = 0; language < kLanguageCount; ++language) {
        Language::lan->SetChoice(language);
        Language::lan->CheckLanguage(false);
        for (const GameObject* button : buttons) {
            const GameObject& labelObject = *button->FindChild("label");
            const auto& label = *labelObject.GetComponent<teavora::ui::Text>();
            if (label.text.empty()) continue;
            SCOPED_TRACE(std::string(Language::TableKey(language)) + " " + button->name() + ": \"" +
                         label.text + "\"");
            const Rect face = ScreenRectOf(*button, screen);
            const Rect box = ScreenRectOf(labelObject, screen);
            EXPECT_GE(box.x, face.x);
            EXPECT_GE(box.y, face.y);
            EXPECT_LE(box.x + box.width, face.x + face.width);
            EXPECT_LE(box.y + box.height, face.y + face.height);

            const auto* fitted = RenderCentred(painter, label, k, int(box.width), int(box.height));
            ASSERT_NE(fitted, nullptr);
            EXPECT_LE(fitted->width, int(box.width));
            EXPECT_LE(fitted->height, int(box.height));
            const auto fit = painter.Fit(label.text, label.fontSize * k, label.bold, int(box.width),
                                         int(box.height));
            ASSERT_TRUE(fit);
            EXPECT_TRUE(fit->Fits(int(box.width), int(box.height)));
            EXPECT_LE(fit->lines.size(),
                      static_cast<std::size_t>(
                          std::count(label.text.begin(), label.text.end(), '\n') + 1))
                << "broken into more lines";
            EXPECT_GE(float(fit->pixelSize), kSmallestShare * label.fontSize * k);
        }
    }
}

// The word on every drink's tag in all twelve languages: its box lies on the badge, and the word
// fits it on one line, shrunk to no less than half its size.
TEST_F(TextLayoutTest, EveryTagWordFitsItsBadgeReadablyInEveryLanguage) {
    constexpr float kDesignWidth = 1080;
    constexpr float kSmallestShare = 0.5f;
    Frames(2);
    const auto& screen = app->screen();
    const float k = static_cast<float>(screen.width) / kDesignWidth;
    auto& carousel = *app->context().Named("uiSelectNomal")->GetComponent<BobaSelector>();
    ASSERT_NE(carousel.tagText, nullptr);
    const teavora::ui::Text& word = *carousel.tagText;
    const Rect badge = ScreenRectOf(carousel.tag->gameObject(), screen);
    const Rect box = ScreenRectOf(word.gameObject(), screen);
    EXPECT_GE(box.x, badge.x);
    EXPECT_GE(box.y, badge.y);
    EXPECT_LE(box.x + box.width, badge.x + badge.width);
    EXPECT_LE(box.y + box.height, badge.y + badge.height);
    ASSERT_EQ(carousel.tagNames.size(), app->context().data.drinks.size());
    teavora::desktop::TextPainter painter;
    ASSERT_TRUE(painter.ready());
    using Align = teavora::desktop::TextPainter::Align;
    for (int language = 0; language < kLanguageCount; ++language) {
        Language::lan->SetChoice(language);
        Language::lan->CheckLanguage(false);
        for (const auto& name : carousel.tagNames) {
            const std::string text = Language::TextFor(name);
            SCOPED_TRACE(std::string(Language::TableKey(language)) + " " + name.labelId + ": \"" +
                         text + "\"");
            ASSERT_FALSE(text.empty());
            const float size = word.fontSize * k;
            const auto* fitted = painter.Render(text, size, word.bold, Align::Center,
                                                int(box.width), int(box.height));
            ASSERT_NE(fitted, nullptr);
            EXPECT_LE(fitted->width, int(box.width));
            EXPECT_LE(fitted->height, int(box.height));
            const auto fit = painter.Fit(text, size, word.bold, int(box.width), int(box.height));
            ASSERT_TRUE(fit);
            EXPECT_EQ(fit->lines.size(), 1u) << "broken into more lines";
            EXPECT_GE(float(fit->pixelSize), kSmallestShare * size);
        }
    }
}

void CollectLabels(const GameObject& o, std::vector<const GameObject*>& out) {
    if (o.GetComponent<teavora::ui::Text>()) out.push_back(&o);
    for (const auto& c : o.children()) CollectLabels(*c, out);
}

// The dialogs' texts in all twelve languages, Arabic's tall script too: a long translation may
// shrink a little to fit its box, never to a size that reads as small print. The consent form's
// purposes too, each on its row beside its switch.
TEST_F(TextLayoutTest, DialogTextsKeepMostOfTheirSizeInEveryLanguage) {
    constexpr float kDesignWidth = 1080;
    // Of the asked size: two of the fitting's steps (0.9 each, in whole pixels).
    constexpr float kSmallestShare = 0.78f;
    Frames(2);
    const auto& screen = app->screen();
    const float k = static_cast<float>(screen.width) / kDesignWidth;
    std::vector<const GameObject*> labels;
    for (const char* dialog :
         {"uiNoInternet", "uiRate", "uiGetItem", "deleteDialog", "consentForm", "language"}) {
        const GameObject* panel = app->context().Named(dialog);
        ASSERT_NE(panel, nullptr) << dialog;
        CollectLabels(*panel, labels);
    }
    teavora::desktop::TextPainter painter;
    ASSERT_TRUE(painter.ready());
    for (int language = 0; language < kLanguageCount; ++language) {
        Language::lan->SetChoice(language);
        Language::lan->CheckLanguage(false);
        for (const GameObject* object : labels) {
            const auto& label = *object->GetComponent<teavora::ui::Text>();
            if (label.text.empty() || object->name() == "label") continue;  // buttons: above
            SCOPED_TRACE(std::string(Language::TableKey(language)) + " " +
                         object->parent()->name() + "/" + object->name() + ": \"" + label.text +
                         "\"");
            const Rect box = ScreenRectOf(*object, screen);
            const auto fit = painter.Fit(label.text, label.fontSize * k, label.bold, int(box.width),
                                         int(box.height));
            ASSERT_TRUE(fit);
            EXPECT_TRUE(fit->Fits(int(box.width), int(box.height)));
            EXPECT_GE(float(fit->pixelSize), kSmallestShare * label.fontSize * k);
        }
    }
}

}  // namespace
