/*
 * Plays a parsed script against a game target, one command after another, and reports the outcome
 * as an exit code, a message and the frames run. Run hands each command to Step, which drives the
 * target and returns a failure text or nothing. Game time passes only through Frame, so commands
 * that run no frames take effect within the same moment of game time. Until and expect both judge
 * their conditions through Holds. The first failure ends the script, but the final dump and
 * screenshot are still attempted.
 */
#include "platform/desktop/headless/ScenarioRunner.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "platform/desktop/headless/OutputPath.h"

namespace teavora::headless {
namespace {

constexpr int kDumpIndent = 2;

// Text is quoted and numbers are not, so a failure message shows whether 3 or "3" was stored.
std::string ValueText(const SettingValue& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    return "\"" + std::get<std::string>(v) + "\"";
}

// With loose set, the condition value 3 matches both the number 3 and the text "3", but not "03".
// Loose may only be set on an integer value, since std::get<int> throws on text.
bool SettingMatches(const Condition& c, const SettingValue& actual) {
    if (actual == c.value) return true;
    // An unquoted integer also matches its digits stored as text.
    const std::string* text = std::get_if<std::string>(&actual);
    return c.loose && text && *text == std::to_string(std::get<int>(c.value));
}

}  // namespace

// Runs one command; returns its failure (without the FILE:LINE prefix) or nullopt.
struct ScenarioRunner::Step {
    // A reference, because the frame count and the held acceleration must outlast the Step made
    // for each command.
    ScenarioRunner& r;
    using Failure = std::optional<std::string>;

