#include "Scripts/Services/AudioManager.h"

#include "Scripts/Services/Vibrator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/DeviceRecord.h"

AudioManager* AudioManager::Instance = nullptr;

void AudioManager::Awake() {
    if (Instance && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void AudioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AudioManager::PlayVibrate(std::int64_t milis) {
    if (Vibration) Vibrator::Vibrate(milis);
}

void AudioManager::PlaySound(const std::string& clipName, int /*loopTimes*/,
                             float /*soundVolume*/) {
    Service<teavora::platform::DeviceRecord>().sounds.push_back(clipName);
}
