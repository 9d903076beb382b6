#pragma once
#include "platform/engine/Behaviour.h"

namespace teavora::ui {

// The root of a UI tree, drawn over the world in sortingOrder. Its children lay themselves out
// with RectTransform inside the canvas rectangle (the design screen scaled by CanvasScaler).
class Canvas : public engine::Behaviour {
  public:
    int sortingOrder = 0;
};

}  // namespace teavora::ui