    Failure operator()(const command::Wait& c) const {
        r.Frames(FramesFor(c.seconds, r.options_.fps));
        return std::nullopt;
    }
    Failure operator()(const command::Frames& c) const {
        r.Frames(c.count);
        return std::nullopt;
    }
    Failure operator()(const command::Tap& c) const {
        const char* why = nullptr;
        switch (r.target_.Tap(c.target)) {
            case TapResult::Ok:
                break;
            case TapResult::Missing:
                why = "no such control";
                break;
            case TapResult::Hidden:
                why = "the control is hidden";
                break;
            case TapResult::NotInteractable:
                why = "the control is not interactable";
                break;
        }
        if (why) return "tap " + c.target + " failed: " + why;
        // One frame runs after a successful tap, so the next command meets the game a frame later.
        // A failed tap runs none.
        r.Frame();
        return std::nullopt;
    }
    Failure operator()(const command::Press& c) const {
        // Without a position the press lands in the middle of the screen. No frame runs here, so
        // how long the press lasts is set by the commands before the release.
        r.target_.Press(c.position ? *c.position : r.target_.screenSize() * 0.5f);
        return std::nullopt;
    }
    Failure operator()(const command::Release&) const {
        r.target_.Release();
        return std::nullopt;
    }
    Failure operator()(const command::Accel& c) const {
        // Remembered so that a later shake adds to this acceleration and returns to it.
        r.heldG_ = c.g;
        r.target_.SetAcceleration(c.g);
        return std::nullopt;
    }
    Failure operator()(const command::Shake& c) const {
        // Each shake is one frame with the extra pull along x, then the settling frames at the
        // held acceleration. With 6 settling frames, 3 shakes take 3 * (1 + 6) = 21 frames.
        const std::int64_t settle = FramesFor(kShakeSettleSeconds, r.options_.fps);
        for (std::int64_t i = 0; i < c.count; ++i) {
            r.target_.SetAcceleration(r.heldG_ + engine::Vector3{kShakeExtraG, 0, 0});
            r.Frame();
            r.target_.SetAcceleration(r.heldG_);
            r.Frames(settle);
        }
        return std::nullopt;
    }
    Failure operator()(const command::Net& c) const {
        r.target_.SetNetwork(c.on);
        return std::nullopt;
    }
    Failure operator()(const command::Clock& c) const {
        r.target_.SetClock(c.time);
        return std::nullopt;
    }
    Failure operator()(const command::Pause&) const {
        r.target_.Pause();
        return std::nullopt;
    }
    Failure operator()(const command::Resume&) const {
        r.target_.Resume();
        return std::nullopt;
    }
    Failure operator()(const command::AdClose&) const {
        if (!r.target_.AdClose()) return "ad close failed: no full-screen ad on screen";
        return std::nullopt;
    }
    Failure operator()(const command::AdReward&) const {
        if (!r.target_.AdReward()) return "ad reward failed: no full-screen ad on screen";
        return std::nullopt;
    }
    Failure operator()(const command::Consent& c) const {
        if (!r.target_.ConsentAnswer(c.accept)) {
            return std::string("consent ") + (c.accept ? "accept" : "reject") +
                   " failed: no consent form on screen";
        }
        return std::nullopt;
    }
    Failure operator()(const command::Until& c) const {
        // The condition is tested before the first frame and after each one. A limit of 2 s at 30
        // fps gives at most 60 frames and 61 tests, and a limit of 0 tests once without running a
        // frame.
        const std::int64_t limit = FramesFor(c.maxSeconds, r.options_.fps);
        for (std::int64_t run = 0;; ++run) {
            // What was seen is written out only for the message of a failure.
            std::string seen;
            bool broken = false;
            if (r.Holds(c.condition, run == limit ? &seen : nullptr, broken)) return std::nullopt;
            // A broken condition ends the wait at once instead of using up the time. It is
            // evaluated again because seen was probably not asked for the first time; no frame has
            // run in between.
            if (broken) {
                r.Holds(c.condition, &seen, broken);
                return "until failed: " + c.condition.text + " (" + seen + ")";
            }
            if (run == limit) {
                return fmt::format("until timed out after {:.2f} s: {} ({})", c.maxSeconds,
                                   c.condition.text, seen);
            }
            r.Frame();
        }
    }
    // Tests once, at the current frame. Broken needs no branch of its own, since Holds has already
    // put the reason in seen.
    Failure operator()(const command::Expect& c) const {
        std::string seen;
        bool broken = false;
        if (r.Holds(c.condition, &seen, broken)) return std::nullopt;
        return "expect failed: " + c.condition.text + " (" + seen + ")";
    }
    Failure operator()(const command::Dump& c) const { return r.WriteDump(c.file); }
    Failure operator()(const command::Screenshot& c) const { return r.WriteScreenshot(c.file); }
};

// The frame rate must be above zero, as it divides here and in Run. Members are initialised in
// declaration order, so options_ has to be declared before dt_.
ScenarioRunner::ScenarioRunner(ScenarioTarget& target, RunOptions options)
    : target_(target), options_(std::move(options)), dt_(1.0f / static_cast<float>(options_.fps)) {}

std::int64_t ScenarioRunner::FramesFor(double seconds, int fps) {
    // Written as a negation so that NaN also gives 0 frames. Otherwise the nearest count is taken:
    // 0.25 s at 30 fps is 7.5, so 8 frames, while 0.01 s is 0.3, so none.
    if (!(seconds > 0) || fps <= 0) return 0;
    return std::llround(seconds * fps);
}

void ScenarioRunner::Frame() {
    // The step is fixed and does not follow the wall clock. The count goes up only once the frame
    // has returned, so a frame that throws is not counted.
    target_.RunFrame(dt_);
    ++frames_;
}

void ScenarioRunner::Frames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) Frame();
}

RunResult ScenarioRunner::Run(const Script& script) {
    RunResult result;
    // Kept outside the try block so that the handler can still name the command that was running
    // when the exception came.
    std::string where = script.file + ":";
    try {
        for (const ScriptCommand& command : script.commands) {
            where = script.file + ":" + std::to_string(command.line) + ":";
            if (auto failure = std::visit(Step{*this}, command.body)) {
                result.exitCode = RunResult::kFailed;
                result.failure = where + " " + *failure;
                break;
            }
        }
        where = "after the script:";
        // The extra run time from the options is added only after a script that passed.
        if (result.exitCode == RunResult::kOk) Frames(FramesFor(options_.seconds, options_.fps));
    } catch (const std::exception& e) {
        result.exitCode = RunResult::kFailed;
        result.failure = where + " the game stopped: " + e.what();
    }

    // The final outputs are written whatever happened, so a failed run can be looked at.
    auto keepFirst = [&](std::optional<std::string> failure) {
        // A later output failure must not hide the failure that stopped the script.
        if (failure && result.exitCode == RunResult::kOk) {
            result.exitCode = RunResult::kFailed;
            result.failure = *failure;
        }
    };
    // A dump that returns a failure still lets the screenshot be tried, but one that throws skips
    // it.
    try {
        if (options_.dump) keepFirst(WriteDump(*options_.dump));
        if (options_.screenshot) keepFirst(WriteScreenshot(*options_.screenshot));
    } catch (const std::exception& e) {
        keepFirst(std::string("writing the final outputs failed: ") + e.what());
    }

    result.frames = frames_;
    // Game time, worked out from the frames: 90 frames at 30 fps are 3 s, however long they took
    // to run.
    result.seconds = static_cast<double>(frames_) / options_.fps;
    return result;
}

