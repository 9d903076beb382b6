#pragma once
#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"

namespace teavora::audio {

// Writes a clip as a 16-bit mono PCM WAV file, for a developer to listen to a synthesised sound.
// Nothing in the frame uses it.
class WavFile {
  public:
    // False (with the reason in `error`) when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::filesystem::path& path, std::string& error);
};

}  // namespace teavora::audio
