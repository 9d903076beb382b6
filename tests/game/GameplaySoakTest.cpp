#include <gtest/gtest.h>

#include <fstream>

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/UIManager.h"
#include "support/GameFixture.h"

using teavora::test::GameFixture;

namespace {

// Resident memory in pages, from the kernel's view of this process.
long ResidentPages() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident;
}

// Ten simulated minutes of drinking, refilling and dropping pieces: the live objects, routines
// and memory stay flat. Too long for every CI run; run it with --gtest_also_run_disabled_tests.
class GameplaySoak : public GameFixture {
  protected:
    static constexpr double kMinutes = 10;
    static constexpr int kCycleSeconds = 20;
    void Cycle() {
        // Fill (upright), drop a few pieces, drink tilted, close the rating, shake to refill.
        app->input().SetAcceleration({0, -1, 0});
        Seconds(4);
        gm().SpawnItem(0, 3);
        gm().SpawnItem(2, 2);
        app->input().SetAcceleration({0.7f, -0.7f, 0});
        Seconds(12);
        app->input().SetAcceleration({0, -1, 0});
        gm().uiManager->uiRate->SetActive(false);
        Frames(1);
        app->input().SetAcceleration({3, -1, 0});
        Frames(1);
        app->input().SetAcceleration({0, -1, 0});
        Seconds(kCycleSeconds - 16);
    }
};

TEST_F(GameplaySoak, DISABLED_TenMinutesOfDrinkingKeepObjectsAndMemoryFlat) {
    const int cycles = static_cast<int>(kMinutes * 60 / kCycleSeconds);
    ToFirstDrink();
    Cycle();
    Cycle();
    const auto objects = app->scene().liveObjectCount();
    const auto routines = app->scene().liveRoutineCount();
    const long memory = ResidentPages();
    for (int i = 2; i < cycles; ++i) Cycle();
    EXPECT_GE(app->store().GetInt("num_cup_normal"), cycles - 1) << "every cycle was drunk";
    EXPECT_LE(app->scene().liveObjectCount(), objects);
    EXPECT_LE(app->scene().liveRoutineCount(), routines + 2);
    constexpr long kSlackPages = 256;  // 1 MB: the logs and the device record grow a little
    EXPECT_LE(ResidentPages(), memory + kSlackPages);
    std::printf("objects %zu -> %zu, routines %zu -> %zu, resident pages %ld -> %ld\n", objects,
                app->scene().liveObjectCount(), routines, app->scene().liveRoutineCount(), memory,
                ResidentPages());
}

}  // namespace
