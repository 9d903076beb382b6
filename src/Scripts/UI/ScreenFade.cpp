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
    std::vector<bool> now = Shown();
    if (now != last_) {
        last_ = std::move(now);
        startedAt_ = time().time;
    }
    if (!veil || startedAt_ < 0) return;
    const double t = (time().time - startedAt_) / std::max(seconds, kShortestFadeSeconds);
    const float a = startAlpha * static_cast<float>(1 - std::clamp(t, 0.0, 1.0));
    veil->color.a = a;
    veil->SetEnabled(a > 0);
}
