/*
 * Turns the program's arguments into an Options value, and holds the help and version texts. Parse
 * walks the arguments once and converts values as it meets them; what depends on several options
 * together, such as the screen size and the safe area, is settled after the last one, so their
 * order on the line does not matter. The helpers refuse bad text by throwing BadArgument, which
 * Parse catches itself and turns into its one-line error. CheckOutputPaths works on the finished
 * Options, so it belongs after a successful Parse.
 */
#include "app/CommandLine.h"

#include <limits>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/desktop/headless/NumberText.h"
#include "platform/desktop/headless/OutputPath.h"

namespace teavora::app {
namespace {

using headless::NumberText;

constexpr std::string_view kProgram = "teavora";
constexpr std::string_view kPrefix = "--";
constexpr char kSizeSeparator = 'x';
constexpr char kListSeparator = ',';
constexpr std::size_t kSafeAreaParts = 4;

// Carries the message without the program name, which Parse puts in front where it catches this.
// It does not derive from std::exception, so a handler for that type would miss it.
struct BadArgument {
    std::string what;
};

// Keeps empty pieces, so the caller's count shows a missing or extra separator: "1,,2" gives three
// pieces, the middle one empty.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        // The last piece has no separator after it; npos as the length takes the rest of the text.
        parts.push_back(text.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Converts one half of a size. The message quotes the whole argument, so "0x1920" is reported in
// full and not as a bare 0. The upper bound is tested before the cast, so a number too big for an
// int is refused and not cut down.
int Positive(const std::string& text, const std::string& option, const std::string& whole) {
    const auto n = NumberText::Whole(text);
    if (!n || *n <= 0 || *n > std::numeric_limits<int>::max()) {
        throw BadArgument{option + ": " + whole + " is not a valid size"};
    }
    return static_cast<int>(*n);
}

// "1080x1920" gives {1080, 1920}. "1080" makes one part and "1x2x3" makes three, so both are
// refused here; the separator is a lower-case x only.
ScreenSize ParseScreen(const std::string& text) {
    const auto parts = Split(text, kSizeSeparator);
    if (parts.size() != 2)
        throw BadArgument{"--screen: '" + text + "' is not WxH (e.g. 1080x1920)"};
    const std::string quoted = "'" + text + "'";
    return {Positive(parts[0], "--screen", quoted), Positive(parts[1], "--screen", quoted)};
}

// Needs exactly four whole numbers. The corner may be 0 but the width and height may not:
// "0,80,1080,0" passes the loop and fails the last test. Whether the area fits the screen is left
// to Parse, which knows the final screen.
SafeArea ParseSafeArea(const std::string& text) {
    const auto parts = Split(text, kListSeparator);
    const std::string bad = "--safe-area: '" + text + "' is not X,Y,W,H in pixels";
    if (parts.size() != kSafeAreaParts) throw BadArgument{bad};
    int values[kSafeAreaParts] = {};
    for (std::size_t i = 0; i < kSafeAreaParts; ++i) {
        const auto n = NumberText::Whole(parts[i]);
        if (!n || *n < 0 || *n > std::numeric_limits<int>::max()) throw BadArgument{bad};
        values[i] = static_cast<int>(*n);
    }
    if (values[2] == 0 || values[3] == 0) {
        throw BadArgument{"--safe-area: '" + text + "' has no width or no height"};
    }
    return {values[0], values[1], values[2], values[3]};
}

}  // namespace

std::optional<Options> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    Options options;
    bool secondsGiven = false;
    bool safeAreaGiven = false;
    bool screenGiven = false;
    // Names of the headless-only options in the order given. They are judged after the loop,
    // because --headless may come later on the line.
    std::vector<std::string> headlessOnly;

    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            // rfind with position 0 can match only at the start, so this is a prefix test. A bare
            // word, a single-dash option such as -h and a lone "--" are all refused.
            if (arg.rfind(kPrefix, 0) != 0 || arg == kPrefix) {
                throw BadArgument{"unexpected argument '" + arg + "' (see --help)"};
            }
            // Only the first '=' splits: "--dump=a=b" gives the name --dump and the value "a=b".
            // With no '=', equals is npos and substr returns the whole argument.
            const std::size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            std::optional<std::string> inlineValue;
            // The optional keeps "--stats" apart from "--stats=", whose empty value is still a
            // value and is refused by flag.
            if (equals != std::string::npos) inlineValue = arg.substr(equals + 1);

