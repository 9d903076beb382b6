#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/ads/AdStage.h"
#include "platform/ads/SimulatedAdmob.h"
#include "platform/ads/SimulatedIronSource.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Calendar.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/DiagnosticLog.h"
#include "platform/net/Reachability.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/DeviceRecord.h"
#include "platform/services/Sandbox.h"
#include "platform/services/SimulatedAnalytics.h"
#include "platform/services/SimulatedAndroidDevice.h"
#include "platform/services/SimulatedAttribution.h"
#include "platform/services/SimulatedConsentInformation.h"
#include "platform/services/SimulatedInAppReview.h"
#include "platform/services/SimulatedMessaging.h"
#include "platform/services/SimulatedRemoteConfig.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Screen.h"
#include "scene/SceneContext.h"
#include "scene/SceneData.h"

namespace teavora::app {

// The build record lives in the services layer, where the scene can read it.
using services::BuildSettings;

// How one run of the game is set up.
struct GameConfig {
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir = TEAVORA_ASSETS_DIR;
    nlohmann::json sandbox = nlohmann::json::object();  // laid over assets/sandbox.json
    // Laid over assets/build_settings.json (objects merged).
    nlohmann::json buildSettings = nlohmann::json::object();
    std::uint64_t seed = 0;
    // Simulate the calendar from this local time (headless); nullopt: follow the machine's clock.
    std::optional<engine::Calendar::TimePoint> clock;
    ui::Screen screen;
    bool echoLog = false;
    // The data directory goes when the run ends (a headless run's temporary one): the settings
    // store then never waits on the disk.
    bool throwawayData = false;
    // Opens the sound device's output (the desktop's SDL device, the browser's Web Audio); unset:
    // headless runs keep time silently.
    std::function<std::unique_ptr<audio::AudioOutput>(engine::Logger&)> openSound;
};

// One run of the game: the device and its services, the engine's scene and the game built in
// it. Services are declared before the scene when behaviours use them while the scene goes,
// after it when they hold on to the scene themselves.
class GameApp {
  public:
    // Builds and loads the scene. On failure returns nullptr and says why.
    static std::unique_ptr<GameApp> Create(const GameConfig& config, std::string& error);
    ~GameApp();

    engine::Scene& scene() { return *scene_; }
    const engine::Scene& scene() const { return *scene_; }
    SceneContext& context() { return *context_; }
    const SceneContext& context() const { return *context_; }
    platform::Input& input() { return input_; }
    platform::Reachability& network() { return network_; }
    platform::SettingsStore& store() { return *store_; }
    const platform::SettingsStore& store() const { return *store_; }
    platform::DiagnosticLog& log() { return *log_; }
    const platform::DiagnosticLog& log() const { return *log_; }
    platform::DeviceRecord& record() { return record_; }
    ads::AdStage& adStage() { return *adStage_; }
    platform::SimulatedConsentInformation& consent() { return *consent_; }
    const platform::SimulatedConsentInformation& consent() const { return *consent_; }
    const ads::AdStage& adStage() const { return *adStage_; }
    const platform::DeviceRecord& record() const { return record_; }
    const ui::Screen& screen() const { return config_.screen; }
    // The screen changed (a page resized, a phone turned, the safe area moved): the game fits
    // its layout to the new one as a fresh start there would, and keeps everything else. A
    // screen without pixels, or the same screen again, changes nothing.
    void SetScreen(const ui::Screen& screen);
    const std::filesystem::path& dataDir() const { return config_.dataDir; }

    // The state dump (every key of the dump contract).
    nlohmann::json Dump() const;

  private:
    // The loading pop-up and screen: {"isLoading", "bar", "percent", "text"}, or null.
    nlohmann::json LoadingJson() const;
    // The banner placement made current and showing: {"placement", "state" ("shown" once its
    // ad is on screen, "loading" before), "unit", "position", "collapsible" (the request's
    // extra, or null), "expanded" (a collapsible ad on screen not collapsed yet)}, or null.
    nlohmann::json BannerJson() const;
    explicit GameApp(GameConfig config) : config_(std::move(config)) {}

    GameConfig config_;
    std::unique_ptr<platform::DiagnosticLog> log_;
    std::unique_ptr<platform::SettingsStore> store_;
    std::optional<BuildSettings> build_;
    std::optional<SceneData> data_;
    platform::Sandbox sandbox_;
    platform::DeviceRecord record_;
    platform::Reachability network_;
    platform::Input input_;
    std::unique_ptr<platform::SimulatedAndroidDevice> device_;
    std::unique_ptr<audio::AudioLibrary> audioLibrary_;
    std::unique_ptr<audio::AudioOutput> audioOutput_;
    std::unique_ptr<audio::AudioService> audio_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<physics::PhysicsWorld> physics_;
    std::unique_ptr<ads::AdStage> adStage_;
    std::unique_ptr<ads::SimulatedAdmob> admob_;
    std::unique_ptr<ads::SimulatedIronSource> ironSource_;
    std::unique_ptr<platform::SimulatedAnalytics> analytics_;
    std::unique_ptr<platform::SimulatedRemoteConfig> remoteConfig_;
    std::unique_ptr<platform::SimulatedMessaging> messaging_;
    std::unique_ptr<platform::SimulatedAttribution> attribution_;
    std::unique_ptr<platform::SimulatedInAppReview> review_;
    std::unique_ptr<platform::SimulatedConsentInformation> consent_;
    std::unique_ptr<SceneContext> context_;
};

}  // namespace teavora::app
