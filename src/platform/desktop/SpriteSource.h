#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace teavora::desktop {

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
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgba;

    Pixel At(int x, int y) const { return rgba[std::size_t(y) * std::size_t(width) + x]; }
};

// Where the renderer gets the picture of a named sprite. The renderer asks for a sprite at the
// pixel size it will draw it (before rotation), so a source can draw vector art crisply at
// that size; it may cache by name and size. Find returns nullptr for a name it does not know
// (the renderer then draws nothing and logs the name once). The returned image must stay
// valid until the next call to Find on the same source (caching sources keep it longer).
// Find runs on the main thread during rendering only.
class SpriteSource {
  public:
    virtual ~SpriteSource();
    virtual const Image* Find(std::string_view spriteName, int widthPx, int heightPx) = 0;
};

// A stand-in art set for tests and for a game without art: every name is a white-bordered
// rounded rectangle in an opaque colour derived from the name (the same name gives the same
// colour on every run). Cached by name and size.
class FallbackSprites : public SpriteSource {
  public:
    const Image* Find(std::string_view spriteName, int widthPx, int heightPx) override;

    // The fill colour used for a name (straight alpha, opaque), for tests.
    static Pixel ColourFor(std::string_view spriteName);

  private:
    std::map<std::tuple<std::string, int, int>, Image> cache_;
};

}  // namespace teavora::desktop
