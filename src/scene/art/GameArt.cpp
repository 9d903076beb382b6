#include "scene/art/GameArt.h"

#include <algorithm>
#include <atomic>
#include <set>

#include "scene/art/BackgroundArt.h"
#include "scene/art/Canvas.h"
#include "scene/art/DrinkArt.h"
#include "scene/art/LogoArt.h"
#include "scene/art/Painter.h"
#include "scene/art/ToppingArt.h"
#include "scene/art/UiArt.h"

namespace teavora::art {

namespace {
// The largest side painted: far beyond any screen, it keeps a bad request from eating memory.
constexpr int kMaxSide = 8192;
// Pictures are painted in bands of rows, each on a canvas of its own that stays in the
// processor's cache (a whole screen's float canvas is 33 MB), shared out among the threads:
// bands small enough that a slow thread does not hold the picture up, large enough that
// repeating the sprite's drawing steps per band stays cheap.
constexpr int kBandPixels = 1 << 14;
constexpr int kMinBandRows = 8;
// Helper threads: past this the bands get too thin, and the machine has the game to run too.
constexpr std::size_t kMaxHelpers = 7;

bool Known(std::string_view name) {
    // The names never change while the game runs: look them up once.
    static const std::set<std::string, std::less<>> names = [] {
        const auto list = GameArt::Names();
        return std::set<std::string, std::less<>>(list.begin(), list.end());
    }();
    return names.find(name) != names.end();
}

bool DrawAny(std::string_view name, Painter& p) {
    return DrinkArt::Draw(name, p) || ToppingArt::Draw(name, p) || BackgroundArt::Draw(name, p) ||
           UiArt::Draw(name, p) || LogoArt::Draw(name, p);
}
}  // namespace

GameArt::GameArt(std::size_t helpers) : workers_(helpers) {}

std::size_t GameArt::DefaultHelpers() {
    return engine::WorkerPool::DefaultThreads(kMaxHelpers);
}

// One picture being painted in bands: each band is the whole sprite painted on a canvas
// keeping only its rows.
struct GameArt::Job {
    std::string name;
    int width = 0, height = 0, bands = 1;
    ui::Bitmap image;
    std::atomic<bool> drawn{true};
    std::atomic<bool> allocated{false};

    // False for a name or size that cannot be painted.
    bool Start(std::string_view spriteName, int widthPx, int heightPx) {
        if (widthPx <= 0 || heightPx <= 0 || widthPx > kMaxSide || heightPx > kMaxSide)
            return false;
        if (!Known(spriteName)) return false;
        name = spriteName;
        width = widthPx;
        height = heightPx;
        const int bandRows = std::max(kMinBandRows, kBandPixels / widthPx);
        bands = std::max(1, heightPx / bandRows);
        return true;
    }
    // The picture's memory (a whole screen's is 8 MB: some milliseconds to map and clear),
    // transparent where the bands paint nothing.
    void Allocate() {
        image.width = width;
        image.height = height;
        image.rgba.resize(static_cast<std::size_t>(width) * height);
        allocated = true;
        allocated.notify_all();
    }
    void PaintBand(int band) {
        Canvas canvas(width, height, height * band / bands, height * (band + 1) / bands);
        Painter painter(canvas);
        if (!DrawAny(name, painter)) drawn = false;
        allocated.wait(false);
        canvas.CopyRowsTo(image);
    }
};

bool GameArt::Paint(std::string_view spriteName, int widthPx, int heightPx, ui::Bitmap& out,
                    engine::WorkerPool* workers) {
    Job job;
    if (!job.Start(spriteName, widthPx, heightPx)) return false;
    job.Allocate();
    if (workers) {
        workers->Run(job.bands, [&](int band) { job.PaintBand(band); });
    } else {
        for (int band = 0; band < job.bands; ++band) job.PaintBand(band);
    }
    if (!job.drawn) return false;
    out = std::move(job.image);
    return true;
}

void GameArt::PaintAll(const std::vector<Request>& requests) {
    std::vector<std::unique_ptr<Job>> jobs;
    for (const Request& r : requests) {
        const auto key = std::make_tuple(r.name, r.widthPx, r.heightPx);
        if (cache_.find(key) != cache_.end()) continue;
        const bool planned = std::any_of(jobs.begin(), jobs.end(), [&](const auto& j) {
            return j->name == r.name && j->width == r.widthPx && j->height == r.heightPx;
        });
        if (planned) continue;
        auto job = std::make_unique<Job>();
        if (job->Start(r.name, r.widthPx, r.heightPx)) jobs.push_back(std::move(job));
    }
    // One job for every picture: first each picture's memory, the largest first, then every
    // band, the smaller pictures' first (the large ones' memory is ready by the time their
    // bands come; a band that gets there first paints on its own canvas, then waits for it).
    std::stable_sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
        return std::int64_t(a->width) * a->height > std::int64_t(b->width) * b->height;
    });
    constexpr int kAllocate = -1;
    std::vector<std::pair<Job*, int>> pieces;
    for (const auto& job : jobs) pieces.emplace_back(job.get(), kAllocate);
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job)
        for (int band = 0; band < (*job)->bands; ++band) pieces.emplace_back(job->get(), band);
    workers_.Run(int(pieces.size()), [&](int i) {
        const auto [job, band] = pieces[std::size_t(i)];
        if (band == kAllocate) {
            job->Allocate();
        } else {
            job->PaintBand(band);
        }
    });
    for (auto& job : jobs) {
        if (!job->drawn) continue;
        cache_.emplace(std::make_tuple(job->name, job->width, job->height),
                       std::make_unique<ui::Bitmap>(std::move(job->image)));
    }
}

GameArt::~GameArt() {
    WaitForPaintingAhead();
}

void GameArt::WaitForPaintingAhead() {
    if (!ahead_.joinable()) return;
    workers_.Help();  // rather than wait idle, paint bands of the pictures still left
    ahead_.join();
}

void GameArt::PaintAhead(std::vector<Request> requests) {
    WaitForPaintingAhead();
    auto paint = [this, requests = std::move(requests)] { PaintAll(requests); };
#ifdef __EMSCRIPTEN__
    paint();  // a page without shared memory has no thread to lend
#else
    ahead_ = std::thread(std::move(paint));
#endif
}

engine::WorkerPool* GameArt::LendWorkers() {
    WaitForPaintingAhead();
    return workers_.threads() > 0 ? &workers_ : nullptr;
}

const ui::Bitmap* GameArt::Find(std::string_view spriteName, int widthPx, int heightPx) {
    WaitForPaintingAhead();
    return Kept(spriteName, widthPx, heightPx);
}

const ui::Bitmap* GameArt::Kept(std::string_view spriteName, int widthPx, int heightPx) {
    const auto key = std::make_tuple(std::string(spriteName), widthPx, heightPx);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
    auto image = std::make_unique<ui::Bitmap>();
    if (!Paint(spriteName, widthPx, heightPx, *image, &workers_)) return nullptr;
    return cache_.emplace(key, std::move(image)).first->second.get();
}

std::vector<std::string> GameArt::Names() {
    std::vector<std::string> names;
    for (auto list : {DrinkArt::Names(), ToppingArt::Names(), BackgroundArt::Names(),
                      UiArt::Names(), LogoArt::Names()}) {
        names.insert(names.end(), list.begin(), list.end());
    }
    return names;
}

}  // namespace teavora::art
