/*
 * Runs short scripts through the real parser and runner against the recording fake, and checks
 * frame counts, call order, failure text and exit codes. Play does the whole trip from text to
 * RunResult, using the fixture's game both to resolve mode names and to receive the calls. State
 * in that game survives between Play calls, so tests that play several scripts reset it with game
 * = {} where earlier calls, flags or hooks would matter. Frame counts are worked out from seconds
 * times fps, at 60 fps unless a test sets another rate.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "FakeScenarioTarget.h"
#include "platform/desktop/headless/ScenarioRunner.h"
#include "platform/desktop/headless/ScriptParser.h"

namespace teavora::headless {
namespace {

using ::testing::ElementsAre;

class ScenarioRunnerTest : public ::testing::Test {
  protected:
    // Parses and runs in one step. The script is named play.txt, which is why the failure messages
    // below begin with that name and a line number.
    RunResult Play(std::string_view text, RunOptions options = {}) {
        std::string error;
        const auto script = ScriptParser(game).Parse(text, "play.txt", error);
        EXPECT_TRUE(script) << error;
        // EXPECT does not stop the function, so this return is what prevents dereferencing an
        // empty script after a parse error.
        if (!script) return {};
        return ScenarioRunner(game, std::move(options)).Run(*script);
    }
    RunOptions AtFps(int fps, double seconds = 0) {
        RunOptions o;
        o.fps = fps;
        o.seconds = seconds;
        return o;
    }
    fake::FakeScenarioTarget game;
};

TEST_F(ScenarioRunnerTest, CommandsRunTheFramesTheyStandFor) {
    struct Case {
        const char* script;
        int fps;
        std::int64_t frames;
    };
    // Seconds are rounded to the nearest frame: 0.01 * 60 = 0.6 gives 1, and 0.008 * 60 = 0.48
    // gives 0. A shake is one jolt frame plus 0.3 s of settling, so 1 + 18 at 60 fps, and two
    // shakes at 30 fps give 2 * (1 + 9) = 20. The commands in the last row only change state and
    // take no frame.
    const Case cases[] = {
        {"wait 1", 60, 60},
        {"wait 0.5", 30, 15},
        {"wait 0", 60, 0},
        {"wait 0.01", 60, 1},
        {"wait 0.008", 60, 0},
        {"frames 7", 60, 7},
        {"shake", 60, 1 + 18},
        {"shake 2", 30, 2 * (1 + 9)},
        {"press\nrelease\nnet off\npause\nresume\nclock 2024-01-01T00:00", 60, 0},
    };
    for (const Case& c : cases) {
        // The fake's counter keeps adding across runs, so it has to start from zero for the
        // comparison with this row's count.
        game = {};
        const RunResult r = Play(c.script, AtFps(c.fps));
        EXPECT_EQ(r.exitCode, 0) << c.script << ": " << r.failure;
        EXPECT_EQ(r.frames, c.frames) << c.script;
        EXPECT_EQ(game.frames, c.frames) << c.script;
        // The reported time comes from frames actually run, not from the seconds asked for: "wait
        // 0.01" reports 1/60.
        EXPECT_DOUBLE_EQ(r.seconds, static_cast<double>(c.frames) / c.fps) << c.script;
    }
}

TEST_F(ScenarioRunnerTest, EveryFrameIsOneOverFps) {
    Play("frames 2", AtFps(50));
    EXPECT_THAT(game.calls, ElementsAre("frame 0.0200", "frame 0.0200"));
}

TEST_F(ScenarioRunnerTest, ShakeAddsThreeGOnXForOneFrameThenSettlesAtTheHeldReading) {
    Play("accel 0 0 -1\nshake", AtFps(10));  // 0.3 s at 10 fps: 3 settling frames
    // The jolt is added to the held reading, 0 + 3 on x with z still -1, and the held reading is
    // sent back before the settling frames run.
    EXPECT_THAT(game.calls,
                ElementsAre("accel 0 0 -1", "accel 3 0 -1", "frame 0.1000", "accel 0 0 -1",
                            "frame 0.1000", "frame 0.1000", "frame 0.1000"));
    game = {};
    Play("shake");  // before any accel: the phone upright
    EXPECT_EQ(game.calls.front(), "accel 3 -1 0");
    // Index 1 is the jolt frame, so index 2 is the first call after it.
    EXPECT_EQ(game.calls[2], "accel 0 -1 0");
}

TEST_F(ScenarioRunnerTest, PressDefaultsToTheScreenCentreAndTapRunsOneFrame) {
    game.controls["MainMenu.btnDIY"] = TapResult::Ok;
    Play("press\nrelease\npress 10 20\ntap MainMenu.btnDIY");
    // The fake's screen is 1080x1920, so a press without coordinates lands on 540, 960. The single
    // frame follows the tap, giving the game a chance to react before the next line.
    EXPECT_THAT(game.calls, ElementsAre("press 540 960", "release", "press 10 20",
                                        "tap MainMenu.btnDIY", "frame 0.0167"));
}

TEST_F(ScenarioRunnerTest, UntilChecksBeforeEachFrameAndStopsWhenItHolds) {
    // The mode changes during frame 5, so the check before a sixth frame ends the wait; the
    // script's last line then adds one more.
    game.onFrame = [](fake::FakeScenarioTarget& g) {
        if (g.frames == 5) g.mode = 2;
    };
    const RunResult r = Play("until mode Mode_AddMilkTea max 1\nframes 1");
    EXPECT_EQ(r.exitCode, 0) << r.failure;
    EXPECT_EQ(r.frames, 5 + 1);

    game = {};
    game.adOnScreen = true;
    EXPECT_EQ(Play("until ad").frames, 0);  // already holds: no frame
}

TEST_F(ScenarioRunnerTest, UntilTimesOutAfterItsSecondsNamingTheLine) {
    const RunResult r = Play("# first\nuntil ad max 0.5\nframes 3");
    EXPECT_EQ(r.exitCode, RunResult::kFailed);
    EXPECT_EQ(r.frames, 30);  // the script stops at the failing line
    EXPECT_EQ(r.failure,
              "play.txt:2: until timed out after 0.50 s: ad (no full-screen ad on screen)");

    // A condition that only holds on the very last allowed frame still passes.
    game = {};
    // The flag is recomputed in each frame and is true in frame 30 alone, so the runner must check
    // once more after the last allowed frame before it reports a timeout.
    game.onFrame = [](fake::FakeScenarioTarget& g) { g.adOnScreen = g.frames == 30; };
    EXPECT_EQ(Play("until ad max 0.5").exitCode, 0);
}

TEST_F(ScenarioRunnerTest, UntilOnAnObjectTheSceneLacksFailsAtOnce) {
    // A missing object cannot appear by waiting, so the runner gives up before the first frame
    // instead of using up the time limit.
    const RunResult r = Play("until shown uiRate");
    EXPECT_EQ(r.frames, 0);
    EXPECT_EQ(r.failure, "play.txt:1: until failed: shown uiRate (no scene object named uiRate)");
}

TEST_F(ScenarioRunnerTest, ExpectFailureNamesTheLineAndWhatWasSeen) {
    game.objects = {{"uiDoneDrink", false}, {"menuCanvas", true}};
    game.events = {"level_start"};
    // One number and two texts, one of them made of digits, so the rows below can tell comparison
    // by value from comparison by text.
    game.settings = {{"language", 3}, {"code", std::string("7")}, {"name", std::string("Boba")}};
    struct Case {
        const char* condition;
        const char* seen;  // nullptr: holds
    };
    // A quoted value is compared as text only, so "3" does not match the number 3 although the
    // printed value looks the same. Text comparison is case-sensitive, as boba against Boba shows.
    const Case cases[] = {
        {"mode Mode_Normal", nullptr},
        {"mode 1", "mode is Mode_Normal"},
        {"shown menuCanvas", nullptr},
        {"shown uiDoneDrink", "uiDoneDrink is hidden"},
        {"hidden uiDoneDrink", nullptr},
        {"hidden menuCanvas", "menuCanvas is shown"},
        {"shown cup", "no scene object named cup"},
        {"event level_start", nullptr},
        {"event level_end", "no event level_end was sent"},
        {"setting language = 3", nullptr},
        {"setting language = 4", "setting language is 3"},
        {"setting language = \"3\"", "setting language is 3"},
        {"setting code = 7", nullptr},  // unquoted digits match the text too
        {"setting code = \"7\"", nullptr},
        {"setting name = Boba", nullptr},
        {"setting name = boba", "setting name is \"Boba\""},
        {"setting missing = 1", "setting missing is not set"},
        {"noad", nullptr},
        {"ad", "no full-screen ad on screen"},
    };
    for (const Case& c : cases) {
        const RunResult r = Play(std::string("frames 1\nexpect ") + c.condition + "\nframes 4");
        if (!c.seen) {
            EXPECT_EQ(r.exitCode, 0) << c.condition << ": " << r.failure;
            EXPECT_EQ(r.frames, 5) << c.condition;
        } else {
            EXPECT_EQ(r.exitCode, RunResult::kFailed) << c.condition;
            EXPECT_EQ(r.failure, std::string("play.txt:2: expect failed: ") + c.condition + " (" +
                                     c.seen + ")");
            EXPECT_EQ(r.frames, 1) << c.condition;
        }
    }
}

TEST_F(ScenarioRunnerTest, TapFailsWithoutAFrameWhenItsControlCannotBeClicked) {
    // The control missing from this map is the first case below; the other two exist but refuse
    // the click.
    game.controls = {{"RateUI.btnStar[4]", TapResult::Hidden},
                     {"LanguageUI.apply", TapResult::NotInteractable}};
    const std::pair<const char*, const char*> cases[] = {
        {"tap UIManager.backNormal",
         "play.txt:1: tap UIManager.backNormal failed: no such control"},
        {"tap RateUI.btnStar[4]",
         "play.txt:1: tap RateUI.btnStar[4] failed: the control is hidden"},
        {"tap LanguageUI.apply",
         "play.txt:1: tap LanguageUI.apply failed: the control is not interactable"},
    };
    for (const auto& [line, message] : cases) {
        const RunResult r = Play(line);
        EXPECT_EQ(r.exitCode, RunResult::kFailed) << line;
        EXPECT_EQ(r.failure, message);
        // A refused tap must not run the frame that a successful one does.
        EXPECT_EQ(r.frames, 0) << line;
    }
}

TEST_F(ScenarioRunnerTest, AnswersWithNothingOnScreenFailTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"ad close", "play.txt:1: ad close failed: no full-screen ad on screen"},
        {"ad reward", "play.txt:1: ad reward failed: no full-screen ad on screen"},
        {"consent reject", "play.txt:1: consent reject failed: no consent form on screen"},
    };
    // No reset is needed between rows, since each refused answer leaves the ad and consent flags
    // as they were.
    for (const auto& [line, message] : cases) EXPECT_EQ(Play(line).failure, message);

    game.adOnScreen = true;
    game.consentShown = true;
    // The fake clears its ad flag when the reward is given, so the final expect also confirms that
    // the answer reached the game.
    EXPECT_EQ(Play("ad reward\nconsent accept\nexpect noad").exitCode, 0);
}

TEST_F(ScenarioRunnerTest, ExtraSecondsRunAfterTheScriptButNotAfterAFailure) {
    // The extra 0.5 s adds 30 frames to the script's 2, and the reported time covers both parts.
    RunResult r = Play("frames 2", AtFps(60, 0.5));
    EXPECT_EQ(r.frames, 2 + 30);
    EXPECT_DOUBLE_EQ(r.seconds, 32.0 / 60);

    // The game is not reset here, so a result of exactly 300 (10 s at 30 fps) shows that each run
    // counts its own frames.
    r = Play("", AtFps(30, 10));  // no script: only the seconds
    EXPECT_EQ(r.frames, 300);

    game = {};
    r = Play("expect ad", AtFps(60, 1));
    EXPECT_EQ(r.frames, 0);
}

TEST_F(ScenarioRunnerTest, DumpsAreWrittenByLineAndAtTheEndEvenAfterAFailure) {
    const auto dir = std::filesystem::path(::testing::TempDir());
    const auto mid = dir / "teavora_runner_mid.json";
    const auto end = dir / "teavora_runner_end.json";
    RunOptions options;
    options.dump = end;
    options.screenshot = dir / "teavora_runner_end.png";
    // The first dump falls after frame 2 and the failing line comes after frame 3, so the two
    // files must hold different frame numbers. Options are passed by copy, which leaves the paths
    // usable below.
    const RunResult r = Play("frames 2\ndump " + mid.string() + "\nframes 1\nexpect ad", options);
    EXPECT_EQ(r.exitCode, RunResult::kFailed);
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(mid))["frame"], 2);
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(end))["frame"], 3);
    // The end screenshot is the last action recorded, even though the script failed. The fake
    // writes no image, so just the two JSON files need removing.
    EXPECT_EQ(game.Actions().back(), "screenshot " + options.screenshot->string());
    std::filesystem::remove(mid);
    std::filesystem::remove(end);
}

TEST_F(ScenarioRunnerTest, OutputFailuresFailTheRun) {
    game.screenshotFails = true;
    EXPECT_EQ(Play("screenshot shot.png").failure,
              "play.txt:1: screenshot shot.png failed: no renderer");

    // Also clears screenshotFails, so the unwritable dump is the one thing left that can fail.
    game = {};
    RunOptions options;
    options.dump = "/nonexistent-teavora-dir/state.json";
    const RunResult r = Play("frames 1", options);
    EXPECT_EQ(r.exitCode, RunResult::kFailed);
    // This dump comes from the options and not from a script line, so the message has no file name
    // and line number in front.
    EXPECT_EQ(r.failure, "dump /nonexistent-teavora-dir/state.json failed: cannot write the file");
}

TEST_F(ScenarioRunnerTest, ScriptOutputsAreCheckedBeforeTheRun) {
    std::string error;
    const auto ok = ScriptParser(game).Parse("dump " + ::testing::TempDir() + "d.json", "p", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ScenarioRunner::CheckOutputs(*ok), std::nullopt);

    const auto bad =
        ScriptParser(game).Parse("frames 1\nscreenshot /nonexistent-teavora-dir/s.png", "p", error);
    ASSERT_TRUE(bad) << error;
    EXPECT_EQ(ScenarioRunner::CheckOutputs(*bad),
              "p:2: cannot write screenshot /nonexistent-teavora-dir/s.png: directory "
              "/nonexistent-teavora-dir does not exist");
}

TEST_F(ScenarioRunnerTest, AGameThatThrowsFailsTheLineInsteadOfEscaping) {
    // The exception leaves through RunFrame; the runner must turn it into a failed result that
    // carries the text from what().
    game.onFrame = [](fake::FakeScenarioTarget&) { throw std::runtime_error("cup vanished"); };
    const RunResult r = Play("frames 1\n");
    EXPECT_EQ(r.exitCode, RunResult::kFailed);
    EXPECT_EQ(r.failure, "play.txt:1: the game stopped: cup vanished");
}

TEST_F(ScenarioRunnerTest, SummaryIsOneLine) {
    // A default RunResult stands for success, so only the numbers are filled in here. The failed
    // copy keeps them, because its summary still reports how far the run got.
    RunResult ok;
    ok.frames = 600;
    ok.seconds = 10;
    EXPECT_EQ(ScenarioRunner::Summary(ok, "/tmp/teavora-abc"),
              "teavora: ok, 600 frames, 10.00 s, data dir /tmp/teavora-abc");
    RunResult failed = ok;
    failed.exitCode = RunResult::kFailed;
    failed.failure = "play.txt:12: expect ad failed";
    EXPECT_EQ(ScenarioRunner::Summary(failed, "/d"),
              "teavora: FAILED play.txt:12: expect ad failed (600 frames, 10.00 s, data dir /d)");
}

}  // namespace
}  // namespace teavora::headless
