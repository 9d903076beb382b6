#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/art/UiArt.h"
#include "support/GameFixture.h"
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

}  // namespace
