#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/Calendar.h"

namespace teavora::app {

struct ScreenSize {
    int width = 1080;
    int height = 1920;
};

struct SafeArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the command line asked for, with every default filled in.
struct Options {
    static constexpr int kDefaultFps = 60;
    // The window's screen when none is given: the design screen at half size, quick to draw.
    static constexpr ScreenSize kWindowScreen{540, 960};
    static constexpr double kDefaultSecondsWithoutScript = 10;

    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> script;
    double seconds = kDefaultSecondsWithoutScript;  // after the script; 0 when a script is given
    int fps = kDefaultFps;
    std::optional<std::filesystem::path> dataDir;        // nullopt: the run picks its own
    std::optional<std::filesystem::path> sandbox;        // nullopt: the shipped default
    std::optional<std::filesystem::path> buildSettings;  // laid over the shipped ones
    ScreenSize screen;  // headless default 1080x1920, the window's kWindowScreen
    SafeArea safeArea;  // pixels from the bottom-left corner; the whole screen unless given
    std::optional<std::uint64_t> seed;
    std::optional<engine::Calendar::TimePoint> clock;  // nullopt: the machine's clock now
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> screenshot;
    bool stats = false;  // print the frames' wall-clock time percentiles at the end
};

// Reads the command line. Every option takes `--opt value` or `--opt=value`; when an option is
// given twice the last one counts. Options that only a headless run uses (--script, --seconds,
// --fps, --dump, --screenshot, --stats) are refused without --headless rather than silently
// ignored.
class CommandLine {
  public:
    static constexpr int kBadArgument = 2;  // the exit status for any error reported here

    // Parses argv (argv[0] is the program). On an error returns nullopt and sets `error` to one
    // line, "teavora: what is wrong"; the caller prints it and exits with kBadArgument.
    static std::optional<Options> Parse(int argc, const char* const* argv, std::string& error);

    // Checks that the --dump and --screenshot files can be written, before anything runs (and
    // before the data directory is touched). Nullopt when they can, else the one-line error.
    static std::optional<std::string> CheckOutputPaths(const Options& options);

    static std::string HelpText();
    static std::string VersionText();
};

}  // namespace teavora::app
