// Start-up of one run: creating the game (services, the scene, its Awake/OnEnable) and its first
// frame, headless with no picture, and with the first picture drawn (the art painted from an
// empty cache), as a window's first frame needs it, at the window's default size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "app/GameView.h"

namespace {

using namespace teavora;

constexpr int kWindowWidth = 540, kWindowHeight = 960;

void StartUp(benchmark::State& state, bool draw) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("teavora-bench-start-" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        state.ResumeTiming();
        app::GameConfig config;
        config.dataDir = dir;
        // As the runs start: a headless one in a temporary directory (a store that never
        // syncs), the window in a kept one.
        config.throwawayData = !draw;
        if (draw) {
            config.screen.width = kWindowWidth;
            config.screen.height = kWindowHeight;
            config.screen.safeArea = {0, 0, float(kWindowWidth), float(kWindowHeight)};
        }
        std::string error;
        auto game = app::GameApp::Create(config, error);
        if (!game) {
            state.SkipWithError(error.c_str());
            return;
        }
        game->scene().Frame(1.0f / 60);
        if (draw) {
            app::GameView view(*game);
            benchmark::DoNotOptimize(view.Render().rgba.data());
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}

void BM_StartUpHeadless(benchmark::State& state) {
    StartUp(state, false);
}
void BM_StartUpFirstPicture(benchmark::State& state) {
    StartUp(state, true);
}

}  // namespace

BENCHMARK(BM_StartUpHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpFirstPicture)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
