#pragma once
#include <string_view>

#include "platform/desktop/Painter.h"

namespace teavora::app {

// The window's hint of the keys that stand in for the phone's sensors. It shows for a while at
// start and fades; H hides it or brings it back (for the same while). It sits in the top bar
// between the back button at the left and the settings button at the right, never over them.
class KeyHint {
  public:
    static constexpr std::string_view kText =
        "Arrows tilt \u00b7 Space shakes \u00b7 R upright \u00b7 H hint";
    static constexpr double kShowSeconds = 8;

    // Shown from `now` for kShowSeconds.
    explicit KeyHint(double now) : hideAt_(now + kShowSeconds) {}

    bool Visible(double now) const { return now < hideAt_; }
    // H: hides a shown hint, or shows it again from `now`.
    void Toggle(double now) { hideAt_ = Visible(now) ? now : now + kShowSeconds; }

    // Where the hint is drawn on a window of that size (pixels, y down).
    static desktop::Quad Area(int width, int height);

  private:
    double hideAt_;
};

}  // namespace teavora::app
