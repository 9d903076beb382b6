#include "Scripts/Services/AudioManager.h"

#include <algorithm>
#include <cctype>

#include "Scripts/Services/Vibrator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"

using teavora::engine::Routine;
using teavora::engine::WaitForSeconds;
using teavora::platform::SettingsStore;

AudioManager* AudioManager::Instance = nullptr;

namespace {
constexpr int kOn = 1;
constexpr int kOff = 0;

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

void AudioManager::Awake() {
    if (Instance && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void AudioManager::Start() {
    const auto& store = Service<SettingsStore>();
    // Only an exact integer 1 is on, and a switch never stored starts on: anything else a store
    // may hold (other numbers, text, a real, a blob) counts as off and is rewritten.
    auto storedOn = [&store](const char* key) {
        if (!store.HasKey(key)) return true;
        const std::optional<SettingsStore::Value> value = store.Get(key);
        const int* number = value ? std::get_if<int>(&*value) : nullptr;
        return number && *number == kOn;
    };
    Music = storedOn(kKeyMusic);
    Vibration = storedOn(kKeyVibration);
    SetMusicState();
    // With vibration on nothing is applied at launch: no buzz, and the layout's picture stays.
    if (!Vibration) SetVibrateState();
}

// Hiding ends a repeat mid-way; the channel must not keep the clip that blocks its next request.
void AudioManager::OnDisable() {
    if (audioSound) audioSound->clip.clear();
}

void AudioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------- switches

void AudioManager::ChangeMusicState() {
    Music = !Music;
    SetMusicState();
}

void AudioManager::ChangeVibrateState() {
    Vibration = !Vibration;
    SetVibrateState();
}

void AudioManager::SetMusicState() {
    Service<SettingsStore>().SetInt(kKeyMusic, Music ? kOn : kOff);
    if (Music) {
        if (_imgMusic) _imgMusic->sprite = _sprMusicON;
        PlayMusic(kMusicClip);
    } else {
        if (_imgMusic) _imgMusic->sprite = _sprMusicOFF;
        StopMusic();
    }
}

void AudioManager::SetVibrateState() {
    Service<SettingsStore>().SetInt(kKeyVibration, Vibration ? kOn : kOff);
    if (!Vibration) {
        if (_imgVibration) _imgVibration->sprite = _sprVibrationOFF;
        return;
    }
    if (_imgVibration) _imgVibration->sprite = _sprVibrationON;
    // The buzz confirms the switch went on.
    Vibrator::Vibrate(kVibrationConfirmMs);
}

// ---------------------------------------------------------------- playback

AudioManager::Clip AudioManager::GetClip(const std::string& soundName) const {
    for (const Clip& clip : audioClips) {
        if (clip && SameNameIgnoringCase(clip->name, soundName)) return clip;
    }
    return nullptr;
}

void AudioManager::PlaySound(const std::string& clipName, int loopTimes, float soundVolume) {
    if (!audioSound) return;
    if (!audioSound->clip.empty() && audioSound->clip == clipName) return;
    Clip clip = GetClip(clipName);
    if (!clip) return;
    audioSound->volume = soundVolume;
    if (loopTimes <= 1) {
        audioSound->PlayOneShot(clip->name);
        return;
    }
    EndRepeat();
    audioSound->clip = clip->name;
    audioSound->loop = false;
    repeat_ = StartCoroutine(RepeatSound(std::move(clip), loopTimes));
}

// Plays the channel's clip `times` times back to back, then frees the channel, so the next
// request for the same clip plays again.
Routine AudioManager::RepeatSound(Clip clip, int times) {
    for (int i = 0; i < times; ++i) {
        audioSound->Play();
        co_await WaitForSeconds{clip->duration()};
    }
    audioSound->clip.clear();
}

void AudioManager::EndRepeat() {
    StopCoroutine(repeat_);
    if (audioSound) audioSound->clip.clear();
}

void AudioManager::PlayMusic(const std::string& clipName) {
    if (!Music || !audioMusic) return;
    Clip clip = GetClip(clipName);
    if (!clip) return;
    audioMusic->clip = clip->name;
    audioMusic->Play();
}

void AudioManager::StopMusic() {
    if (audioMusic) audioMusic->Stop();
}

void AudioManager::StopSound() {
    if (!audioSound) return;
    EndRepeat();
    audioSound->Stop();
}

void AudioManager::PlayVibrate(std::int64_t milis) {
    if (Vibration) Vibrator::Vibrate(milis);
}

// ---------------------------------------------------------------- the layout's controls

void AudioManager::SetupNewSound(teavora::ui::Button* bSound, teavora::ui::Image* /*iSound*/,
                                 teavora::ui::Slider* sSound) {
    _sliderSound = sSound;
    _btnSound = bSound;
}

void AudioManager::SetupNewMusic(teavora::ui::Button* bMusic, teavora::ui::Image* /*iMusic*/,
                                 teavora::ui::Slider* sMusic) {
    _sliderMusic = sMusic;
    _btnMusic = bMusic;
}

void AudioManager::SetupNewVibration(teavora::ui::Button* bVibration,
                                     teavora::ui::Image* /*iVibration*/) {
    _btnVibration = bVibration;
}
