#pragma once
#include "app/CommandLine.h"

namespace teavora::app {

// A whole headless run from its options: checks every input before anything runs, sets up the
// data directory and the game, plays the script and prints the one-line summary. Returns the
// exit status (0 ok, 1 a failed line, 2 bad input).
class HeadlessRun {
  public:
    static int Run(const Options& options);
};

}  // namespace teavora::app
