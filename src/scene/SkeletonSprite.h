#pragma once
#include "platform/engine/Behaviour.h"

// Shows a skeletal-animation layer as the picture of its loaded data asset, on the sprite
// renderer of the same object, so the drink's animated layer is drawn like any other sprite.
class SkeletonSprite : public teavora::engine::Behaviour {
  protected:
    void Update() override;
};
