#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/GameModes.h"
#include "app/GameView.h"
#include "platform/desktop/headless/ScenarioRunner.h"
#include "platform/desktop/headless/ScriptParser.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/art/GameArt.h"
#include "scene/art/UiArt.h"
#include "support/GameFixture.h"
#include "support/RunGame.h"
#include "support/UiRect.h"

using teavora::engine::GameObject;
using teavora::test::GameFixture;

namespace {

constexpr float kSlack = 1;  // pixels

class DialogLayoutTest : public GameFixture {};

// Every button and label laid on a dialog's card keeps within the card's drawn body, clear of
// the shadow margin its picture leaves around it; only the close corner sits on the corner.
TEST_F(DialogLayoutTest, WhatLiesOnACardStaysInsideItsBody) {
    Frames(1);
    int cards = 0;
    app->scene().ForEachObject([&](GameObject& card) {
        const auto* picture = card.GetComponent<teavora::ui::Image>();
        if (!picture || picture->sprite != "dialog") return;
        ++cards;
        const auto r = teavora::test::ScreenRectOf(card, app->screen());
        const auto body = teavora::art::UiArt::CardBody(r.width, r.height);
        std::function<void(const GameObject&)> check = [&](const GameObject& o) {
            for (const auto& child : o.children()) {
                const auto* image = child->GetComponent<teavora::ui::Image>();
                if (image && image->sprite == "btn_close") continue;
                if (child->GetComponent<teavora::ui::Button>() ||
                    child->GetComponent<teavora::ui::Text>()) {
                    const auto c = teavora::test::ScreenRectOf(*child, app->screen());
                    const std::string what = card.parent()->parent()->name() + "/" + child->name();
                    EXPECT_GE(c.x, r.x + body.x0 - kSlack) << what;
                    EXPECT_GE(c.y, r.y + body.y0 - kSlack) << what;
                    EXPECT_LE(c.x + c.width, r.x + body.x1 + kSlack) << what;
                    EXPECT_LE(c.y + c.height, r.y + body.y1 + kSlack) << what;
                }
                check(*child);
            }
        };
        check(card);
    });
    EXPECT_GE(cards, 5) << "settings, language, rating, unlock, no internet, delete";
}

// Where the renderer draws the card (an object with the "dialog" picture) under `layer`, as
// the corners of its quad; empty when it draws none.
std::vector<teavora::engine::Vector2> CardCorners(teavora::app::GameApp& app,
                                                  const GameObject& layer) {
    teavora::app::GameView view(app);
    for (const auto& p : view.renderer().Layout(app.scene(), app.screen())) {
        const auto* image = p.object->GetComponent<teavora::ui::Image>();
        if (!image || image->sprite != "dialog") continue;
        for (const GameObject* o = p.object; o; o = o->parent())
            if (o == &layer) return {p.quad.At(0, 0), p.quad.At(1, 1)};
    }
    return {};
}

// "Manage options" takes the first layer's place exactly (above the banner band, as the first
// layer stands), so switching layers moves nothing and the screen under the form shows no more.
TEST_F(DialogLayoutTest, TheConsentFormsSecondLayerStandsWhereTheFirstDid) {
    Start(teavora::test::ReadJson(teavora::test::Scenario("consent_eea.sandbox.json")));
    for (int i = 0; i < kLoadingFramesMax && !game->IsShown("consentForm").value_or(false); ++i)
        Frames(1);
    ASSERT_TRUE(game->IsShown("consentForm").value_or(false));
    const GameObject* first = app->context().Named("consentForm");
    const auto before = CardCorners(*app, *first);
    ASSERT_EQ(game->Tap("ConsentForm.manageOptions"), teavora::headless::TapResult::Ok);
    Frames(1);
    const auto after = CardCorners(*app, *app->context().Named("consentOptions"));
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, kSlack) << "corner " << i;
        EXPECT_NEAR(after[i].y, before[i].y, kSlack) << "corner " << i;
    }
}

