#include "platform/desktop/Painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace teavora::desktop {
namespace {

constexpr int kSize = 96;

// Fills the whole target through `masks` and checks that exactly the pixel centres some mask
// contains were painted.
void ExpectPaintedExactlyInsideMasks(const std::vector<Quad>& masks, const std::string& label) {
    Image target{kSize, kSize, std::vector<Pixel>(std::size_t(kSize) * kSize, 0)};
    Painter painter(target);
    Clip clip;
    clip.insideAny = &masks;
    painter.FillQuad(Quad::Rect(0, 0, kSize, kSize), ui::Color{1, 1, 1, 1}, clip);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            bool inside = false;
            for (const Quad& m : masks) inside = inside || m.Contains({x + 0.5f, y + 0.5f});
            ASSERT_EQ(target.At(x, y) != 0, inside) << label << " at " << x << "," << y;
        }
    }
}

// A masked picture shows exactly at the pixel centres some mask quad contains: turned, mirrored,
// thin, sub-pixel and nearly flat masks, on and off the target, edges at every fraction.
TEST(Painter, MaskShowsExactlyWhereAMaskQuadContainsThePixelCentre) {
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
        ExpectPaintedExactlyInsideMasks(masks, "round " + std::to_string(round));
        if (HasFatalFailure()) return;
    }
}

// Masks whose rows' spans end far off the target: one turned exactly a quarter (a row beyond it
// misses it wholly, its span ending at infinity) and a sub-pixel sliver turned by a hair (its
// span ends more columns away than an int holds). The rows are still searched column by column.
TEST(Painter, MaskWhoseRowSpansEndFarOffTheTargetStillShowsExactly) {
    struct Case {
        const char* name;
        Quad mask;
    };
    constexpr float kHair = 3e-8f;  // radians
    const Case cases[] = {
        {"turned a quarter", {{60, 20}, {0, 30}, {-40, 0}}},
        {"sliver turned a hair",
         {{4, 2},
          {60 * std::cos(kHair), 60 * std::sin(kHair)},
          {-0.02f * std::sin(kHair), 0.02f * std::cos(kHair)}}},
    };
    for (const Case& c : cases) {
        ExpectPaintedExactlyInsideMasks({c.mask}, c.name);
        if (HasFatalFailure()) return;
    }
}

// A picture lying exactly along the target's axes is drawn row by row in runs; it must give the
// very pixels of the general path, which the same quad turned by a hair takes (its s and t are
// the same numbers). One to one and scaled, tinted, masked, partly filled, over the target's
// edges, on one thread and in bands.
TEST(Painter, PicturesAlongTheAxesDrawAsTheGeneralPathDoes) {
    constexpr float kHair = 1e-30f;
    constexpr int kRounds = 60;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255), side(1, 70), coin(0, 3);
    std::uniform_real_distribution<float> at(-30, 110), fraction(0, 1), scale(0.3f, 2.5f);
    auto premultiplied = [&] {
        const int a = coin(random) == 0 ? 255 : coin(random) == 0 ? 0 : byte(random);
        return PremultipliedPixel(std::uint8_t(byte(random)), std::uint8_t(byte(random)),
                                  std::uint8_t(byte(random)), std::uint8_t(a));
    };
    engine::WorkerPool workers(3);
    for (int round = 0; round < kRounds; ++round) {
        const bool large = round % 10 == 9;  // big enough to be drawn in bands
        const int size = large ? 320 : 96;
        Image picture{side(random), side(random), {}};
        for (int i = 0; i < picture.width * picture.height; ++i)
            picture.rgba.push_back(premultiplied());
        // One to one (within the half-pixel slack) or scaled; never at a half-pixel row start,
        // where the hair would tip t from zero below it.
        const bool oneToOne = round % 2 == 0;
        const float w = oneToOne ? float(picture.width) + fraction(random) * 0.8f - 0.4f
                                 : float(picture.width) * scale(random) * (large ? 4.0f : 1.0f);
        const float h = oneToOne ? float(picture.height) + fraction(random) * 0.8f - 0.4f
                                 : float(picture.height) * scale(random) * (large ? 4.0f : 1.0f);
        float y = at(random);
        if (y - std::floor(y) == 0.5f) y += 0.25f;
        const float x = round % 3 == 0 ? std::round(at(random)) + 0.5f : at(random);
        const Quad aligned{{x, y}, {w, 0}, {0, h}};
        const Quad turned{{x, y}, {w, kHair}, {0, h}};
        std::vector<Quad> masks;
        Clip clip;
        if (coin(random) == 0) {
            const float a = fraction(random) * 6.2832f, m = float(size) * 0.7f;
            masks.push_back({{at(random), at(random)},
                             {m * std::cos(a), m * std::sin(a)},
                             {-m * std::sin(a), m * std::cos(a)}});
            if (coin(random) == 0) masks.push_back(Quad::Rect(at(random), at(random), 30, 20));
            clip.insideAny = &masks;
        }
        if (coin(random) == 0) clip.maxS = fraction(random);
        const ui::Color tint = coin(random) == 0 ? ui::Color{1, 1, 1, 1}
                                                 : ui::Color{fraction(random), fraction(random),
                                                             fraction(random), fraction(random)};
        Image background{size, size, {}};
        for (int i = 0; i < size * size; ++i) background.rgba.push_back(premultiplied());
        Image fast = background, general = background;
        Painter(fast, large ? &workers : nullptr).DrawImage(picture, aligned, tint, clip);
        Painter(general).DrawImage(picture, turned, tint, clip);
        Painter(fast, large ? &workers : nullptr).FillQuad(aligned, tint, clip);
        Painter(general).FillQuad(turned, tint, clip);
        for (int py = 0; py < size; ++py) {
            for (int px = 0; px < size; ++px) {
                ASSERT_EQ(fast.At(px, py), general.At(px, py))
                    << "round " << round << " at " << px << "," << py;
            }
        }
    }
}

}  // namespace
}  // namespace teavora::desktop
