// How long the game's sounds take to synthesise at start-up (the whole library should stay well
// under 200 ms in a Release build).
#include <benchmark/benchmark.h>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/EffectSynth.h"
#include "platform/audio/MusicSynth.h"

using namespace teavora::audio;

static void WholeLibrary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(AudioLibrary::Synthesised());
}
BENCHMARK(WholeLibrary)->Unit(benchmark::kMillisecond);

static void Music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MusicSynth::Music());
}
BENCHMARK(Music)->Unit(benchmark::kMillisecond);

static void DrinkAhh(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EffectSynth::DrinkAhh());
}
BENCHMARK(DrinkAhh)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
