#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/desktop/headless/ScenarioTarget.h"
#include "platform/engine/Calendar.h"
#include "platform/engine/Vector.h"

namespace teavora::headless {

// A scenario condition, as `until` and `expect` test it.
struct Condition {
    enum class Kind { Mode, Shown, Hidden, Event, Setting, Ad, NoAd };
    Kind kind = Kind::Ad;
    std::string name;    // object, event or setting key; for Mode the mode's enum name
    int mode = 0;        // Mode: the mode's number
    SettingValue value;  // Setting: the expected value
    bool loose = false;  // Setting: an unquoted integer, which also matches its text
    std::string text;    // the condition as written, for messages
};

// The commands of a scenario, one type each.
namespace command {
struct Wait {
    double seconds = 0;
};
struct Frames {
    std::int64_t count = 0;
};
struct Tap {
    std::string target;
};
struct Press {
    std::optional<engine::Vector2> position;
};  // nullopt: the screen's centre
struct Release {};
struct Accel {
    engine::Vector3 g;
};
struct Shake {
    std::int64_t count = 1;
};
struct Net {
    bool on = true;
};
struct Clock {
    engine::Calendar::TimePoint time;
};
struct Pause {};
struct Resume {};
struct AdClose {};
struct AdReward {};
struct Consent {
    bool accept = true;
};
struct Until {
    Condition condition;
    double maxSeconds = 30;
};
struct Expect {
    Condition condition;
};
struct Dump {
    std::string file;
};
struct Screenshot {
    std::string file;
};
}  // namespace command

using CommandBody =
    std::variant<command::Wait, command::Frames, command::Tap, command::Press, command::Release,
                 command::Accel, command::Shake, command::Net, command::Clock, command::Pause,
                 command::Resume, command::AdClose, command::AdReward, command::Consent,
                 command::Until, command::Expect, command::Dump, command::Screenshot>;

struct ScriptCommand {
    int line = 0;  // 1-based line of the script file
    CommandBody body;
};

// A parsed scenario: its file name (as given, for messages) and its commands in order.
struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

}  // namespace teavora::headless
