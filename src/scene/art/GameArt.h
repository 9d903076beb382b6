#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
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
    ~GameArt() override;
    GameArt(const GameArt&) = delete;
    GameArt& operator=(const GameArt&) = delete;

    // Waits for pictures still being painted ahead first (painting some of them meanwhile).
    const ui::Bitmap* Find(std::string_view spriteName, int widthPx, int heightPx) override;
    // Paints the pictures not kept yet on a thread of their own (with the helpers), so the
    // caller can go on, say opening the window; the next Find waits for them.
    void PaintAhead(std::vector<Request> requests) override;
    // The helpers, once the painting ahead is done (nullptr with none).
    engine::WorkerPool* LendWorkers() override;

    // Every name this art set draws.
    static std::vector<std::string> Names();
    // Paints a name at a size without keeping it; false for an unknown name. With `workers`
    // the picture's bands are shared out among them.
    static bool Paint(std::string_view spriteName, int widthPx, int heightPx, ui::Bitmap& out,
                      engine::WorkerPool* workers = nullptr);

    static std::size_t DefaultHelpers();

  private:
    struct Job;
    // Paints the pictures not kept yet and keeps them.
    void PaintAll(const std::vector<Request>& requests);
    const ui::Bitmap* Kept(std::string_view spriteName, int widthPx, int heightPx);
    void WaitForPaintingAhead();

    engine::WorkerPool workers_;
    std::thread ahead_;  // painting ahead; while it runs, only it touches the cache
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<ui::Bitmap>, std::less<>> cache_;
};

}  // namespace teavora::art
