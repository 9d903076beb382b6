#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/desktop/headless/ScenarioTarget.h"
#include "platform/desktop/headless/Script.h"

namespace teavora::headless {

// How a headless run is played.
struct RunOptions {
    int fps = 60;                                     // every frame is 1/fps seconds; at least 1
    double seconds = 0;                               // run this long after the script's end
    std::optional<std::filesystem::path> dump;        // the state dump written at the end
    std::optional<std::filesystem::path> screenshot;  // a PNG of the last frame
};

// How a headless run ended.
struct RunResult {
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;  // an expect, until, tap, ad or consent line failed

    int exitCode = kOk;
    std::string failure;      // "FILE:LINE: what failed (what was seen)"; empty when ok
    std::int64_t frames = 0;  // frames run
    double seconds = 0;       // simulated seconds: frames / fps
};

// Plays a parsed scenario against a target with a fixed frame time, then runs the extra
// seconds, then writes the final dump and screenshot (also after a failed line, so the state
// that failed can be looked at). The first failing line ends the script.
//
// Seconds become frames as round(S * fps), to nearest, so `wait 0` runs no frame and
// `wait 0.5` at 60 fps runs 30. A `shake` is one frame with 3 g added on x to the held reading,
// then round(0.3 * fps) frames at the held reading. `until COND max S` checks COND before each
// frame and once more after the last: it fails when round(S * fps) frames have run and COND still
// does not hold. `tap` runs one frame after its click; no other command runs frames by itself.
class ScenarioRunner {
  public:
    static constexpr float kShakeExtraG = 3.0f;
    static constexpr double kShakeSettleSeconds = 0.3;
    // The accelerometer's reading before any `accel`: upright, gravity down the screen.
    static constexpr engine::Vector3 kUprightG{0, -1, 0};

    ScenarioRunner(ScenarioTarget& target, RunOptions options);

    RunResult Run(const Script& script);

    // Checks, before a run, that every `dump` and `screenshot` file of the script can be
    // written; nullopt when all can, else "FILE:LINE: cannot write ...: why" (a bad argument).
    static std::optional<std::string> CheckOutputs(const Script& script);
    // The one-line summary a headless run prints, e.g.
    // "teavora: ok, 600 frames, 10.00 s, data dir /tmp/teavora-1a2b"; an empty dataDir (a
    // temporary one already removed) is left out.
    static std::string Summary(const RunResult& result, const std::filesystem::path& dataDir);
    // Frames that `seconds` take at `fps`: rounded to nearest, never negative.
    static std::int64_t FramesFor(double seconds, int fps);

  private:
    struct Step;  // runs one command; its failure message, if any

    void Frame();
    void Frames(std::int64_t count);
    std::optional<std::string> WriteDump(const std::filesystem::path& path) const;
    std::optional<std::string> WriteScreenshot(const std::filesystem::path& path);
    // Whether `c` holds now; when not, what was seen instead (in `seen`, unless null: `until`
    // asks each frame and wants it only for a failure). A condition on an object the scene does
    // not have sets `broken` (the line fails at once, even in `until`).
    bool Holds(const Condition& c, std::string* seen, bool& broken) const;

    ScenarioTarget& target_;
    RunOptions options_;
    float dt_;
    std::int64_t frames_ = 0;
    engine::Vector3 heldG_ = kUprightG;
};

}  // namespace teavora::headless
