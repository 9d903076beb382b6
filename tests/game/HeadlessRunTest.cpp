/*
 * Runs the game through RunGame with a full command line and judges it from outside, by its exit
 * code, its printed output and the JSON dump it writes. A test makes a TempDir, points the data
 * directory or TMPDIR into it, runs the game and reads the dump back from the same place. The runs
 * share nothing but that directory and the environment, so a test that needs a clean start takes a
 * new directory, and one that checks remembered settings reuses the old one. Environment changes
 * are undone after the run, because later tests run in the same process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/RunGame.h"
#include "support/TempDir.h"

using teavora::test::ReadJson;
using teavora::test::RunGame;
using teavora::test::Scenario;
using teavora::test::TempDir;

namespace {

// Only the presence of these keys is checked, not their values, so a key added to the dump does
// not fail the test but a renamed or dropped one does.
const char* const kDumpKeys[] = {"frame",       "time",        "mode",   "modeName", "shown",
                                 "settings",    "events",      "log",    "cup",      "recipe",
                                 "saved",       "counterText", "banner", "ad",       "device",
                                 "attribution", "adsReady",    "flags",  "language", "texts"};

TEST(HeadlessRun, DefaultRunAppliesRemoteConfigurationLoadsAdsAndDumpsEveryKey) {
    TempDir dir;
    const auto run = RunGame("--headless --seconds 4 --data-dir " + dir.path().string() +
                             " --dump " + (dir / "d.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The run steps 60 frames for each simulated second, so 4 seconds must report exactly 240
    // frames.
    EXPECT_NE(run.output.find("teavora: ok, 240 frames"), std::string::npos) << run.output;
    const auto dump = ReadJson(dir / "d.json");
    for (const char* key : kDumpKeys) EXPECT_TRUE(dump.contains(key)) << key;
    for (const char* key :
         {"vibrations", "sounds", "music", "urls", "intents", "clipboard", "toasts", "reviews"}) {
        EXPECT_TRUE(dump["device"].contains(key)) << key;
    }
    EXPECT_EQ(dump["modeName"], "Mode_Normal");
    EXPECT_TRUE(dump["flags"]["initComplete"].get<bool>());
    EXPECT_TRUE(dump["flags"]["fetchedComplete"].get<bool>());
    EXPECT_EQ(dump["flags"]["desTimeWaitInters"], 30) << "the fetched interval is in effect";
    // The log is flattened to one string, so the message is found wherever it stands in the log's
    // structure.
    EXPECT_NE(dump["log"].dump().find("Fetch completed successfully!"), std::string::npos);
    const auto admob = dump["adsReady"]["Admob"];
    EXPECT_NE(std::find(admob.begin(), admob.end(), "interstitial"), admob.end()) << admob;
    EXPECT_NE(std::find(admob.begin(), admob.end(), "rewarded"), admob.end()) << admob;
    // The failing event is printed whole. An empty event list would pass this loop.
    for (const auto& e : dump["events"]) EXPECT_TRUE(e["sent"].get<bool>()) << e;
}

TEST(HeadlessRun, NoInternetPanelScenario) {
    TempDir dir;
    const auto run =
        RunGame("--headless --script " + Scenario("no_internet.scenario").string() +
                " --data-dir " + dir.path().string() + " --dump " + (dir / "d.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dump = ReadJson(dir / "d.json");
    // ASSERT stops the test here when the list is empty, because indexing a constant JSON array
    // past its end is undefined.
    ASSERT_EQ(dump["device"]["intents"].size(), 1u);
    EXPECT_EQ(dump["device"]["intents"][0]["action"], "android.settings.WIFI_SETTINGS");
    EXPECT_EQ(dump["device"]["intents"][0]["category"], "android.intent.category.DEFAULT");
    EXPECT_EQ(dump["device"]["intents"][0]["flags"], 268435456);
    EXPECT_TRUE(dump["flags"]["outFromRate"].get<bool>());
}

TEST(HeadlessRun, SecondRunOnTheSameDataDirectoryRemembersTheFirst) {
    TempDir dir;
    const std::string common =
        "--headless --seconds 0.5 --data-dir " + dir.path().string() + " --dump ";
    // The order matters: the first run has to finish and leave its settings behind before the
    // second one starts on them. The dumps have different names so that both can be compared
    // afterwards.
    ASSERT_EQ(RunGame(common + (dir / "1.json").string()).exitCode, 0);
    ASSERT_EQ(RunGame(common + (dir / "2.json").string()).exitCode, 0);
    EXPECT_TRUE(ReadJson(dir / "1.json")["flags"]["firstOpen"].get<bool>());
    EXPECT_FALSE(ReadJson(dir / "2.json")["flags"]["firstOpen"].get<bool>());
    EXPECT_EQ(ReadJson(dir / "2.json")["settings"]["first_open"], 1);
}

TEST(HeadlessRun, SameScriptTwiceGivesTheSameDump) {
    TempDir a, b;
    // Each run gets its own empty directory, so settings saved by the first cannot alter the
    // second. Seed and clock are fixed on the command line, which leaves the script as the only
    // input.
    for (const TempDir* dir : {&a, &b}) {
        const auto run = RunGame("--headless --seed 7 --clock 2026-12-22T09:00:00 --script " +
                                 Scenario("first_drink_fills.scenario").string() + " --data-dir " +
                                 dir->path().string() + " --dump " + (*dir / "d.json").string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    auto first = ReadJson(a / "d.json");
    auto second = ReadJson(b / "d.json");
    EXPECT_EQ(first, second);
    // Two runs in which nothing moved would also be equal, so the angle must show that the
    // simulation did some work.
    EXPECT_NE(first["cup"]["angle"].get<double>(), 0.0) << "the surface followed the tilt";
}

TEST(HeadlessRun, DiyRecipeFromTheMenusIsSavedAsItWasMade) {
    TempDir dir;
    const auto run =
        RunGame("--headless --script " + Scenario("diy_recipe.scenario").string() + " --data-dir " +
                dir.path().string() + " --dump " + (dir / "d.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dump = ReadJson(dir / "d.json");
    ASSERT_EQ(dump["saved"].size(), 1u);
    // The saved entry must hold the tea type and both toppings in order, 5 and 10 pieces, 15 in
    // all. The recipe in hand must equal it too, so saving neither loses nor changes a field.
    EXPECT_EQ(dump["saved"][0]["milkTeaType"], 2);
    EXPECT_EQ(dump["saved"][0]["listItemSaved"],
              nlohmann::json::parse(R"([{"itemId":0,"itemCount":5},{"itemId":1,"itemCount":10}])"));
    EXPECT_EQ(dump["counterText"], "1/12");
    EXPECT_EQ(dump["recipe"], dump["saved"][0]);
}

// One bad command line with the exit code and the piece of output it must give. In the table, 2
// goes with input refused before play and 1 with a script command that fails while the game runs.
struct BadInput {
    const char* name;
    std::string arguments;  // after --headless; {dir} is the data directory
    int exitCode;
    const char* message;
};

TEST(HeadlessRun, BadInputExitsWithAClearMessageAndLeavesTheDataDirectoryAlone) {
    const std::string unwritable = "/nonexistent-dir/d.json";
    const BadInput cases[] = {
        {"unknown command", "--script " + Scenario("bad_command.scenario").string(), 2,
         "bad_command.scenario:2:"},
        {"missing script", "--script /nonexistent.scenario", 2, "nonexistent.scenario"},
        {"unreadable sandbox", "--sandbox /nonexistent.json", 2, "sandbox"},
        {"unwritable dump", "--dump " + unwritable, 2, "nonexistent-dir"},
        {"unwritable screenshot", "--screenshot /nonexistent-dir/s.png", 2, "nonexistent-dir"},
        {"unknown option", "--frobnicate", 2, "frobnicate"},
        {"tap on a missing control", "--script " + Scenario("missing_target.scenario").string(), 1,
         "missing_target.scenario:2:"},
    };
    for (const auto& c : cases) {
        // A new directory for each case, so the emptiness check below speaks of this run alone.
        TempDir dir;
        std::string args = c.arguments;
        // The placeholder is five characters long, hence the 5. Arguments without it pass through
        // unchanged.
        if (auto at = args.find("{dir}"); at != std::string::npos)
            args.replace(at, 5, dir.path().string());
        const auto run = RunGame("--headless --data-dir " + dir.path().string() + " " + args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.name << "\n" << run.output;
        // With exit code 1 the game had already started and may have written its settings, so only
        // refused input has to leave the directory empty.
        if (c.exitCode == 2) {
            EXPECT_TRUE(std::filesystem::is_empty(dir.path()))
                << c.name << ": the data directory was touched";
        }
    }
}

}  // namespace

namespace {

// Runs the game with $TMPDIR pointing into `dir`, so its temporary data directory lands there.
teavora::test::GameRun RunInTemp(const TempDir& dir, const std::string& arguments) {
    const char* old = std::getenv("TMPDIR");
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    // Afterwards the pointer only tells whether the variable was set at all.
    const std::string saved = old ? old : "";
    setenv("TMPDIR", dir.path().c_str(), 1);
    auto run = RunGame(arguments);
    if (old) {
        setenv("TMPDIR", saved.c_str(), 1);
    } else {
        // A variable that was unset is removed again, since setting it to empty text would not be
        // the same state.
        unsetenv("TMPDIR");
    }
    return run;
}

// An iterator on an empty directory equals the end iterator at once. A directory that does not
// exist throws instead of counting as empty.
bool Empty(const std::filesystem::path& dir) {
    return std::filesystem::directory_iterator(dir) == std::filesystem::directory_iterator();
}

TEST(HeadlessRun, TemporaryDataDirectoryGoesAfterAGoodRunAndStaysNamedAfterAFailedOne) {
    TempDir dir;
    const auto ok = RunInTemp(dir, "--headless --seconds 0.5");
    ASSERT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_EQ(ok.output.find("data dir"), std::string::npos) << ok.output;
    EXPECT_TRUE(Empty(dir.path())) << "the temporary directory is left behind";

    {
        // The inner block closes the stream, so the script is fully on disk before the game opens
        // it.
        std::ofstream script(dir / "fail.scenario");
        // A run that has just started is not in this mode, so the expectation fails and the game
        // exits with 1.
        script << "expect mode Mode_DoneDrink\n";
    }
    const auto failed = RunInTemp(dir, "--headless --script " + (dir / "fail.scenario").string());
    ASSERT_EQ(failed.exitCode, 1) << failed.output;
    const auto at = failed.output.find("data dir ");
    ASSERT_NE(at, std::string::npos) << failed.output;
    const auto end = failed.output.find(')', at);
    // The marker with its trailing space is 9 characters, so the path starts at `at + 9` and stops
    // before the closing bracket. For "data dir /t/abc)" found at 0 the bracket is at 15, and 15 -
    // 0 - 9 gives the 6 characters of "/t/abc".
    const std::filesystem::path kept = failed.output.substr(at + 9, end - at - 9);
    // The parent must be the directory TMPDIR named, which proves that the game made its own
    // directory there.
    EXPECT_EQ(kept.parent_path(), dir.path());
    EXPECT_TRUE(std::filesystem::exists(kept / "settings.sqlite3")) << kept;
}

TEST(HeadlessRun, StatsTimeEveryFrame) {
    TempDir dir;
    const auto run =
        RunGame("--headless --seconds 0.5 --stats --data-dir " + (dir / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Half a second at 60 frames a second is 30 frames, so the count shows that none was left out
    // of the timing.
    EXPECT_NE(run.output.find("frame times: 30 frames: p50 "), std::string::npos) << run.output;
}

// The run reports each library it loads (glibc's loader, LD_DEBUG=libs): SDL comes only with a
// picture, whose text SDL_ttf sets.
TEST(HeadlessRun, LoadsSdlOnlyWhenAPictureIsAsked) {
    TempDir dir;
    const struct {
        std::string extra;
        bool loadsSdl;
    } cases[] = {
        {"", false},
        {" --screenshot " + (dir / "shot.png").string(), true},
    };
    for (const auto& c : cases) {
        // The loader reads this variable when a program starts, so it affects the game launched
        // next and not the test process already running.
        setenv("LD_DEBUG", "libs", 1);
        const auto run = RunGame("--headless --seconds 0.5 --screen 270x480 --data-dir " +
                                 (dir / "data").string() + c.extra);
        // Removed before the assertion, which would otherwise return early and leave the tracing
        // on for later tests.
        unsetenv("LD_DEBUG");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Comparing the search result with the flag checks both directions: the library must be
        // absent without a picture and present with one.
        EXPECT_EQ(run.output.find("libSDL2-2.0.so") != std::string::npos, c.loadsSdl) << c.extra;
        EXPECT_EQ(run.output.find("libSDL2_ttf") != std::string::npos, c.loadsSdl) << c.extra;
    }
}

}  // namespace
