/*
 * Checks how the command line becomes an Options value and which message a rejected one leaves
 * behind. Most tests go through ParseArgs, which returns either filled options or nothing plus a
 * line in the caller's error string. The tables hold argument lists next to a predicate or an
 * exact message, so a new option form usually needs just one more row. Output paths are covered
 * separately, because parsing accepts them as text and CheckOutputPaths looks at the file system
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/CommandLine.h"

namespace teavora::app {
namespace {

// Takes the list by value, so the program name can be put in front without touching the caller's
// vector or the tables below.
std::optional<Options> ParseArgs(std::vector<const char*> args, std::string& error) {
    // Parse receives an argv in the usual shape, with the program name in slot 0; without it the
    // first real argument would sit in that slot.
    args.insert(args.begin(), "teavora");
    return CommandLine::Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLineTest, DefaultsFillEverythingNotGiven) {
    std::string error;
    const auto o = ParseArgs({"--headless"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->fps, 60);
    EXPECT_EQ(o->seconds, 10);
    EXPECT_EQ(o->screen.width, 1080);
    EXPECT_EQ(o->screen.height, 1920);
    EXPECT_EQ(o->safeArea.width, 1080);
    EXPECT_EQ(o->safeArea.height, 1920);
    // One failed expectation here means that at least one of these optionals was filled although
    // no argument named it.
    EXPECT_FALSE(o->script || o->dataDir || o->sandbox || o->seed || o->clock || o->dump ||
                 o->screenshot);

    // Without --headless the screen defaults to 540x960 instead of 1080x1920, and the safe area
    // follows that smaller height.
    const auto window = ParseArgs({}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_FALSE(window->headless);
    EXPECT_EQ(window->screen.width, 540);  // the window's own default, a quick size to draw
    EXPECT_EQ(window->screen.height, 960);
    EXPECT_EQ(window->safeArea.height, 960);
    // An explicit safe area must be measured against the requested screen: 1840 rows fit in 1920
    // but would not fit in the window's default 960.
    const auto asked = ParseArgs({"--screen", "1080x1920", "--safe-area", "0,0,1080,1840"}, error);
    ASSERT_TRUE(asked) << error;
    EXPECT_EQ(asked->screen.height, 1920) << "the window honours the screen it was given";
    EXPECT_EQ(asked->safeArea.height, 1840);
}

TEST(CommandLineTest, EveryOptionInBothForms) {
    using Check = std::function<bool(const Options&)>;
    // Each row pairs the arguments with a predicate on the result. The first row also pins a
    // dependency: giving a script without --seconds drops the default from 10 to 0, while an
    // explicit 2.5 in the next row is kept.
    const std::vector<std::pair<std::vector<const char*>, Check>> cases = {
        {{"--script", "a.txt"}, [](auto& o) { return o.script == "a.txt" && o.seconds == 0; }},
        {{"--script=a.txt", "--seconds=2.5"},
         [](auto& o) { return o.script == "a.txt" && o.seconds == 2.5; }},
        {{"--seconds", "0"}, [](auto& o) { return o.seconds == 0; }},
        {{"--fps=30"}, [](auto& o) { return o.fps == 30; }},
        {{"--data-dir", "/tmp/d"}, [](auto& o) { return o.dataDir == "/tmp/d"; }},
        {{"--sandbox=s.json"}, [](auto& o) { return o.sandbox == "s.json"; }},
        {{"--screen", "720x1280"},
         [](auto& o) {
             // No safe area is given here, so it has to take the new screen's size rather than
             // stay at the default 1080x1920.
             return o.screen.width == 720 && o.screen.height == 1280 && o.safeArea.width == 720 &&
                    o.safeArea.height == 1280;
         }},
        {{"--safe-area=0,80,1080,1760"},
         [](auto& o) {
             // The offset counts towards the fit: 80 + 1760 = 1840, which is within the default
             // height of 1920.
             return o.safeArea.x == 0 && o.safeArea.y == 80 && o.safeArea.width == 1080 &&
                    o.safeArea.height == 1760;
         }},
        {{"--seed", "42"}, [](auto& o) { return o.seed == 42u; }},
        {{"--clock=2024-05-01T09:30:00"},
         [](auto& o) { return o.clock == engine::Calendar::ParseLocal("2024-05-01 09:30"); }},
        {{"--dump", "d.json", "--screenshot=s.png"},
         [](auto& o) { return o.dump == "d.json" && o.screenshot == "s.png"; }},
        {{"--fps", "30", "--fps", "24"}, [](auto& o) { return o.fps == 24; }},  // last one counts
        {{"--help"}, [](auto& o) { return o.help; }},
        {{"--version"}, [](auto& o) { return o.version; }},
    };
    // Every row is run with --headless in front, since some of these options, such as --script,
    // are refused without it.
    for (const auto& [args, check] : cases) {
        std::vector<const char*> argv = {"--headless"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::string error;
        const auto o = ParseArgs(argv, error);
        ASSERT_TRUE(o) << args.front() << ": " << error;
        EXPECT_TRUE(check(*o)) << args.front();
    }
}

TEST(CommandLineTest, BadArgumentsGiveOneClearLine) {
    // The messages are compared in full, so wording and quoting are part of what is tested. In the
    // row that does not fit the screen, each number is valid alone, but 100 + 1920 = 2020 passes
    // the bottom edge at 1920.
    const std::vector<std::pair<std::vector<const char*>, const char*>> cases = {
        {{"--frobnicate"}, "teavora: unknown option '--frobnicate' (see --help)"},
        {{"-h"}, "teavora: unexpected argument '-h' (see --help)"},
        {{"script.txt"}, "teavora: unexpected argument 'script.txt' (see --help)"},
        {{"--script"}, "teavora: --script needs a value"},
        {{"--dump="}, "teavora: --dump needs a value"},
        {{"--headless=yes"}, "teavora: --headless takes no value"},
        {{"--fps", "0"}, "teavora: --fps must be at least 1, not 0"},
        {{"--fps=-5"}, "teavora: --fps must be at least 1, not -5"},
        {{"--fps", "sixty"}, "teavora: --fps: 'sixty' is not a whole number"},
        {{"--fps", "29.97"}, "teavora: --fps: '29.97' is not a whole number"},
        {{"--seconds", "-1"}, "teavora: --seconds: '-1' is not a number of seconds"},
        {{"--seconds", "inf"}, "teavora: --seconds: 'inf' is not a number of seconds"},
        {{"--screen", "1080"}, "teavora: --screen: '1080' is not WxH (e.g. 1080x1920)"},
        {{"--screen", "1080x0"}, "teavora: --screen: '1080x0' is not a valid size"},
        {{"--screen", "axb"}, "teavora: --screen: 'axb' is not a valid size"},
        {{"--screen", "10x20x30"}, "teavora: --screen: '10x20x30' is not WxH (e.g. 1080x1920)"},
        {{"--safe-area", "0,0,10"}, "teavora: --safe-area: '0,0,10' is not X,Y,W,H in pixels"},
        {{"--safe-area", "0,-1,10,10"},
         "teavora: --safe-area: '0,-1,10,10' is not X,Y,W,H in pixels"},
        {{"--safe-area", "0,0,0,10"}, "teavora: --safe-area: '0,0,0,10' has no width or no height"},
        {{"--safe-area", "0,100,1080,1920"},
         "teavora: --safe-area: 0,100,1080,1920 does not fit the 1080x1920 screen"},
        {{"--seed", "-3"}, "teavora: --seed: '-3' is not a whole number"},
        {{"--clock", "yesterday"},
         "teavora: --clock: 'yesterday' is not a local date-time (YYYY-MM-DDTHH:MM[:SS])"},
    };
    for (const auto& [args, message] : cases) {
        std::vector<const char*> argv = {"--headless"};
        argv.insert(argv.end(), args.begin(), args.end());
        // A fresh string for each row keeps a message left by the previous one from satisfying the
        // comparison.
        std::string error;
        EXPECT_FALSE(ParseArgs(argv, error)) << args.front();
        EXPECT_EQ(error, message);
    }
}

TEST(CommandLineTest, HeadlessOnlyOptionsNeedHeadless) {
    std::string error;
    // The value itself is well formed; the missing --headless is the sole reason for the refusal.
    EXPECT_FALSE(ParseArgs({"--script", "a.txt"}, error));
    EXPECT_EQ(error, "teavora: --script only applies with --headless");
    // The window takes the options it has a use for.
    EXPECT_TRUE(ParseArgs({"--screen=720x1280", "--seed=1", "--data-dir=/tmp/x"}, error)) << error;
}

TEST(CommandLineTest, OutputPathsAreCheckedBeforeAnythingRuns) {
    std::string error;
    // Parsing succeeds even though the directory is missing, which shows that the file system is
    // consulted in the later check.
    auto o = ParseArgs({"--headless", "--dump", "/nonexistent-teavora-dir/state.json"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(CommandLine::CheckOutputPaths(*o),
              "teavora: --dump: cannot write /nonexistent-teavora-dir/state.json: directory "
              "/nonexistent-teavora-dir does not exist");

    // The temporary directory exists, so this path fails for being a directory and not for a
    // missing parent.
    const std::string dir = ::testing::TempDir();
    o = ParseArgs({"--headless", "--screenshot", dir.c_str()}, error);
    ASSERT_TRUE(o) << error;
    const auto isDir = CommandLine::CheckOutputPaths(*o);
    // Stops the test before the optional is dereferenced on the next line.
    ASSERT_TRUE(isDir);
    EXPECT_NE(isDir->find("is a directory"), std::string::npos) << *isDir;

    const std::string file = dir + "/teavora_state.json";
    // The second path is a bare file name without a directory part, and it must pass as well.
    o = ParseArgs({"--headless", "--dump", file.c_str(), "--screenshot=shot.png"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(CommandLine::CheckOutputPaths(*o), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(file));  // checking creates nothing
}

TEST(CommandLineTest, HelpNamesEveryOption) {
    const std::string help = CommandLine::HelpText();
    for (const char* option :
         {"--headless", "--script FILE", "--seconds S", "--fps N", "--data-dir DIR",
          "--sandbox FILE", "--screen WxH", "--safe-area X,Y,W,H", "--seed N", "--clock DATETIME",
          "--dump FILE", "--screenshot FILE", "--help", "--version"}) {
        // The placeholder is part of the search text, so help that names --fps but not its N would
        // fail.
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // With a start position of 0, rfind can match nowhere but at the beginning, so 0 means the
    // text starts with this prefix and anything else gives npos.
    EXPECT_EQ(CommandLine::VersionText().rfind("teavora ", 0), 0u);
}

}  // namespace
}  // namespace teavora::app
