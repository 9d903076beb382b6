#include "Scripts/UI/ScreenFade.h"

#include <algorithm>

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
    // Compared in place: most frames show the same screens, and then nothing is allocated.
    bool changed = last_.size() != screens.size();
    for (std::size_t i = 0; !changed && i < screens.size(); ++i) {
        changed = last_[i] != (screens[i] && screens[i]->activeSelf());
    }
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