            auto flag = [&](bool& target) {
                if (inlineValue) throw BadArgument{name + " takes no value"};
                target = true;
            };
            // The option's value: after '=' or the next argument.
            auto value = [&]() -> std::string {
                if (inlineValue) {
                    if (inlineValue->empty()) throw BadArgument{name + " needs a value"};
                    return *inlineValue;
                }
                if (i + 1 >= argc) throw BadArgument{name + " needs a value"};
                // Moves the loop's own index on, so the value is not read again as an option. A
                // second call for the same option would take yet another argument, which is why
                // the branches below keep the text in v.
                return argv[++i];
            };
            auto path = [&]() { return std::filesystem::path(value()); };

            if (name == "--headless") {
                flag(options.headless);
            } else if (name == "--help") {
                flag(options.help);
            } else if (name == "--version") {
                flag(options.version);
            } else if (name == "--script") {
                options.script = path();
                headlessOnly.push_back(name);
            } else if (name == "--seconds") {
                const std::string v = value();
                const auto s = NumberText::Decimal(v);
                if (!s || *s < 0) {
                    throw BadArgument{"--seconds: '" + v + "' is not a number of seconds"};
                }
                options.seconds = *s;
                secondsGiven = true;
                headlessOnly.push_back(name);
            } else if (name == "--fps") {
                const std::string v = value();
                const auto n = NumberText::Whole(v);
                if (!n) throw BadArgument{"--fps: '" + v + "' is not a whole number"};
                if (*n <= 0 || *n > std::numeric_limits<int>::max()) {
                    throw BadArgument{"--fps must be at least 1, not " + v};
                }
                options.fps = static_cast<int>(*n);
                headlessOnly.push_back(name);
            } else if (name == "--data-dir") {
                options.dataDir = path();
            } else if (name == "--sandbox") {
                options.sandbox = path();
            } else if (name == "--build-settings") {
                options.buildSettings = path();
            } else if (name == "--screen") {
                options.screen = ParseScreen(value());
                screenGiven = true;
            } else if (name == "--safe-area") {
                options.safeArea = ParseSafeArea(value());
                safeAreaGiven = true;
            } else if (name == "--seed") {
                const std::string v = value();
                const auto n = NumberText::Whole(v);
                // The sign is tested before the cast, which would turn -1 into a huge seed.
                if (!n || *n < 0) throw BadArgument{"--seed: '" + v + "' is not a whole number"};
                options.seed = static_cast<std::uint64_t>(*n);
            } else if (name == "--clock") {
                const std::string v = value();
                options.clock = engine::Calendar::ParseLocal(v);
                if (!options.clock) {
                    throw BadArgument{"--clock: '" + v + "' " + engine::Calendar::ParseError(v)};
                }
            } else if (name == "--dump") {
                options.dump = path();
                headlessOnly.push_back(name);
            } else if (name == "--screenshot") {
                options.screenshot = path();
                headlessOnly.push_back(name);
            } else if (name == "--stats") {
                flag(options.stats);
                headlessOnly.push_back(name);
            } else {
                throw BadArgument{"unknown option '" + name + "' (see --help)"};
            }
        }

