/*
 * Keeps a list of playing voices and renders them into one mono block. Each block first sums the
 * voices into a scratch buffer, resampling and looping on the way, then runs that sum through the
 * limiter and copies it to every channel. Mixing and skipping both advance a voice through the
 * same step, which also decides when it has ended. A voice that has ended leaves the list, so
 * later calls with its id do nothing.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace teavora::audio {

namespace {
std::size_t BusIndex(AudioBus bus) {
    return bus == AudioBus::Music ? 1 : 0;
}
}  // namespace

VoiceId VoiceMixer::Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop,
                          AudioBus bus) {
    // 0 is the answer for a clip that can't play; ids count up from 1.
    if (!clip || clip->empty() || clip->sampleRate <= 0) return 0;
    const VoiceId id = next_++;
    voices_.push_back({id, std::move(clip), 0.0, std::max(0.0f, gain), loop, false, bus});
    return id;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

void VoiceMixer::Stop(VoiceId voice) {
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void VoiceMixer::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = std::max(0.0f, gain);
}

void VoiceMixer::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

void VoiceMixer::SetBusGain(AudioBus bus, float gain) {
    busGain_[BusIndex(bus)] = std::max(0.0f, gain);
}

void VoiceMixer::Replace(const AudioClip* placeholder, std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->frameCount() != placeholder->frameCount()) return;
    for (Voice& v : voices_) {
        // The position is kept, and it stays in range because the frame counts match.
        if (v.clip.get() == placeholder) v.clip = clip;
    }
}

bool VoiceMixer::Move(Voice& v, double samples) {
    const auto length = static_cast<double>(v.clip->frameCount());
    v.position += samples;
    if (v.position < length) return true;
    if (!v.loop) return false;
    // The remainder keeps the overshoot, so a loop stays in time: in 100 samples, 98 moved by 5
    // gives 3, and a jump to 250 gives 50.
    v.position = std::fmod(v.position, length);
    return true;
}

void VoiceMixer::Mix(float* out, std::size_t frames, int channels, int sampleRate) {
    scratch_.assign(frames, 0.0f);
    for (Voice& v : voices_) {
        if (v.paused) continue;
        const std::vector<float>& s = v.clip->samples;
        if (s.empty()) {  // a silent clip: it only moves on
            if (!Move(v, static_cast<double>(frames) * v.clip->sampleRate / sampleRate)) {
                v.clip.reset();
            }
            continue;
        }
        // Clip samples per output frame: a 22050 Hz clip at 44100 Hz moves 0.5, so every second
        // frame falls halfway between two samples.
        const double step = static_cast<double>(v.clip->sampleRate) / sampleRate;
        const float gain = v.gain * busGain_[BusIndex(v.bus)];
        const std::size_t length = s.size();
        for (std::size_t f = 0; f < frames; ++f) {
            // Linear interpolation between neighbours; a loop reads its start after its end.
            const auto i = static_cast<std::size_t>(v.position);
            const auto frac = static_cast<float>(v.position - static_cast<double>(i));
            const std::size_t j = i + 1 < length ? i + 1 : (v.loop ? 0 : i);
            scratch_[f] += gain * (s[i] + (s[j] - s[i]) * frac);
            if (!Move(v, step)) {
                // `s` refers into the clip, which may be freed here, so the loop must leave at
                // once.
                v.clip.reset();  // ended: dropped below
                break;
            }
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
    // The limiter: the gain drops at once to what keeps this sample under the ceiling, and
    // recovers towards 1 with the release time.
    const auto release =
        static_cast<float>(1 - std::exp(-1 / (kLimiterRelease * std::max(1, sampleRate))));
    for (std::size_t f = 0; f < frames; ++f) {
        limiterGain_ += (1 - limiterGain_) * release;
        const float level = std::fabs(scratch_[f]);
        // This can only lower the gain: at gain 1 a level of 1.78 brings it to 0.5.
        if (level * limiterGain_ > kCeiling) limiterGain_ = kCeiling / level;
        const float sample = std::clamp(scratch_[f] * limiterGain_, -kCeiling, kCeiling);
        for (int c = 0; c < channels; ++c) out[f * channels + c] = sample;
    }
}

void VoiceMixer::Skip(double seconds) {
    if (seconds <= 0) return;
    // The test itself does the moving; a paused voice fails its first half and keeps its position.
    std::erase_if(voices_,
                  [&](Voice& v) { return !v.paused && !Move(v, seconds * v.clip->sampleRate); });
}

}  // namespace teavora::audio