std::optional<std::string> ScenarioRunner::WriteDump(const std::filesystem::path& path) const {
    // The replace handler writes U+FFFD for invalid UTF-8 in a string, where the default handler
    // would throw and leave no dump.
    const std::string text =
        target_.Dump().dump(kDumpIndent, ' ', false, nlohmann::json::error_handler_t::replace);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    // Closing flushes the buffered text, so a write error that appears only then is still seen by
    // the test below.
    out.close();
    if (!out) return "dump " + path.string() + " failed: cannot write the file";
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::WriteScreenshot(const std::filesystem::path& path) {
    std::string error;
    if (!target_.Screenshot(path, error))
        return "screenshot " + path.string() + " failed: " + error;
    return std::nullopt;
}

// Returns whether the condition is true now. When it is not, seen, if given, receives what was
// found instead. Broken is only ever set, never cleared, so callers start it at false.
bool ScenarioRunner::Holds(const Condition& c, std::string* seen, bool& broken) const {
    switch (c.kind) {
        case Condition::Kind::Mode: {
            const int mode = target_.CurrentMode();
            if (mode == c.mode) return true;
            if (seen) *seen = "mode is " + target_.ModeName(mode).value_or(std::to_string(mode));
            return false;
        }
        case Condition::Kind::Shown:
        case Condition::Kind::Hidden: {
            const auto shown = target_.IsShown(c.name);
            if (!shown) {
                // An unknown name fails a hidden condition as well as a shown one, so a misspelt
                // name cannot pass as hidden.
                broken = true;
                if (seen) *seen = "no scene object named " + c.name;
                return false;
            }
            const bool wanted = c.kind == Condition::Kind::Shown;
            if (*shown == wanted) return true;
            if (seen) *seen = c.name + (*shown ? " is shown" : " is hidden");
            return false;
        }
        case Condition::Kind::Event:
            if (target_.EventSent(c.name)) return true;
            if (seen) *seen = "no event " + c.name + " was sent";
            return false;
        case Condition::Kind::Setting: {
            const auto value = target_.Setting(c.name);
            if (value && SettingMatches(c, *value)) return true;
            if (seen)
                *seen = "setting " + c.name + (value ? " is " + ValueText(*value) : " is not set");
            return false;
        }
        case Condition::Kind::Ad:
            if (target_.AdOnScreen()) return true;
            if (seen) *seen = "no full-screen ad on screen";
            return false;
        case Condition::Kind::NoAd:
            if (!target_.AdOnScreen()) return true;
            if (seen) *seen = "a full-screen ad is on screen";
            return false;
    }
    return false;
}

// Goes through the script's dump and screenshot commands without a target, so it can be called
// before a game exists, and returns the first path that cannot be written. Outputs named in the
// run options are not covered here.
std::optional<std::string> ScenarioRunner::CheckOutputs(const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        const std::string* file = nullptr;
        const char* what = nullptr;
        if (const auto* d = std::get_if<command::Dump>(&command.body)) {
            file = &d->file;
            what = "dump";
        } else if (const auto* s = std::get_if<command::Screenshot>(&command.body)) {
            file = &s->file;
            what = "screenshot";
        }
        if (!file) continue;
        if (auto why = OutputPath::CheckWritable(*file)) {
            return script.file + ":" + std::to_string(command.line) + ": cannot write " + what +
                   " " + *file + ": " + *why;
        }
    }
    return std::nullopt;
}

// A passed run without a data directory leaves that part out: 90 frames at 30 fps read "teavora:
// ok, 90 frames, 3.00 s".
std::string ScenarioRunner::Summary(const RunResult& result, const std::filesystem::path& dataDir) {
    if (result.exitCode == RunResult::kOk && dataDir.empty())
        return fmt::format("teavora: ok, {} frames, {:.2f} s", result.frames, result.seconds);
    if (result.exitCode == RunResult::kOk) {
        return fmt::format("teavora: ok, {} frames, {:.2f} s, data dir {}", result.frames,
                           result.seconds, dataDir.string());
    }
    return fmt::format("teavora: FAILED {} ({} frames, {:.2f} s, data dir {})", result.failure,
                       result.frames, result.seconds, dataDir.string());
}

}  // namespace teavora::headless
