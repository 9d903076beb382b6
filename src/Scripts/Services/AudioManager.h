#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"

// Plays the game's effects and music and asks for vibration, behind the player's music and
// vibration switches.
class AudioManager : public teavora::engine::Behaviour {
  public:
    static AudioManager* Instance;

    bool Music = true;
    bool Vibration = true;

    void PlayVibrate(std::int64_t milis);
    void PlaySound(const std::string& clipName, int loopTimes, float soundVolume);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
