/*
 * Turns scenario commands into calls on the running GameApp and reads its state back for the
 * script. Input, network, clock, pause, ad and consent commands go straight to the app's services,
 * so the game reacts through its own code. Little is held here: the frame times and the view used
 * for screenshots.
 */
#include "app/HeadlessGame.h"

#include <chrono>

#include "Scripts/GameManager.h"

namespace teavora::app {

void HeadlessGame::RunFrame(float dt) {
    if (!timeFrames_) {
        app_.scene().Frame(dt);
        return;
    }
    using Clock = std::chrono::steady_clock;
    // A steady clock never runs backwards, so a change of system time cannot spoil a sample.
    // Samples are in seconds: a 16 ms frame adds 0.016.
    const auto start = Clock::now();
    app_.scene().Frame(dt);
    frameTimes_.Add(std::chrono::duration<double>(Clock::now() - start).count());
}

headless::TapResult HeadlessGame::Tap(std::string_view target) {
    // The banner on screen (the first, if several) and its collapse control are the ad
    // network's, not the scene's.
    if (target == kBannerTarget) {
        return app_.adStage().ClickBanner(0) ? headless::TapResult::Ok
                                             : headless::TapResult::Hidden;
    }
    if (target == kBannerCollapseTarget) {
        // Checked first so that a false from CollapseBanner means a banner is up but did not
        // collapse.
        if (app_.adStage().visibleBanners().empty()) return headless::TapResult::Hidden;
        return app_.adStage().CollapseBanner(0) ? headless::TapResult::Ok
                                                : headless::TapResult::NotInteractable;
    }
    // The order decides the answer: an unknown name is Missing, an inactive button is Hidden and
    // gets no click, and only a click that returns false is NotInteractable.
    ui::Button* button = app_.context().controls.Find(target);
    if (!button) return headless::TapResult::Missing;
    if (!button->gameObject().activeInHierarchy()) return headless::TapResult::Hidden;
    if (!button->Click()) return headless::TapResult::NotInteractable;
    return headless::TapResult::Ok;
}

void HeadlessGame::Press(engine::Vector2 position) {
    app_.input().QueuePress(position.x, position.y);
}
void HeadlessGame::Release() {
    app_.input().QueueRelease();
}
void HeadlessGame::SetAcceleration(engine::Vector3 g) {
    app_.input().SetAcceleration(g);
}
void HeadlessGame::SetNetwork(bool reachable) {
    app_.network().Set(reachable);
}
void HeadlessGame::SetClock(engine::Calendar::TimePoint localTime) {
    app_.scene().calendar().Simulate(localTime);
}
void HeadlessGame::Pause() {
    app_.scene().SetApplicationPaused(true);
}
void HeadlessGame::Resume() {
    app_.scene().SetApplicationPaused(false);
}

bool HeadlessGame::AdClose() {
    return app_.adStage().Close();
}
bool HeadlessGame::AdReward() {
    return app_.adStage().GrantRewardAndClose();
}
bool HeadlessGame::ConsentAnswer(bool accept) {
    platform::ConsentChoice choice;
    choice.kind = accept ? platform::ConsentChoice::Kind::ConsentAll
                         : platform::ConsentChoice::Kind::DoNotConsent;
    return app_.consent().Answer(choice);
}

int HeadlessGame::CurrentMode() const {
    return app_.context().gameManager->startMode;
}

std::optional<bool> HeadlessGame::IsShown(std::string_view name) const {
    const engine::GameObject* object = app_.context().Named(name);
    // Keeps an unknown name (nullopt) apart from an object that exists but is inactive (false).
    if (!object) return std::nullopt;
    return object->activeInHierarchy();
}

bool HeadlessGame::EventSent(std::string_view name) const {
    for (const auto& e : app_.record().events) {
        // A missing "sent" counts as false, and an unsent event does not end the search: a later
        // one of the same name can still match.
        if (e.value("name", "") == name && e.value("sent", false)) return true;
    }
    return false;
}

std::optional<headless::SettingValue> HeadlessGame::Setting(std::string_view key) const {
    return app_.store().Get(key);
}

bool HeadlessGame::AdOnScreen() const {
    return app_.adStage().fullScreenOnScreen();
}

engine::Vector2 HeadlessGame::screenSize() const {
    return {static_cast<float>(app_.screen().width), static_cast<float>(app_.screen().height)};
}

bool HeadlessGame::Screenshot(const std::filesystem::path& path, std::string& error) {
    // Made on demand, so a run without screenshots never sets up a renderer.
    if (!view_) view_ = std::make_unique<GameView>(app_);
    return view_->Screenshot(path, error);
}

}  // namespace teavora::app
