/*
 * Stands in for the game behind the ScenarioTarget interface, so scripts can be parsed and run
 * without an engine. Commands coming from the runner append a line of text to a shared log, while
 * queries read public fields that the test fills in beforehand. The two sides meet in the frame
 * hook, which can change those fields while a script is running. Queries leave no trace in the
 * log, so a test can compare it exactly however often a condition is polled.
 */
#pragma once
#include <fmt/format.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop/headless/ScenarioTarget.h"

namespace teavora::headless::fake {

// A stand-in game: records every call the runner makes, in order, and answers the conditions
// from plain fields a test sets (or changes from onFrame, which runs inside each frame).
class FakeScenarioTarget : public ScenarioTarget {
  public:
    std::vector<std::string> calls;
    int frames = 0;
    // Called with this object after the frame is logged and counted, so a hook that tests frames
    // == 5 acts during the fifth frame. May be left empty.
    std::function<void(FakeScenarioTarget&)> onFrame;

    int mode = 0;
    std::map<std::string, bool, std::less<>> objects;
    // Tap results by control name; a name that is not listed counts as Missing.
    std::map<std::string, TapResult, std::less<>> controls;
    std::set<std::string, std::less<>> events;
    // The transparent comparator in these containers allows lookup by string_view without building
    // a string.
    std::map<std::string, SettingValue, std::less<>> settings;
    bool adOnScreen = false;
    bool consentShown = false;
    bool screenshotFails = false;

    // --- ScenarioModes: the game's first three modes, enough for a script ---
    std::optional<int> ModeNumber(std::string_view name) const override {
        // Exact, case-sensitive match; the index in kModes is the mode number, so the order of
        // that table matters.
        for (int i = 0; i < kModeCount; ++i) {
            if (kModes[i] == name) return i;
        }
        return std::nullopt;
    }
    std::optional<std::string> ModeName(int m) const override {
        if (m < 0 || m >= kModeCount) return std::nullopt;
        return std::string(kModes[m]);
    }

    void RunFrame(float dt) override {
        // Four decimals keep the text stable for comparison: 1/60 is logged as "frame 0.0167".
        calls.push_back(fmt::format("frame {:.4f}", dt));
        ++frames;
        if (onFrame) onFrame(*this);
    }
    TapResult Tap(std::string_view target) override {
        calls.push_back("tap " + std::string(target));
        const auto it = controls.find(target);
        return it == controls.end() ? TapResult::Missing : it->second;
    }
    void Press(engine::Vector2 p) override {
        calls.push_back(fmt::format("press {} {}", p.x, p.y));
    }
    void Release() override { calls.push_back("release"); }
    void SetAcceleration(engine::Vector3 g) override {
        calls.push_back(fmt::format("accel {} {} {}", g.x, g.y, g.z));
    }
    void SetNetwork(bool on) override { calls.push_back(on ? "net on" : "net off"); }
    void SetClock(engine::Calendar::TimePoint) override { calls.push_back("clock"); }
    void Pause() override { calls.push_back("pause"); }
    void Resume() override { calls.push_back("resume"); }
    bool AdClose() override {
        calls.push_back("ad close");
        // Returns whether an ad was up and takes it down in one step, so a second close without a
        // new ad reports false.
        return std::exchange(adOnScreen, false);
    }
    bool AdReward() override {
        calls.push_back("ad reward");
        return std::exchange(adOnScreen, false);
    }
    bool ConsentAnswer(bool accept) override {
        calls.push_back(accept ? "consent accept" : "consent reject");
        // Unlike the ad calls this leaves the flag set, so the form still counts as shown after an
        // answer.
        return consentShown;
    }

    int CurrentMode() const override { return mode; }
    std::optional<bool> IsShown(std::string_view name) const override {
        const auto it = objects.find(name);
        // An unknown object gives nullopt rather than false, which lets the runner tell a missing
        // object from a hidden one.
        if (it == objects.end()) return std::nullopt;
        return it->second;
    }
    bool EventSent(std::string_view name) const override { return events.contains(name); }
    std::optional<SettingValue> Setting(std::string_view key) const override {
        const auto it = settings.find(key);
        if (it == settings.end()) return std::nullopt;
        return it->second;
    }
    bool AdOnScreen() const override { return adOnScreen; }
    engine::Vector2 screenSize() const override { return {1080, 1920}; }

    nlohmann::json Dump() const override { return {{"frame", frames}, {"mode", mode}}; }
    bool Screenshot(const std::filesystem::path& path, std::string& error) override {
        // The attempt is logged even when it is set to fail, and no image file is written in
        // either case.
        calls.push_back("screenshot " + path.string());
        if (screenshotFails) error = "no renderer";
        return !screenshotFails;
    }

    // Calls other than frames, to check what the script asked for without the frame noise.
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            // Matches the prefix only; none of the other logged calls begins with "frame".
            if (c.rfind("frame", 0) != 0) out.push_back(c);
        }
        return out;
    }

  private:
    static constexpr int kModeCount = 3;
    static constexpr const char* kModes[kModeCount] = {"Mode_Normal", "Mode_SelectDIY",
                                                       "Mode_AddMilkTea"};
};

}  // namespace teavora::headless::fake
