// How long one frame of the game takes to draw in software. The window runs at 60 fps at
// 540 x 960, so a Release build must stay well under 16 ms a frame there.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameApp.h"
#include "app/GameView.h"

using namespace teavora;

static void GameFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "teavora-bench-render";
    std::filesystem::create_directories(dir);
    app::GameConfig config;
    config.dataDir = dir;
    config.screen.width = int(state.range(0));
    config.screen.height = int(state.range(1));
    config.screen.safeArea = {0, 0, float(config.screen.width), float(config.screen.height)};
    std::string error;
    auto game = app::GameApp::Create(config, error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 90; ++i) game->scene().Frame(1.0f / 60);  // the cup filled and shown
    app::GameView view(*game);
    view.Render();  // the art is painted once per size, not per frame
    for (auto _ : state) benchmark::DoNotOptimize(view.Render().rgba.data());
    game.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(GameFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
