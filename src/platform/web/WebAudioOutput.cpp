/*
 * Holds the block buffer shared with the page: Begin sizes it and starts output, and Mix then
 * fills it from the voices.
 */
#include "platform/web/WebAudioOutput.h"

#include <algorithm>

namespace teavora::web {

float* WebAudioOutput::Begin(int sampleRate, std::size_t maxFrames) {
    sampleRate_ = sampleRate;
    buffer_.assign(maxFrames * kChannels, 0.0f);
    running_ = sampleRate > 0 && maxFrames > 0;
    return buffer_.data();
}

void WebAudioOutput::Mix(std::size_t frames) {
    if (!running_) return;
    // A longer block would write past the buffer's end.
    frames = std::min(frames, buffer_.size() / kChannels);
    mixer_.Mix(buffer_.data(), frames, kChannels, sampleRate_);
}

}  // namespace teavora::web
