#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Bitmap.h"

namespace teavora::engine {
class WorkerPool;
}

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
    // A picture a frame is going to ask for.
    struct Request {
        std::string name;
        int widthPx, heightPx;
    };

    virtual ~SpriteSource() = default;
    virtual const Bitmap* Find(std::string_view spriteName, int widthPx, int heightPx) = 0;
    // The pictures a coming frame will ask for: a source may start making them now, off the
    // main thread, so that Find has them ready (Find still answers every request alike).
    virtual void PaintAhead(std::vector<Request> /*requests*/) {}
    // The helper threads the source paints with, lent to the renderer for its own work over a
    // frame (its rows, a screenshot's file) so that a game starts one set of threads, not two;
    // the pictures painting ahead are done when it returns. nullptr: none to lend. Main thread
    // only; the pool lives as long as the source.
    virtual engine::WorkerPool* LendWorkers() { return nullptr; }
};

}  // namespace teavora::ui
