#pragma once
#include "app/GameApp.h"
#include "app/GameModes.h"
#include "app/GameView.h"
#include "platform/desktop/headless/ScenarioTarget.h"
#include "platform/engine/FrameTimeStats.h"

namespace teavora::app {

// The real game as a scenario drives it: every script command reaches the same engine, scene
// and services the window would.
class HeadlessGame final : public headless::ScenarioTarget {
  public:
    // Tap targets for the banner on screen and its collapse control.
    static constexpr std::string_view kBannerTarget = "banner";
    static constexpr std::string_view kBannerCollapseTarget = "banner.collapse";

    // With `timeFrames` each frame's wall-clock time is kept (frameTimes(), for --stats);
    // without, a frame reads no clock.
    explicit HeadlessGame(GameApp& app, bool timeFrames = false)
        : app_(app), timeFrames_(timeFrames) {}

    std::optional<int> ModeNumber(std::string_view name) const override {
        return modes_.ModeNumber(name);
    }
    std::optional<std::string> ModeName(int mode) const override { return modes_.ModeName(mode); }

    void RunFrame(float dt) override;
    headless::TapResult Tap(std::string_view target) override;
    void Press(engine::Vector2 position) override;
    void Release() override;
    void SetAcceleration(engine::Vector3 g) override;
    void SetNetwork(bool reachable) override;
    void SetClock(engine::Calendar::TimePoint localTime) override;
    void Pause() override;
    void Resume() override;
    bool AdClose() override;
    bool AdReward() override;
    bool ConsentAnswer(bool accept) override;
    int CurrentMode() const override;
    std::optional<bool> IsShown(std::string_view name) const override;
    bool EventSent(std::string_view name) const override;
    std::optional<headless::SettingValue> Setting(std::string_view key) const override;
    bool AdOnScreen() const override;
    engine::Vector2 screenSize() const override;
    nlohmann::json Dump() const override { return app_.Dump(); }
    bool Screenshot(const std::filesystem::path& path, std::string& error) override;

    // The wall-clock time of every frame run so far (none unless made with `timeFrames`).
    const engine::FrameTimeStats& frameTimes() const { return frameTimes_; }

  private:
    GameApp& app_;
    GameModes modes_;
    std::unique_ptr<GameView> view_;  // made on the first screenshot
    bool timeFrames_;
    engine::FrameTimeStats frameTimes_;
};

}  // namespace teavora::app
