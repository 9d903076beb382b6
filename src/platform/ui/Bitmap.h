#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace teavora::ui {

// One pixel: premultiplied alpha, packed so that the bytes in memory read R, G, B, A on a
// little-endian machine (R in the low byte, A in the high byte). Premultiplied so that
// bilinear sampling and scaling never bleed colour out of transparent edges.
using Pixel = std::uint32_t;

constexpr Pixel PackPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return Pixel(r) | (Pixel(g) << 8) | (Pixel(b) << 16) | (Pixel(a) << 24);
}
// Straight-alpha colour in, premultiplied pixel out.
constexpr Pixel PremultipliedPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return PackPixel(std::uint8_t((r * a + 127) / 255), std::uint8_t((g * a + 127) / 255),
                     std::uint8_t((b * a + 127) / 255), a);
}
constexpr std::uint8_t PixelR(Pixel p) {
    return std::uint8_t(p);
}
constexpr std::uint8_t PixelG(Pixel p) {
    return std::uint8_t(p >> 8);
}
constexpr std::uint8_t PixelB(Pixel p) {
    return std::uint8_t(p >> 16);
}
constexpr std::uint8_t PixelA(Pixel p) {
    return std::uint8_t(p >> 24);
}

// A picture: width * height pixels, rows from top to bottom, PREMULTIPLIED alpha (see Pixel).
// What a sprite's art is painted into and what the renderer draws from.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgba;

    Pixel At(int x, int y) const { return rgba[std::size_t(y) * std::size_t(width) + x]; }
};

}  // namespace teavora::ui
