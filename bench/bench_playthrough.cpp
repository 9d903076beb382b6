// The headless play-through (the first drink filled and drunk, then a whole DIY recipe) run in
// this process, from creating the game to the script's end, with and without a screenshot of
// the last frame. The counter "simulated_x" is simulated seconds per wall-clock second; the
// whole process (start-up, exit) is timed by scripts/bench around the real binary.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/GameApp.h"
#include "app/GameModes.h"
#include "app/HeadlessGame.h"
#include "platform/desktop/headless/ScenarioRunner.h"
#include "platform/desktop/headless/ScriptParser.h"

namespace {

using namespace teavora;

const std::filesystem::path kScript = std::filesystem::path(TEAVORA_ASSETS_DIR).parent_path() /
                                      "bench" / "scenarios" / "playthrough.scenario";

void PlayThrough(benchmark::State& state, bool screenshot) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("teavora-bench-play-" + std::to_string(::getpid()));
    app::GameModes modes;
    headless::ScriptParser parser(modes);
    std::string error;
    auto script = parser.ParseFile(kScript, error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    double simulated = 0;
    double wall = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto start = std::chrono::steady_clock::now();
        app::GameConfig config;
        config.dataDir = dir;
        config.throwawayData = true;  // as a headless run's temporary directory
        auto game = app::GameApp::Create(config, error);
        if (!game) {
            state.SkipWithError(error.c_str());
            return;
        }
        app::HeadlessGame target(*game);
        headless::RunOptions run;
        if (screenshot) run.screenshot = dir / "last.png";
        const headless::RunResult result = headless::ScenarioRunner(target, run).Run(*script);
        game.reset();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result.exitCode != headless::RunResult::kOk) {
            state.SkipWithError(result.failure.c_str());
            return;
        }
        simulated += result.seconds;
    }
    state.counters["simulated_x"] = wall > 0 ? simulated / wall : 0;
    std::filesystem::remove_all(dir);
}

void BM_PlayThrough(benchmark::State& state) {
    PlayThrough(state, false);
}
void BM_PlayThroughScreenshot(benchmark::State& state) {
    PlayThrough(state, true);
}

}  // namespace

BENCHMARK(BM_PlayThrough)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayThroughScreenshot)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
