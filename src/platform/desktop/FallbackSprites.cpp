/*
 * Draws placeholder pictures on demand and keeps them. Find answers from its cache when it can;
 * otherwise it takes a fill colour from ColourFor, computes each pixel's coverage by distance from
 * the rounded outline, and stores the premultiplied result. Empty names and non-positive sizes
 * give nullptr and are not cached.
 */
#include "platform/desktop/FallbackSprites.h"

#include <algorithm>
#include <cmath>

namespace teavora::desktop {

namespace {
constexpr float kCornerFraction = 0.2f;  // corner radius as a share of the shorter side
constexpr float kBorderPx = 2.0f;
constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;
constexpr int kMinChannel = 60;  // keeps derived colours away from black
constexpr int kChannelSpan = 170;
}  // namespace

Pixel FallbackSprites::ColourFor(std::string_view spriteName) {
    std::uint32_t hash = kFnvOffset;
    // FNV-1a; the cast to an unsigned byte keeps the hash the same whether char is signed or not.
    for (char c : spriteName) hash = (hash ^ std::uint8_t(c)) * kFnvPrime;
    auto channel = [&](int shift) {
        // Maps a hash byte to 60..230: 0 gives 60, 128 gives 145, 255 gives 230.
        return std::uint8_t(kMinChannel + int((hash >> shift) & 0xFF) * kChannelSpan / 255);
    };
    return PackPixel(channel(0), channel(8), channel(16), 255);
}

const Image* FallbackSprites::Find(std::string_view spriteName, int widthPx, int heightPx) {
    if (spriteName.empty() || widthPx <= 0 || heightPx <= 0) return nullptr;
    auto key = std::make_tuple(std::string(spriteName), widthPx, heightPx);
    auto found = cache_.find(key);
    if (found != cache_.end()) return &found->second;

    Image image;
    image.width = widthPx;
    image.height = heightPx;
    image.rgba.assign(std::size_t(widthPx) * std::size_t(heightPx), 0);
    const Pixel fill = ColourFor(spriteName);
    const float radius = kCornerFraction * float(std::min(widthPx, heightPx));
    for (int y = 0; y < heightPx; ++y) {
        for (int x = 0; x < widthPx; ++x) {
            // Distance outside the rounded rectangle's inner core, at the pixel centre.
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            float dx = std::max({radius - px, 0.0f, px - (float(widthPx) - radius)});
            float dy = std::max({radius - py, 0.0f, py - (float(heightPx) - radius)});
            // For a 40x20 picture the radius is 4: the corner pixel is about 4.95 from the core,
            // so inside is -0.95 and it stays transparent.
            float inside = radius - std::sqrt(dx * dx + dy * dy);  // >0 inside the shape
            if (inside <= -0.5f) continue;
            float coverage = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            // inside never exceeds the radius, so a picture whose shorter side is under 10 px is
            // all border.
            bool border = inside < kBorderPx || px < kBorderPx || py < kBorderPx ||
                          px > float(widthPx) - kBorderPx || py > float(heightPx) - kBorderPx;
            Pixel c = border ? PackPixel(255, 255, 255, 255) : fill;
            auto a = std::uint8_t(std::lround(coverage * 255.0f));
            image.rgba[std::size_t(y) * std::size_t(widthPx) + x] =
                PremultipliedPixel(PixelR(c), PixelG(c), PixelB(c), a);
        }
    }
    // Map nodes do not move, so pointers returned earlier survive later insertions.
    return &cache_.emplace(std::move(key), std::move(image)).first->second;
}

}  // namespace teavora::desktop
