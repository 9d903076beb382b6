/*
 * Feeds the key hint and the screen shake invented times in seconds, so their fading is checked
 * without waiting for a clock. The layout test instead takes a running game from GameFixture and
 * compares the hint's rectangle with those of the top-bar buttons at two screen sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/KeyHint.h"
#include "app/ScreenShake.h"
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
    // A toggle acts on what shows at its own time: the showing begun at 20 must be over by 40, so
    // this one shows the hint and the next hides it.
    hint.Toggle(40);
    hint.Toggle(41);  // shown, then hidden at once
    EXPECT_FALSE(hint.Visible(41.5));
}

TEST(ScreenShake, AVibrationShakesThePictureBrieflyLongerForLongerBuzzes) {
    teavora::app::ScreenShake shake;
    EXPECT_EQ(shake.Offset(0, 540).x, 0);
    shake.Vibrate(1, 75);  // a counted shake
    int moved = 0;
    // One sample may catch the swing at zero, so about ten are taken over a tenth of a second and
    // more than three must be displaced.
    for (double t = 1; t < 1.1; t += 0.01) moved += shake.Offset(t, 540).x != 0;
    EXPECT_GT(moved, 3);
    EXPECT_LE(std::abs(shake.Offset(1.01, 540).x),
              540 * teavora::app::ScreenShake::kAmplitudeShare);
    EXPECT_EQ(shake.Offset(1 + 75 * teavora::app::ScreenShake::kSecondsPerMillisecond, 540).x, 0);
    shake.Vibrate(5, 1);  // a tap's tick is short but still seen
    EXPECT_EQ(shake.Offset(5 + teavora::app::ScreenShake::kShortestSeconds, 540).x, 0);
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
            // Rectangles overlap when their spans cross on both axes; the strict comparisons let
            // edges touch.
            const bool overlap =
                area.origin.x < r.x + r.width && r.x < area.origin.x + area.width() &&
                area.origin.y < r.y + r.height && r.y < area.origin.y + area.height();
            EXPECT_FALSE(overlap) << name << " at " << size.width << "x" << size.height;
        }
    }
}

}  // namespace
