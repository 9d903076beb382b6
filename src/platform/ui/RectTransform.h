#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"

namespace teavora::ui {

// The layout of a UI element inside its parent's rectangle, in canvas units (the 1080 x 1920
// design screen before scaling): anchors are fractions of the parent rectangle, the pivot a
// fraction of the element's own, anchoredPosition the pivot's offset from the anchors' reference
// point, sizeDelta the size beyond the anchors' span.
class RectTransform : public engine::Behaviour {
  public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;  // y grows upward, like the world
        bool Contains(float px, float py) const {
            return px >= x && px <= x + width && py >= y && py <= y + height;
        }
        bool operator==(const Rect&) const = default;
    };

    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 anchoredPosition;
    engine::Vector2 sizeDelta{100, 100};
    // EnvelopeParent ignores the anchors and covers the parent at aspectRatio (width / height),
    // centred on it, so a background fills any screen without being stretched.
    enum class AspectMode { None, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;

    // Stretch to fill the parent rectangle.
    void Fill() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    // This element's rectangle given its parent's.
    Rect Resolve(const Rect& parent) const {
        if (aspectMode == AspectMode::EnvelopeParent && aspectRatio > 0 && parent.height > 0) {
            const bool widerThanParent = aspectRatio > parent.width / parent.height;
            const float w = widerThanParent ? parent.height * aspectRatio : parent.width;
            const float h = widerThanParent ? parent.height : parent.width / aspectRatio;
            return {parent.x + (parent.width - w) / 2, parent.y + (parent.height - h) / 2, w, h};
        }
        const float left = parent.x + parent.width * anchorMin.x;
        const float right = parent.x + parent.width * anchorMax.x;
        const float bottom = parent.y + parent.height * anchorMin.y;
        const float top = parent.y + parent.height * anchorMax.y;
        const float w = (right - left) + sizeDelta.x;
        const float h = (top - bottom) + sizeDelta.y;
        const float refX = left + (right - left) * pivot.x + anchoredPosition.x;
        const float refY = bottom + (top - bottom) * pivot.y + anchoredPosition.y;
        return {refX - w * pivot.x, refY - h * pivot.y, w, h};
    }
};

}  // namespace teavora::ui
