#include "Scripts/UI/ScreenFade.h"

#include <algorithm>

#include "platform/engine/Scene.h"

namespace {
constexpr float kShortestFadeSeconds = 1e-3f;  // a zero length clears at once, without dividing
}  // namespace

std::vector<bool> ScreenFade::Shown() const {
    std::vector<bool> shown;
    for (const auto* screen : screens) shown.push_back(screen && screen->activeSelf());
    return shown;
}

void ScreenFade::Start() {
    last_ = Shown();
    if (veil) veil->SetEnabled(false);
}

void ScreenFade::Update() {
    bool changed = last_.size() != screens.size();
    // While no object is shown, hidden or destroyed the screens stay as they were; otherwise
    // they are compared in place (most frames show the same screens, and nothing is allocated).
    const std::uint64_t epoch = scene().activityEpoch();
    if (!changed && epoch != seenEpoch_) {
        for (std::size_t i = 0; !changed && i < screens.size(); ++i) {
            changed = last_[i] != (screens[i] && screens[i]->activeSelf());
        }
    }
    seenEpoch_ = epoch;
    if (changed) {
        last_ = Shown();
        startedAt_ = time().time;
    }
    if (!veil || startedAt_ < 0) return;
    const double t = (time().time - startedAt_) / std::max(seconds, kShortestFadeSeconds);
    const float a = startAlpha * static_cast<float>(1 - std::clamp(t, 0.0, 1.0));
    veil->color.a = a;
    veil->SetEnabled(a > 0);
}
