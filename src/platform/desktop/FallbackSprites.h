#pragma once
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/desktop/SpriteSource.h"

namespace teavora::desktop {

// A stand-in art set for tests that need pictures of the right sizes but not the game's art:
// every name is a white-bordered rounded rectangle in an opaque colour derived from the name
// (the same name gives the same colour on every run). Cached by name and size.
class FallbackSprites : public SpriteSource {
  public:
    const Image* Find(std::string_view spriteName, int widthPx, int heightPx) override;

  private:
    // The fill colour for a name (straight alpha, opaque).
    static Pixel ColourFor(std::string_view spriteName);

    std::map<std::tuple<std::string, int, int>, Image> cache_;
};

}  // namespace teavora::desktop
