// How long the art takes to paint: a full-screen background at 1080x1920 should stay well under
// 100 ms in a Release build, and everything one screen shows under 300 ms.
#include <benchmark/benchmark.h>

#include "platform/desktop/PngFile.h"
#include "scene/art/GameArt.h"

using teavora::art::GameArt;

static const char* const kBackgrounds[] = {"bg_cafe",  "bg_beach",       "bg_sakura",
                                           "bg_night", "bg_kitchen",     "bg_space",
                                           "bg_rain",  "menu_background"};

static void Background(benchmark::State& state) {
    const char* name = kBackgrounds[state.range(0)];
    state.SetLabel(name);
    teavora::ui::Bitmap image;
    for (auto _ : state) benchmark::DoNotOptimize(GameArt::Paint(name, 1080, 1920, image));
}
BENCHMARK(Background)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// The gameplay screen from a cold cache: the scene, the cup, straw and liquid at their screen
// sizes, the buttons, and a list of toppings.
static void GameplayScreen(benchmark::State& state) {
    for (auto _ : state) {
        GameArt art;
        benchmark::DoNotOptimize(art.Find("bg_cafe", 1080, 1920));
        benchmark::DoNotOptimize(art.Find("boba_classic", 1188, 1848));
        benchmark::DoNotOptimize(art.Find("cup", 1003, 1373));
        benchmark::DoNotOptimize(art.Find("straw", 46, 792));
        for (const char* b : {"btn_back", "btn_settings", "btn_toppings", "btn_backgrounds"}) {
            benchmark::DoNotOptimize(art.Find(b, 170, 170));
        }
        benchmark::DoNotOptimize(art.Find("list_panel", 230, 1300));
        for (const auto& name : GameArt::Names()) {
            if (name.starts_with("topping_")) {
                benchmark::DoNotOptimize(art.Find(name, 140, 140));
                benchmark::DoNotOptimize(art.Find(name, 72, 72));
            }
        }
        benchmark::DoNotOptimize(art.Find("item_frame", 190, 190));
        benchmark::DoNotOptimize(art.Find("lock_overlay", 190, 190));
    }
}
BENCHMARK(GameplayScreen)->Unit(benchmark::kMillisecond);

// The window's first frame (the loading screen at the window's 540x960) from a cold cache, on
// this thread alone (0) and with the art set's helper threads (1).
static void LoadingScreen(benchmark::State& state) {
    for (auto _ : state) {
        const auto helpers = std::size_t(state.range(0));
        GameArt art(helpers == 1 ? GameArt::DefaultHelpers() : helpers);
        benchmark::DoNotOptimize(art.Find("menu_background", 540, 960));
        benchmark::DoNotOptimize(art.Find("logo", 450, 240));
        benchmark::DoNotOptimize(art.Find("list_panel", 450, 165));
        benchmark::DoNotOptimize(art.Find("loading_track", 310, 32));
        benchmark::DoNotOptimize(art.Find("loading_fill", 310, 32));
        benchmark::DoNotOptimize(art.Find("topping_pearl", 35, 35));
    }
}
BENCHMARK(LoadingScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The play-through's last picture (bench_playthrough's screenshot) from a cold cache: on this
// thread alone (0: the painting work itself, free of how busy the helpers' cores are), and
// painted ahead with the art set's helper threads as a screenshot paints it (1), or with more
// helpers than the art set takes (the argument's number of them).
static void ScreenshotSprites(benchmark::State& state) {
    const std::vector<teavora::ui::SpriteSource::Request> sprites = {
        {"bg_cafe", 1080, 1920},    {"boba_matcha", 760, 1040}, {"bot_pearls_matcha", 500, 140},
        {"straw", 40, 1241},        {"cup", 760, 1040},         {"btn_back", 150, 150},
        {"drink_matcha", 520, 700}, {"btn_primary", 520, 170},  {"toast_box", 760, 150}};
    for (auto _ : state) {
        const auto helpers = std::size_t(state.range(0));
        GameArt art(helpers == 1 ? GameArt::DefaultHelpers() : helpers);
        if (state.range(0)) art.PaintAhead(sprites);
        for (const auto& s : sprites)
            benchmark::DoNotOptimize(art.Find(s.name, s.widthPx, s.heightPx));
    }
}
BENCHMARK(ScreenshotSprites)
    ->Arg(0)
    ->Arg(1)
    ->Arg(11)
    ->Arg(14)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Packing a screenshot-sized PNG (the cafe background at 1080x1920, opaque as a screen is),
// with the packer's helper threads.
static void ScreenshotPng(benchmark::State& state) {
    teavora::ui::Bitmap image;
    GameArt::Paint("bg_cafe", 1080, 1920, image);
    for (auto _ : state) benchmark::DoNotOptimize(teavora::desktop::PngFile::Encode(image));
}
BENCHMARK(ScreenshotPng)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void Logo(benchmark::State& state) {
    teavora::ui::Bitmap image;
    for (auto _ : state) benchmark::DoNotOptimize(GameArt::Paint("logo", 450, 240, image));
}
BENCHMARK(Logo)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
