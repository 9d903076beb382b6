#pragma once
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioLibrary.h"

namespace teavora::audio {

// Makes a library's clips away from the frame: on a worker thread where there are threads,
// else one recipe per Pump() (one frame's worth of work each). The game starts on silent
// stand-ins of the same lengths (AudioLibrary::Silent) and each clip replaces its stand-in when
// it arrives (AudioService::Pump hands them over on the main thread).
class ClipSynthesis {
  public:
    explicit ClipSynthesis(std::vector<AudioLibrary::Recipe> recipes);
    // Stops after the clip in hand and joins the worker.
    ~ClipSynthesis();
    ClipSynthesis(const ClipSynthesis&) = delete;
    ClipSynthesis& operator=(const ClipSynthesis&) = delete;

    // The clips finished since the last call, in recipe order. Without a worker, makes the next
    // clip first.
    std::vector<AudioClip> Pump();
    // Every clip has been handed out.
    bool done() const { return handedOut_ == total_; }

  private:
    void Work();

    std::vector<AudioLibrary::Recipe> recipes_;
    std::size_t total_;
    std::size_t handedOut_ = 0;
    std::size_t next_ = 0;  // the next recipe to make (worker-only while there is a worker)
    std::mutex mutex_;
    std::vector<AudioClip> finished_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace teavora::audio
