#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/desktop/headless/ScenarioModes.h"
#include "platform/engine/Calendar.h"
#include "platform/engine/Vector.h"

namespace teavora::headless {

// A value of the settings store: every key holds an int or a string.
using SettingValue = std::variant<int, std::string>;

// Why a scripted tap could not click its control.
enum class TapResult {
    Ok,
    Missing,          // no control by that name in the scene
    Hidden,           // the control's object is not active in the hierarchy
    NotInteractable,  // the control is shown but does not take clicks now
};

// What the scenario runner drives: the game behind a headless run. Every call is made from the
// runner's thread between frames, never during one. Input calls (Press, Release, SetAcceleration)
// only set state: it is seen by the next RunFrame, as platform input would be. The other actions
// take effect at once, inside the call, with no frame run.
class ScenarioTarget : public ScenarioModes {
  public:
    // --- time ---

    // Runs one whole frame of `dt` seconds. Scaled time, simulated real time and the calendar
    // all advance by `dt`; the runner always passes the same 1/fps.
    virtual void RunFrame(float dt) = 0;

    // --- input and device state (read by the next frame) ---

    // Clicks the control named as in a script's `tap` (e.g. "MainMenu.btnDIY", "saved[0]"):
    // a press and release on it, so its click listeners run now. Anything else is left alone
    // when the result is not Ok.
    virtual TapResult Tap(std::string_view target) = 0;
    // The primary pointer goes down at (x, y) screen pixels, origin top left / goes up.
    virtual void Press(engine::Vector2 position) = 0;
    virtual void Release() = 0;
    // The accelerometer reads `g` (in g) from the next frame on. Before any call the game reads
    // (0, -1, 0), the phone upright.
    virtual void SetAcceleration(engine::Vector3 g) = 0;
    // Network reachability, as the simulated network reports it from now on.
    virtual void SetNetwork(bool reachable) = 0;
    // The calendar jumps to `localTime` (a point parsed from local date-time) and moves on from
    // there with the frames.
    virtual void SetClock(engine::Calendar::TimePoint localTime) = 0;
    // The app goes to the background / comes back (the pause hooks run now).
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    // --- answers to what is on screen; false when there is nothing to answer ---

    // Closes the full-screen ad on screen; false when none is.
    virtual bool AdClose() = 0;
    // The full-screen ad on screen grants its reward, then closes; false when none is.
    virtual bool AdReward() = 0;
    // The player accepts or rejects the consent form on screen; false when no form is shown.
    virtual bool ConsentAnswer(bool accept) = 0;

    // --- what the conditions read (no side effects) ---

    // The game mode now, as its int.
    virtual int CurrentMode() const = 0;
    // Whether the named scene object (named after the field that refers to it) is active in the
    // hierarchy; nullopt when the scene has no object of that name.
    virtual std::optional<bool> IsShown(std::string_view name) const = 0;
    // Whether an analytics event of that name was sent (dropped events do not count).
    virtual bool EventSent(std::string_view name) const = 0;
    // The settings store's value for `key`; nullopt when the key is not set.
    virtual std::optional<SettingValue> Setting(std::string_view key) const = 0;
    // Whether a full-screen ad is on screen.
    virtual bool AdOnScreen() const = 0;
    // The screen size in pixels (the default press position is its centre).
    virtual engine::Vector2 screenSize() const = 0;

    // --- output ---

    // The state dump of the game now (every key of the dump contract present).
    virtual nlohmann::json Dump() const = 0;
    // Renders the current frame offscreen and writes it as a PNG to `path`. On failure returns
    // false and says why in `error`.
    virtual bool Screenshot(const std::filesystem::path& path, std::string& error) = 0;
};

}  // namespace teavora::headless
