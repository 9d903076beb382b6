#include <gtest/gtest.h>

#include "app/KeyHint.h"
#include "support/GameFixture.h"
#include "support/UiRect.h"

using teavora::app::KeyHint;

namespace {

TEST(KeyHint, FadesAfterAWhileAndHBringsItBackAndHidesItAgain) {
    KeyHint hint(0);
    EXPECT_TRUE(hint.Visible(1));
    EXPECT_FALSE(hint.Visible(KeyHint::kShowSeconds + 1));
    hint.Toggle(20);  // after it faded: back for another while
    EXPECT_TRUE(hint.Visible(20.5));
    EXPECT_FALSE(hint.Visible(20 + KeyHint::kShowSeconds + 1));
    hint.Toggle(40);
    hint.Toggle(41);  // shown, then hidden at once
    EXPECT_FALSE(hint.Visible(41.5));
}

class KeyHintLayout : public teavora::test::GameFixture {};

TEST_F(KeyHintLayout, KeepsClearOfTheBackAndSettingsButtons) {
    const char* topBar[] = {"UIManager.backNormal", "BobaSelector.back", "MenuSavedDrink.back",
                            "settings", "UIManager.othersBack[0]"};
    for (const teavora::ui::Screen size : {teavora::ui::Screen{540, 960}, teavora::ui::Screen{}}) {
        const auto area = KeyHint::Area(size.width, size.height);
        for (const char* name : topBar) {
            const auto* button = app->context().controls.Find(name);
            ASSERT_NE(button, nullptr) << name;
            const auto r = teavora::test::ScreenRectOf(button->gameObject(), size);
            const bool overlap =
                area.origin.x < r.x + r.width && r.x < area.origin.x + area.width() &&
                area.origin.y < r.y + r.height && r.y < area.origin.y + area.height();
            EXPECT_FALSE(overlap) << name << " at " << size.width << "x" << size.height;
        }
    }
}

}  // namespace
