#pragma once
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace teavora::test {

// Where a UI element is drawn, in screen pixels with y down ({x, y} the top-left corner), on a
// screen of the design's shape with no safe-area inset; scroll views at their top.
inline ui::RectTransform::Rect ScreenRectOf(const engine::GameObject& o, const ui::Screen& screen) {
    constexpr float kDesignWidth = 1080, kDesignHeight = 1920;
    std::vector<const engine::GameObject*> chain;
    for (const auto* p = &o; p; p = p->parent()) chain.insert(chain.begin(), p);
    ui::RectTransform::Rect rect{0, 0, kDesignWidth, kDesignHeight};
    for (const auto* p : chain) {
        if (const auto* rt = p->GetComponent<ui::RectTransform>()) rect = rt->Resolve(rect);
    }
    const float k = static_cast<float>(screen.width) / kDesignWidth;
    return {rect.x * k, static_cast<float>(screen.height) - (rect.y + rect.height) * k,
            rect.width * k, rect.height * k};
}

}  // namespace teavora::test
