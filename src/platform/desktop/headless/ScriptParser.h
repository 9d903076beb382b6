#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/headless/ScenarioModes.h"
#include "platform/desktop/headless/Script.h"

namespace teavora::headless {

// Reads a scenario script, whole, before anything runs.
//
// The scenario language: one command per line; `#` starts a comment (outside quotes); blank
// lines are ignored; words are separated by spaces and a word may be "quoted" to hold spaces.
//
//   wait S                  run S simulated seconds (S*fps frames, rounded to nearest; 0 allowed)
//   frames N                run N frames
//   tap TARGET              click the control TARGET (e.g. MainMenu.btnDIY, saved[0].delete),
//                           then run one frame
//   press [X Y]             the primary pointer goes down at X Y pixels (default: the centre)
//   release                 the primary pointer goes up
//   accel X Y Z             the accelerometer reads (X, Y, Z) g from now on (start: 0 -1 0)
//   shake [N]               N shakes (default 1): one frame at +3 g on x, then 0.3 s held
//   net on | net off        network reachability
//   clock DATETIME          the calendar jumps to a local date-time (YYYY-MM-DD[T ]HH:MM[:SS])
//   pause | resume          the app goes to the background / comes back
//   ad close | ad reward    the full-screen ad on screen closes / grants its reward and closes
//   consent accept | reject the player answers the consent form on screen
//   until COND [max S]      run frames until COND holds; fail after S seconds (default 30)
//   expect COND             fail unless COND holds now
//   dump FILE               write the state dump (JSON)
//   screenshot FILE         write a PNG of the current frame
//
// COND is one of: `mode NAME` (enum name or number), `shown NAME`, `hidden NAME`, `event NAME`
// (an analytics event of that name was sent), `setting KEY = VALUE` (an int, or a string with
// or without quotes; an unquoted integer also matches the same digits stored as a string),
// `ad` (a full-screen ad is on screen), `noad`.
//
// Mode names are checked against the game's modes while parsing, so a misspelt mode is a syntax
// error like any other: the message is "FILE:LINE: what is wrong".
class ScriptParser {
  public:
    static constexpr double kDefaultUntilSeconds = 30;

    explicit ScriptParser(const ScenarioModes& modes) : modes_(modes) {}

    // Parses `text`, naming `file` in messages. On a syntax error returns nullopt and sets
    // `error` to "FILE:LINE: what is wrong".
    std::optional<Script> Parse(std::string_view text, const std::string& file,
                                std::string& error) const;
    // Reads and parses a script file; an unreadable file is an error like a syntax error.
    std::optional<Script> ParseFile(const std::filesystem::path& path, std::string& error) const;

  private:
    const ScenarioModes& modes_;
};

}  // namespace teavora::headless