// A background's picture lies under its frame's rim: all of the rim's window is picture, and
// the picture's square corners are hidden by the rim, never poking out past the card's rounded
// ones.
TEST_F(DialogLayoutTest, ABackgroundsPictureFillsItsFramesWindowAndHidesItsCornersUnderTheRim) {
    Frames(1);
    std::vector<const GameObject*> slots;
    app->scene().ForEachObject([&](GameObject& o) {
        const std::string& name = o.name();
        if (name.rfind("BgItem", 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, "Slot") == 0)
            slots.push_back(&o);
    });
    ASSERT_FALSE(slots.empty());
    constexpr int kHidden = 250;  // the rim's alpha over a corner: all but opaque
    for (const GameObject* slot : slots) {
        SCOPED_TRACE(slot->name());
        const GameObject* icon = slot->FindChild("icon");
        ASSERT_TRUE(icon);
        const auto s = teavora::test::ScreenRectOf(*slot, app->screen());
        const auto p = teavora::test::ScreenRectOf(*icon, app->screen());
        const int w = int(std::lround(s.width)), h = int(std::lround(s.height));
        teavora::ui::Bitmap rim;
        ASSERT_TRUE(teavora::art::GameArt::Paint("picture_frame", w, h, rim));
        const auto window = teavora::art::UiArt::PictureWindow(float(w), float(h));
        const float x0 = p.x - s.x, y0 = p.y - s.y, x1 = x0 + p.width, y1 = y0 + p.height;
        EXPECT_LE(x0, window.x0 + kSlack);
        EXPECT_LE(y0, window.y0 + kSlack);
        EXPECT_GE(x1, window.x1 - kSlack);
        EXPECT_GE(y1, window.y1 - kSlack);
        const int left = int(std::floor(x0)), top = int(std::floor(y0));
        const int right = int(std::ceil(x1)) - 1, bottom = int(std::ceil(y1)) - 1;
        for (const auto& [x, y] : {std::pair{left, top}, std::pair{right, top},
                                   std::pair{left, bottom}, std::pair{right, bottom}}) {
            EXPECT_GE(int(teavora::ui::PixelA(rim.At(x, y))), kHidden)
                << "corner at " << x << "," << y;
        }
    }
}

// On a phone with a notch band: a veil has to reach over it and the banner band too.
class NotchedDialogLayoutTest : public GameFixture {
  protected:
    NotchedDialogLayoutTest() { screen = {1080, 2400, {0, 0, 1080, 2320}}; }
    void Play(const std::string& text) {
        teavora::app::GameModes modes;
        std::string error;
        auto script = teavora::headless::ScriptParser(modes).Parse(text, "steps", error);
        ASSERT_TRUE(script) << error;
        const auto result = teavora::headless::ScenarioRunner(*game, {}).Run(*script);
        ASSERT_EQ(result.exitCode, 0) << result.failure;
    }
    // The step's own veil covers the whole screen, and everything the step shows lies on it:
    // the empty glass, its straw and the scene behind stay out of the recipe's picture.
    void ExpectVeiled(const char* panelName) {
        SCOPED_TRACE(panelName);
        const GameObject* panel = app->context().Named(panelName);
        ASSERT_TRUE(panel && panel->activeInHierarchy());
        teavora::app::GameView view(*app);
        const auto placed = view.renderer().Layout(app->scene(), app->screen());
        std::size_t veil = placed.size();
        int shown = 0;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const GameObject* o = placed[i].object;
            const auto* image = o->GetComponent<teavora::ui::Image>();
            bool onPanel = false;
            for (const GameObject* up = o; up && !onPanel; up = up->parent()) onPanel = up == panel;
            if (onPanel && image && image->sprite == teavora::ui::Image::kPlain &&
                veil == placed.size()) {
                veil = i;
                const teavora::engine::Vector2 a = placed[i].quad.At(0, 0),
                                               b = placed[i].quad.At(1, 1);
                EXPECT_LE(std::min(a.x, b.x), kSlack);
                EXPECT_LE(std::min(a.y, b.y), kSlack);
                EXPECT_GE(std::max(a.x, b.x), float(screen.width) - kSlack);
                EXPECT_GE(std::max(a.y, b.y), float(screen.height) - kSlack);
            }
            const auto* text = o->GetComponent<teavora::ui::Text>();
            const bool control =
                o->GetComponent<teavora::ui::Button>() || (text && !text->text.empty());
            if (onPanel && control) {
                ++shown;
                EXPECT_GT(i, veil) << o->name() << " is not on the veil";
            }
        }
        EXPECT_LT(veil, placed.size()) << "no veil";
        EXPECT_GE(shown, 3) << "back, hint and the step's own";
    }
};

TEST_F(NotchedDialogLayoutTest, ShakingAndTheFinishedDrinkStandOnAVeilOverTheWholeScreen) {
    std::ifstream file(teavora::test::Scenario("screens/shake.scenario"));
    Play(std::string(std::istreambuf_iterator<char>(file), {}));
    ExpectVeiled("uiShakeDIY");
    Play("shake 3\nexpect mode Mode_CompleteDIY\nwait 1\n");
    ExpectVeiled("uiCompleteDIY");
}

}  // namespace
