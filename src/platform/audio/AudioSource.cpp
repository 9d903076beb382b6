/*
 * Plays one main clip and overlapping one-shots for a scene object, timing them on the scene's
 * clock instead of asking the output when they end. Play and PlayOneShot pass CanPlay, fetch the
 * clip from the service and open a voice with StartVoice. Update then drops ended voices and
 * passes on volume changes, and rests while no voice is held. Stopping, disabling and destroying
 * share StopVoices. Voices exist only after AudioLayer has found a service, so code that handles a
 * voice can use service_ directly.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace teavora::audio {

namespace {
// Absorbs rounding when frame times add up to exactly a clip's length.
constexpr double kEndEpsilon = 1e-9;
}  // namespace

AudioSource::~AudioSource() {
    // Torn down with the scene: the voices go quietly (no record; the game did not stop them).
    if (!service_) return;
    if (main_) Release(*main_);
    for (const Voice& v : oneShots_) Release(v);
}

AudioService* AudioSource::AudioLayer() {
    if (!serviceLooked_) {
        // Set whatever the lookup finds, so a scene without the service is searched and warned
        // about once, not at each Play.
        serviceLooked_ = true;
        service_ = scene().FindService<AudioService>();
        if (!service_) {
            log().Warning("Audio: " + Who() +
                          " finds no audio service in the scene; it stays silent");
        }
    }
    return service_;
}

std::string AudioSource::Who() const {
    return "AudioSource on '" + gameObject().name() + "'";
}

void AudioSource::Awake() {
    AudioLayer();
    appliedVolume_ = volume;
    appliedMute_ = mute;
}

bool AudioSource::CanPlay(std::string_view what) {
    if (!isActiveAndEnabled()) {
        log().Warning("Audio: " + Who() + " cannot play \"" + std::string(what) +
                      "\": the object is hidden or the source disabled");
        return false;
    }
    return AudioLayer() != nullptr;
}

float AudioSource::Gain(const Voice& voice) const {
    // The voice's scale is limited only from below (in StartVoice), so a one-shot scale of 2 at
    // volume 0.5 gives 1.0.
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * voice.scale;
}

AudioSource::Voice AudioSource::StartVoice(std::shared_ptr<const AudioClip> data, float scale,
                                           bool loopVoice) {
    // When other voices are held, the applied values stay as they were, so a pending volume change
    // still reaches those voices in Update.
    if (!main_ && oneShots_.empty()) {
        // A silent source rests from the frames (see Update): its first voice takes the volume
        // as it is now, and from the next frame on the frames follow the volume again.
        appliedVolume_ = volume;
        appliedMute_ = mute;
        SetUpdateWanted(true);
    }
    Voice v;
    v.clip = std::move(data);
    v.scale = std::max(0.0f, scale);
    v.loop = loopVoice;
    v.startedAt = time().time;
    v.id = service_->output().Start(v.clip, Gain(v), loopVoice,
                                    music ? AudioBus::Music : AudioBus::Effects);
    return v;
}

double AudioSource::Elapsed(const Voice& voice) const {
    // A held voice stands still at heldAt; otherwise the clock decides. Started at 10 and asked at
    // 12.5, a voice is 2.5 s in.
    return voice.paused ? voice.heldAt : time().time - voice.startedAt;
}

bool AudioSource::Ended(const Voice& voice) const {
    return !voice.loop && Elapsed(voice) + kEndEpsilon >= voice.clip->duration();
}

void AudioSource::Release(const Voice& voice) {
    if (service_ && voice.id != 0) service_->output().Stop(voice.id);
}

void AudioSource::Play() {
    if (!CanPlay(clip)) return;
    auto data = service_->Clip(clip, Who());
    // Taken before main_ is cleared, because the branch for a missing clip needs to know whether
    // an unfinished clip was dropped.
    const bool wasSounding = main_ && !Ended(*main_);
    if (main_) {
        Release(*main_);
        main_.reset();
    }
    // main_ is already empty here, so UnPause resumes only one-shots and records no music start
    // for the old clip.
    if (paused_) UnPause();  // the one-shots held by Pause go on with the new clip
    if (!data) {
        if (music && wasSounding) service_->RecordMusic(clip, false);
        return;
    }
    main_ = StartVoice(data, 1, loop);
    if (music) {
        service_->RecordMusic(data->name, true);
    } else {
        service_->RecordSound(data->name);
    }
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (!CanPlay(clipName)) return;
    auto data = service_->Clip(clipName, Who());
    if (!data) return;
    oneShots_.push_back(StartVoice(data, volumeScale, false));
    service_->RecordSound(data->name);
}

void AudioSource::Stop() {
    StopVoices(true);
}

void AudioSource::StopVoices(bool recordMusic) {
    if (main_) {
        // A held clip is skipped because Pause already recorded its stop.
        if (recordMusic && music && service_ && !Ended(*main_) && !main_->paused) {
            service_->RecordMusic(main_->clip->name, false);
        }
        Release(*main_);
        main_.reset();
    }
    for (const Voice& v : oneShots_) Release(v);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_ || !isPlaying()) return;
    paused_ = true;
    auto hold = [&](Voice& v) {
        if (!Sounding(v)) return;
        v.heldAt = Elapsed(v);
        v.paused = true;
        service_->output().SetPaused(v.id, true);
    };
    if (main_) {
        // Read before hold, which makes Sounding false for this voice.
        const bool mainSounding = Sounding(*main_);
        hold(*main_);
        if (music && mainSounding) service_->RecordMusic(main_->clip->name, false);
    }
    for (Voice& v : oneShots_) hold(v);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    const double now = time().time;
    auto resume = [&](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        // Moves the start so that the pause does not count: held 2 s in and resumed at clock 10,
        // the voice gets startedAt 8 and Elapsed gives 2 again.
        v.startedAt = now - v.heldAt;
        service_->output().SetPaused(v.id, false);
    };
    if (main_) {
        const bool wasHeld = main_->paused;
        resume(*main_);
        if (music && wasHeld) service_->RecordMusic(main_->clip->name, true);
    }
    for (Voice& v : oneShots_) resume(v);
}

bool AudioSource::isPlaying() const {
    if (main_ && Sounding(*main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const Voice& v) { return Sounding(v); });
}

double AudioSource::playbackTime() const {
    if (!main_ || Ended(*main_)) return 0;
    const double elapsed = Elapsed(*main_);
    const double length = main_->clip->duration();
    // A loop wraps by its length: 7.5 s into a 3 s loop gives 1.5. The length check keeps a zero
    // divisor, which would yield NaN, away from fmod.
    return main_->loop && length > 0 ? std::fmod(elapsed, length) : elapsed;
}

std::size_t AudioSource::oneShotCount() const {
    return static_cast<std::size_t>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                                  [&](const Voice& v) { return !Ended(v); }));
}

void AudioSource::Update() {
    if (!service_) return;
    if (!main_ && oneShots_.empty()) {
        // Silent (most sources, most frames): no voice ends or needs the volume, until one
        // starts (StartVoice asks for the frames again).
        appliedVolume_ = volume;
        appliedMute_ = mute;
        SetUpdateWanted(false);
        return;
    }
    // Finished voices leave; the music channel reports its clip running out.
    if (main_ && Ended(*main_)) {
        if (music) service_->RecordMusic(main_->clip->name, false);
        Release(*main_);
        main_.reset();
    }
    std::erase_if(oneShots_, [&](const Voice& v) {
        if (!Ended(v)) return false;
        Release(v);
        return true;
    });
    // The raw fields are compared; Gain does the clamping. Ended voices are gone by now, so gains
    // are sent only to voices still held.
    if (volume != appliedVolume_ || mute != appliedMute_) {
        appliedVolume_ = volume;
        appliedMute_ = mute;
        if (main_) service_->output().SetGain(main_->id, Gain(*main_));
        for (const Voice& v : oneShots_) service_->output().SetGain(v.id, Gain(v));
    }
}

void AudioSource::OnDisable() {
    StopVoices(true);
}

void AudioSource::OnDestroy() {
    // If OnDisable has already run, this finds no voices, so the music stop is not recorded twice.
    StopVoices(true);
}

}  // namespace teavora::audio
