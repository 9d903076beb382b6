/*
 * Runs the game three times on one data directory and compares the JSON state dumped by the first
 * and last runs, so a setting can reach the last run only through what was saved there.
 */
#include <gtest/gtest.h>

#include "support/RunGame.h"
#include "support/TempDir.h"

using teavora::test::ReadJson;
using teavora::test::RunGame;
using teavora::test::Scenario;
using teavora::test::TempDir;

namespace {

TEST(SwitchesRun, MusicAndVibrationSwitchesSurviveARestart) {
    TempDir dir;
    // Ends in the dump option, so each run appends its own file name first.
    const std::string common =
        "--headless --seconds 1 --data-dir " + dir.path().string() + " --dump ";

    auto run = RunGame(common + (dir / "first.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto first = ReadJson(dir / "first.json");
    EXPECT_EQ(first["settings"]["sound"], 1);
    // The vibration key is absent until something stores it, so the 0 found later must come from
    // the scripted run.
    EXPECT_FALSE(first["settings"].contains("vibration"));
    EXPECT_EQ(first["device"]["music"],
              (nlohmann::json::parse(R"([{"clip":"bg","playing":true}])")));
    EXPECT_TRUE(first["device"]["vibrations"].empty());

    run = RunGame(common + (dir / "off.json").string() + " --script " +
                  Scenario("settings_switches.scenario").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // No script this time: the switches must already be off when the game loads.
    run = RunGame(common + (dir / "again.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto again = ReadJson(dir / "again.json");
    EXPECT_EQ(again["settings"]["sound"], 0);
    EXPECT_EQ(again["settings"]["vibration"], 0);
    EXPECT_TRUE(again["device"]["music"].empty()) << "music stays off from the start";
    EXPECT_TRUE(again["device"]["vibrations"].empty());
}

}  // namespace
