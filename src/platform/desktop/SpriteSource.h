#pragma once
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/ui/SpriteSource.h"

namespace teavora::desktop {

// The renderer's pixels, pictures and sprite source are the UI layer's (the game's art paints
// them without knowing the renderer).
using ui::PackPixel;
using ui::Pixel;
using ui::PixelA;
using ui::PixelB;
using ui::PixelG;
using ui::PixelR;
using ui::PremultipliedPixel;
using Image = ui::Bitmap;
using ui::SpriteSource;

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
