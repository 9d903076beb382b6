// One window frame drawn in software: the game's frame (scene and drawing) while the phone tilts,
// so the liquid moves and what changed is drawn anew; the same frame drawn whole (as the first
// frame of a screen is); and an idle frame in which nothing moves (the drawing finds nothing
// changed). The window runs at 60 fps, so a Release build must stay
// well under 16 ms a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "FirstDrink.h"
#include "app/GameApp.h"
#include "app/GameView.h"

using namespace teavora;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFillFrames = 300;        // the cup filled and shown
constexpr float kTiltPerFrame = 0.05f;  // radians of the tilt wave per frame
constexpr float kTiltAmount = 0.3f;     // sideways g: the liquid turns, nothing is drunk

struct Window {
    std::filesystem::path dir;
    std::unique_ptr<app::GameApp> game;
    std::unique_ptr<app::GameView> view;
    int frame = 0;

    Window(int width, int height, std::string& error) {
        dir = std::filesystem::temp_directory_path() /
              ("teavora-bench-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        app::GameConfig config;
        config.dataDir = dir;
        config.screen.width = width;
        config.screen.height = height;
        config.screen.safeArea = {0, 0, float(width), float(height)};
        game = app::GameApp::Create(config, error);
        if (!game) return;
        view = std::make_unique<app::GameView>(*game);
        if (!bench::ToFirstDrink(*game)) {
            error = "no first drink";
            game.reset();
            return;
        }
        game->scene().SetRenderHook([this] { view->Render(); });
        for (int i = 0; i < kFillFrames; ++i) game->scene().Frame(kFrame);
    }
    ~Window() {
        if (game) game->scene().SetRenderHook({});
        view.reset();
        game.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    void Frame(bool tilt) {
        const float x = tilt ? kTiltAmount * std::sin(float(frame++) * kTiltPerFrame) : 0;
        game->input().SetAcceleration({x, -1, 0});
        game->scene().Frame(kFrame);
    }
};

void Run(benchmark::State& state, bool tilt, bool whole = false) {
    std::string error;
    Window w(int(state.range(0)), int(state.range(1)), error);
    if (!w.game) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) w.Frame(tilt);  // the art for these frames is painted
    for (auto _ : state) {
        if (whole) w.view->renderer().Invalidate();
        w.Frame(tilt);
    }
}

void BM_WindowFrameMoving(benchmark::State& state) {
    Run(state, true);
}
void BM_WindowFrameWhole(benchmark::State& state) {
    Run(state, true, true);
}
void BM_WindowFrameIdle(benchmark::State& state) {
    Run(state, false);
}

}  // namespace

BENCHMARK(BM_WindowFrameMoving)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameWhole)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameIdle)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
