#include "Scripts/Services/FirebaseManager.h"

#include "platform/engine/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceRecord.h"

using teavora::platform::Analytics;
using teavora::platform::DependencyStatus;

std::atomic<bool> FirebaseManager::initComplete{false};
bool FirebaseManager::fetchedComplete = false;
bool FirebaseManager::bannerHome = false;
FirebaseManager* FirebaseManager::instance = nullptr;

void FirebaseManager::TrackEvent(const std::string& eventName) {
    if (!instance) return;
    instance->log().Warning(eventName);
    if (!initComplete.load()) {
        // Dropped: it shows in the device record as not sent, and is never sent later.
        instance->Service<teavora::platform::DeviceRecord>().events.push_back(
            {{"name", eventName}, {"sent", false}, {"params", nlohmann::json::object()}});
        return;
    }
    instance->Service<Analytics>().LogEvent(eventName);
}

void FirebaseManager::Awake() {
    instance = this;
    Service<Analytics>().CheckAndFixDependenciesAsync([this](DependencyStatus status) {
        initComplete.store(true);
        if (status != DependencyStatus::Available) {
            log().Error("Could not resolve all Firebase dependencies: " +
                        std::string(teavora::platform::DependencyStatusName(status)));
            return;
        }
    });
}

void FirebaseManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
