#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace teavora::audio {

// The game's named clips. There are no sound files: Synthesised() builds every effect and the
// music in code, deterministically (the same samples on every run and machine) and fast enough
// to run at start-up. Scenes and tests may add their own clips with Add().
class AudioLibrary {
  public:
    // Names of the synthesised clips. The first three are fixed by the game's calls; the others
    // are what the scene sets on its own sources and buttons.
    static constexpr std::string_view kDropWater = "drop_water";  // a piece lands in the tea
    static constexpr std::string_view kDrinkAhh = "drink_ahh";    // the satisfied "ahh"
    static constexpr std::string_view kMusic = "bg";              // looping background music
    static constexpr std::string_view kPourTea = "pour_tea";      // pouring stream (loops)
    static constexpr std::string_view kSipStraw =
        "sip_straw";  // slurping through the straw (loops)
    static constexpr std::string_view kButtonClick = "button_click";
    static constexpr std::string_view kPop = "pop";          // a soft bubble pop
    static constexpr std::string_view kSuccess = "success";  // short happy jingle
    static constexpr std::string_view kShake = "shake";      // ice and pearls rattling

    static constexpr int kSampleRate = 44100;

    // How one clip is made: its name and its synthesiser.
    struct Recipe {
        std::string_view name;
        std::function<AudioClip()> make;
    };
    // Every synthesised clip, in the order they are wanted once the game runs (the tap's click
    // and the music first); each recipe is independent of the others.
    static std::vector<Recipe> Recipes();

    AudioLibrary() = default;
    // Every clip above, synthesised.
    static AudioLibrary Synthesised();
    // The same clips, in the same order and of the same lengths, silent: for runs that play
    // nothing aloud, which then skip the synthesis.
    static AudioLibrary Silent();

    // Adds a clip, replacing one of the same name.
    void Add(AudioClip clip);
    // The clip with exactly that name, or null.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<const AudioClip>>& clips() const { return clips_; }

  private:
    std::vector<std::shared_ptr<const AudioClip>> clips_;  // in the order added
};

}  // namespace teavora::audio
