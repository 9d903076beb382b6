#include "platform/desktop/Painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace teavora::desktop {
namespace {

// A masked picture shows exactly at the pixel centres some mask quad contains: turned, mirrored,
// thin, sub-pixel and nearly flat masks, on and off the target, edges at every fraction.
TEST(Painter, MaskShowsExactlyWhereAMaskQuadContainsThePixelCentre) {
    constexpr int kSize = 96;
    constexpr int kRounds = 40;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-20, kSize + 20), len(-60, 60), angle(0, 6.2832f);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Quad> masks;
        const int count = 1 + round % 3;
        for (int k = 0; k < count; ++k) {
            const float a = angle(random), w = len(random), h = round % 5 == 0 ? 0.3f : len(random);
            const engine::Vector2 u{w * std::cos(a), w * std::sin(a)};
            const engine::Vector2 v{-h * std::sin(a), h * std::cos(a)};
            masks.push_back({{at(random), at(random)}, u, v});
        }
        if (round == 1) masks.push_back(Quad::Rect(10.5f, 3.25f, 40, 0.5f));  // axis-aligned sliver
        Image target{kSize, kSize, std::vector<Pixel>(std::size_t(kSize) * kSize, 0)};
        Painter painter(target);
        Clip clip;
        clip.insideAny = &masks;
        painter.FillQuad(Quad::Rect(0, 0, kSize, kSize), ui::Color{1, 1, 1, 1}, clip);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                bool inside = false;
                for (const Quad& m : masks) inside = inside || m.Contains({x + 0.5f, y + 0.5f});
                ASSERT_EQ(target.At(x, y) != 0, inside)
                    << "round " << round << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace teavora::desktop
