#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/WorkerPool.h"
#include "platform/ui/SpriteSource.h"

namespace teavora::art {

// The game's whole art set, drawn in code: every sprite name the scene uses is painted on
// first request at the asked pixel size and kept, so each name and size is painted once.
// Unknown names and empty sizes answer nullptr (and are not remembered). A large picture is
// painted in bands of rows on helper threads, with the same pixels as on one thread.
class GameArt : public ui::SpriteSource {
  public:
    // `helpers` threads paint beside the caller (0: all on the caller's thread).
    explicit GameArt(std::size_t helpers = DefaultHelpers());

    const ui::Bitmap* Find(std::string_view spriteName, int widthPx, int heightPx) override;

    // Every name this art set draws.
    static std::vector<std::string> Names();
    // Paints a name at a size without keeping it; false for an unknown name. With `workers`
    // the picture's bands are shared out among them.
    static bool Paint(std::string_view spriteName, int widthPx, int heightPx, ui::Bitmap& out,
                      engine::WorkerPool* workers = nullptr);

    static std::size_t DefaultHelpers();

  private:
    engine::WorkerPool workers_;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<ui::Bitmap>, std::less<>> cache_;
};

}  // namespace teavora::art
