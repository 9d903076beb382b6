#include <gtest/gtest.h>

#include "platform/ads/AdStage.h"

namespace teavora::ads {
namespace {

// The band a bottom banner takes: the full safe width at the safe area's bottom, anchored
// adaptive high (at least 50 dp, at most 90 dp or 15 % of the safe height).
TEST(BannerBand, SitsAtTheBottomOfTheSafeAreaAndIsAdaptiveHigh) {
    struct Case {
        ui::Screen screen;
        float y, height;
    };
    const float dp540 = 540.0f / AdStage::kScreenWidthDp;
    const float dp1080 = 1080.0f / AdStage::kScreenWidthDp;
    const Case cases[] = {
        // 731 dp high: 15 % is 109 dp, so 90 dp.
        {{540, 960, {0, 0, 540, 960}}, 960 - 90 * dp540, 90 * dp540},
        // A notch on top and a gesture bar of 60 px below.
        {{1080, 2400, {0, 60, 1080, 2250}}, 2400 - 60 - 90 * dp1080, 90 * dp1080},
        // A landscape-like short screen: 15 % of 250 dp is 37, so the 50 dp floor.
        {{1080, 657, {0, 0, 1080, 657}}, 657 - 50 * dp1080, 50 * dp1080},
    };
    for (const Case& c : cases) {
        const AdStage::PixelRect band = AdStage::BannerBand(c.screen);
        EXPECT_NEAR(band.height, c.height, 2) << c.screen.width << "x" << c.screen.height;
        EXPECT_NEAR(band.y, c.y, 2) << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(band.x, c.screen.safeArea.x);
        EXPECT_EQ(band.width, c.screen.safeArea.width);
    }
}

TEST(BannerBand, TopBannersSitUnderTheNotch) {
    const ui::Screen screen{1080, 2400, {0, 0, 1080, 2300}};
    AdStage::Banner top;
    top.position = "top";
    top.heightDp = 90;
    EXPECT_EQ(AdStage::BannerRect(top, screen).y, 100);
}

}  // namespace
}  // namespace teavora::ads
