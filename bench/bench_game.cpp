// The cost of one frame of the whole game standing idle: the drink full in the cup, the phone
// upright, every service running.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "app/GameApp.h"

namespace {

void BM_IdleGameFrame(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "teavora-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    teavora::app::GameConfig config;
    config.dataDir = pattern;
    config.clock = teavora::engine::Calendar::ParseLocal("2026-12-22T10:00:00");
    std::string error;
    auto app = teavora::app::GameApp::Create(config, error);
    if (!app) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) app->scene().Frame(kFrame);  // start-up done, the cup full
    for (auto _ : state) app->scene().Frame(kFrame);
    state.counters["objects"] = static_cast<double>(app->scene().liveObjectCount());
    app.reset();
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_IdleGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
