#pragma once
#include <filesystem>
#include <optional>

#include "app/CommandLine.h"

namespace teavora::app {

// `teavora` with no --headless: the game in a real window at 60 fps on the real clock, with
// sound, the mouse as the finger and the keyboard as the phone's tilt (arrows tilt, space
// shakes, R stands the phone upright, H shows or hides the key hint). Closing the window ends
// the run. Returns the exit status: 0, 2 when there is no display or the game cannot start, 3
// when an error escaped the frame loop's guards (reported on stderr, never a bare terminate).
class DesktopRun {
  public:
    static constexpr int kStopped = 3;
    static constexpr int kFps = 60;

    // frameLimit > 0 ends the run after that many frames (tests and smoke checks).
    static int Run(const Options& options, int frameLimit = 0);

  private:
    static int RunWindow(const Options& options, int frameLimit);
};

}  // namespace teavora::app
