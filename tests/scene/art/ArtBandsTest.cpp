#include <gtest/gtest.h>

#include "platform/engine/WorkerPool.h"
#include "scene/art/GameArt.h"

namespace teavora::test {
namespace {

using art::GameArt;

// Painting a picture in bands of rows on helper threads gives exactly the pixels of painting
// it whole on one thread: every sprite, at a tall size (uneven bands), and the pictures that
// paint parts on canvases of their own first (a wide background's panels, cut at the top and
// bottom; the logo's mascot).
TEST(ArtBandsTest, BandedPicturesHaveThePixelsOfWholeOnes) {
    engine::WorkerPool workers(3);
    struct Size {
        const char* name;  // nullptr: every name
        int width, height;
    };
    const Size sizes[] = {{nullptr, 41, 203},
                          {"bg_cafe", 300, 100},
                          {"bg_beach", 240, 130},
                          {"bg_sakura", 90, 1000},
                          {"logo", 172, 400}};
    for (const Size& size : sizes) {
        const auto names = size.name ? std::vector<std::string>{size.name} : GameArt::Names();
        for (const auto& name : names) {
            SCOPED_TRACE(name + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            ui::Bitmap whole, banded;
            ASSERT_TRUE(GameArt::Paint(name, size.width, size.height, whole));
            ASSERT_TRUE(GameArt::Paint(name, size.width, size.height, banded, &workers));
            ASSERT_EQ(banded.width, whole.width);
            ASSERT_EQ(banded.height, whole.height);
            std::size_t differ = 0;
            for (std::size_t i = 0; i < whole.rgba.size(); ++i)
                differ += whole.rgba[i] != banded.rgba[i];
            EXPECT_EQ(differ, 0u);
        }
    }
}

}  // namespace
}  // namespace teavora::test
