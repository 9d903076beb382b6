/*
 * Plays the game headless or in a window and checks what comes out: the PNG a headless run writes,
 * and the exit status and printed text of a window run. Each test keeps its data in its own
 * TempDir. Pictures are read back through PngFile; window runs either call DesktopRun in this
 * process under SDL's dummy drivers or start a child that must fail for want of a display. SDL
 * picks its driver from environment variables shared by the whole test process, so the tests that
 * change them also clear or restore them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/DesktopRun.h"
#include "platform/desktop/PngFile.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

using teavora::desktop::PngFile;
using teavora::test::RunGame;
using teavora::test::TempDir;

namespace {

std::size_t DistinctColours(const teavora::desktop::Image& img) {
    // The set keeps one copy of each value, so a picture filled with a single value counts 1 and
    // an empty one 0.
    std::set<std::uint32_t> seen(img.rgba.begin(), img.rgba.end());
    return seen.size();
}

TEST(Screenshot, HeadlessRunWritesAPictureOfTheGameAtTheScreenSize) {
    TempDir dir;
    const auto shot = dir / "out.png";
    const auto run = RunGame("--headless --seconds 1 --screen 270x480 --data-dir " +
                             (dir / "data").string() + " --screenshot " + shot.string());
    // A failed run stops the test here with the game's own output, before a missing picture can
    // hide the cause.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    auto img = PngFile::Read(shot, error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 270);
    EXPECT_EQ(img->height, 480);
    EXPECT_GT(DistinctColours(*img), 8u);  // a picture, not a blank frame
}

TEST(Screenshot, ScriptCommandWritesOneMidRun) {
    TempDir dir;
    {
        // The inner block closes the stream, so the whole script is on disk before the game reads
        // it.
        std::ofstream script(dir / "s.scenario");
        script << "wait 0.5\nscreenshot " << (dir / "mid.png").string() << "\nwait 0.5\n";
    }
    const auto run = RunGame("--headless --screen 180x320 --data-dir " + (dir / "data").string() +
                             " --script " + (dir / "s.scenario").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    auto img = PngFile::Read(dir / "mid.png", error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 180);
}

// A window run in this process on SDL's dummy video and audio drivers, with its data in `dir`;
// the drivers are unset again however the test ends.
class DummyWindow {
  public:
    explicit DummyWindow(const TempDir& dir) {
        // SDL reads these when it starts, so they must be in place before Run; the 1 overrides a
        // value already set.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.dataDir = dir.path();
    }
    ~DummyWindow() {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    // A copy's destructor would unset the drivers while the original still relies on them.
    DummyWindow(const DummyWindow&) = delete;
    DummyWindow& operator=(const DummyWindow&) = delete;

    int Run(int frames) const { return teavora::app::DesktopRun::Run(options, frames); }

    teavora::app::Options options;
};

TEST(DesktopWindow, RunsAFewFramesUnderTheDummyDisplayAndStops) {
    TempDir dir;
    DummyWindow window(dir);
    EXPECT_EQ(window.Run(5), 0);
}

TEST(DesktopWindow, OpensAtTheAskedScreenAndNamesItsDataDirectoryAndLog) {
    TempDir dir;
    DummyWindow window(dir);
    window.options.screen = {1080, 1920};
    // The safe area leaves out 80 of the 1920 rows, yet the printed window size must still be the
    // full screen.
    window.options.safeArea = {0, 0, 1080, 1840};
    // Capturing works because the game runs in this process; the check on Run is an EXPECT, so a
    // failure still reaches the call that ends the capture.
    testing::internal::CaptureStdout();
    EXPECT_EQ(window.Run(2), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("1080x1920 window"), std::string::npos) << out;
    EXPECT_NE(out.find("data dir " + dir.path().string()), std::string::npos) << out;
    EXPECT_NE(out.find((dir / "teavora.log").string()), std::string::npos) << out;
}

// Without any display SDL would quietly run on a driver that shows nothing.
TEST(DesktopWindow, NoDisplayAtAllStopsAtOncePointingToHeadless) {
    TempDir dir;
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // The value is copied into a string because unsetenv may invalidate the pointer getenv
        // returned.
        if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
        unsetenv(name);
    }
    const auto run = RunGame("--data-dir " + dir.path().string());
    // Only variables that were set come back; the others stay unset as before.
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("no display available"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    // No window was ever up: nothing claims one is.
    EXPECT_EQ(run.output.find("playing in a"), std::string::npos) << run.output;
}

TEST(DesktopWindow, NoDisplayIsAClearErrorWithStatus2) {
    TempDir dir;
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);  // the child inherits it
    const auto run = RunGame("--data-dir " + dir.path().string());
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("no display available"), std::string::npos) << run.output;
}

}  // namespace
