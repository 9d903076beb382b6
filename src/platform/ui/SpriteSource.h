#pragma once
#include <string_view>

#include "platform/ui/Bitmap.h"

namespace teavora::ui {

// Where a renderer gets the picture of a named sprite. The renderer asks for a sprite at the
// pixel size it will draw it (before rotation), so a source can draw vector art crisply at
// that size; it may cache by name and size. Find returns nullptr for a name it does not know
// (the renderer then draws nothing and logs the name once). The returned bitmap must stay
// valid until the frame being drawn is finished: a renderer collects a frame's pictures before
// it draws them (caching sources keep them longer).
// Find runs on the main thread during rendering only.
class SpriteSource {
  public:
    virtual ~SpriteSource() = default;
    virtual const Bitmap* Find(std::string_view spriteName, int widthPx, int heightPx) = 0;
};

}  // namespace teavora::ui