        // Leaves before the checks across options, so "--help --stats" works without --headless.
        // The defaults below are then not filled in, and a bad option anywhere on the line has
        // already been reported.
        if (options.help || options.version) return options;
        // Names the first one given: "--stats --dump f" without --headless complains about
        // --stats.
        if (!options.headless && !headlessOnly.empty()) {
            throw BadArgument{headlessOnly.front() + " only applies with --headless"};
        }
        // The member starts at the 10 seconds meant for a run with no script, so only the script
        // case changes it, and an explicit --seconds wins either way.
        if (!secondsGiven && options.script) options.seconds = 0;
        // Must come before the safe area, which is filled from, or tested against, the final
        // screen.
        if (!options.headless && !screenGiven) options.screen = Options::kWindowScreen;
        // The sums use long long because x and width may each be near the int limit and would
        // overflow when added as int. On a 1080x2400 screen 0,80,1080,2320 just fits, as 80 + 2320
        // = 2400, while a y of 81 is refused.
        if (!safeAreaGiven) {
            options.safeArea = {0, 0, options.screen.width, options.screen.height};
        } else if (static_cast<long long>(options.safeArea.x) + options.safeArea.width >
                       options.screen.width ||
                   static_cast<long long>(options.safeArea.y) + options.safeArea.height >
                       options.screen.height) {
            throw BadArgument{fmt::format("--safe-area: {},{},{},{} does not fit the {}x{} screen",
                                          options.safeArea.x, options.safeArea.y,
                                          options.safeArea.width, options.safeArea.height,
                                          options.screen.width, options.screen.height)};
        }
    } catch (const BadArgument& e) {
        error = std::string(kProgram) + ": " + e.what;
        return std::nullopt;
    }
    return options;
}

std::optional<std::string> CommandLine::CheckOutputPaths(const Options& options) {
    // Pointers to the optionals spare a copy of the paths. The first file that cannot be written
    // ends the check, with --dump tested before --screenshot.
    const std::pair<const char*, const std::optional<std::filesystem::path>*> outputs[] = {
        {"--dump", &options.dump}, {"--screenshot", &options.screenshot}};
    for (const auto& [name, file] : outputs) {
        if (!*file) continue;
        if (auto why = headless::OutputPath::CheckWritable(**file)) {
            return fmt::format("{}: {}: cannot write {}: {}", kProgram, name, (*file)->string(),
                               *why);
        }
    }
    return std::nullopt;
}

// The defaults in this text are typed by hand: 10 seconds, 60 frames, 1080x1920 and 540x960 repeat
// the values in Options and ScreenSize, and status 2 repeats kBadArgument, so a change there needs
// one here.
std::string CommandLine::HelpText() {
    return R"(Teavora, a bubble-tea drinking game.

Usage:
  teavora [options]              play in a window
  teavora --headless [options]   play with no window, driven by a scenario script;
                                 prints a one-line summary
  teavora --help | --version

Options (--opt value or --opt=value):
  --headless            run with no window
  --script FILE         the scenario to play (headless)
  --seconds S           simulated seconds to run after the script
                        (default 10 with no script, else 0) (headless)
  --fps N               simulated frames per second (default 60) (headless)
  --data-dir DIR        data directory (headless default: a new temporary one)
  --sandbox FILE        the simulated services' behaviour (JSON)
  --build-settings FILE laid over assets/build_settings.json key by key (objects
                        merged), e.g. {"switches": {"admob": false, "ironsource": true}}
  --screen WxH          screen size in pixels (default 1080x1920; the window:
                        540x960); a window too big for the desktop is shown
                        scaled down, the game keeps the size
  --safe-area X,Y,W,H   the safe area in pixels from the bottom-left corner
                        (default: the whole screen); a notch band of 80 px at
                        the top of 1080x2400: 0,0,1080,2320
  --seed N              random seed
  --clock DATETIME      the calendar's start, local time YYYY-MM-DDTHH:MM[:SS]
                        (default: now)
  --dump FILE           write the state dump (JSON) at the end (headless)
  --screenshot FILE     write a PNG of the last frame (headless)
  --stats               print the frames' wall-clock time percentiles (headless)
  --help                show this text
  --version             show the version

Exit status: 0 when the run ended and every expect held; 1 when an expect, until
or other script line failed; 2 for a bad argument or a script syntax error.
)";
}

std::string CommandLine::VersionText() {
    return std::string(kProgram) + " " + TEAVORA_VERSION;
}

}  // namespace teavora::app
