#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Lays a screen out in the applied language's reading direction: in a right-to-left language
// the listed elements change sides (a row's first item stands at the right) and the listed
// labels' left and right alignment turn round; back in a left-to-right language they return.
// The layout is built left to right. Followed when the screen shows and in every frame while it
// is shown, since a language can be applied under an open panel.
class ReadingDirection : public teavora::engine::Behaviour {
  public:
    std::vector<teavora::ui::RectTransform*> mirrored;
    std::vector<teavora::ui::Text*> aligned;

    // Whether the screen is laid out right to left now.
    bool RightToLeft() const { return rightToLeft_; }
    // The element mirrored about its parent's vertical centre line (an involution).
    static void Mirror(teavora::ui::RectTransform& rect);

  protected:
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

  private:
    void Follow();
    bool rightToLeft_ = false;
};
