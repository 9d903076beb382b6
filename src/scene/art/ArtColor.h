#pragma once
#include <algorithm>
#include <cstdint>

namespace teavora::art {

// A straight-alpha colour with components in [0, 1], the painter's working colour.
struct ArtColor {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr ArtColor Hex(std::uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                alpha};
    }
    static constexpr ArtColor Mix(ArtColor x, ArtColor y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    constexpr ArtColor Alpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white or black, keeping the alpha.
    constexpr ArtColor Lighter(float t) const { return Mix(*this, {1, 1, 1, a}, t); }
    constexpr ArtColor Darker(float t) const { return Mix(*this, {0, 0, 0, a}, t); }
};

}  // namespace teavora::art
