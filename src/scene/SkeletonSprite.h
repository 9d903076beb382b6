#pragma once
#include "platform/engine/Behaviour.h"

namespace teavora::anim {
class SkeletonAnimation;
}
namespace teavora::ui {
class SpriteRenderer;
}

// Shows a skeletal-animation layer as the picture of its loaded data asset, on the sprite
// renderer of the same object, so the drink's animated layer is drawn like any other sprite.
class SkeletonSprite : public teavora::engine::Behaviour {
  protected:
    void Update() override;

  private:
    // Found once: an object's behaviours only go with it, and one added later comes after
    // these, so the first of each kind stays the first.
    const teavora::anim::SkeletonAnimation* skeleton_ = nullptr;
    teavora::ui::SpriteRenderer* renderer_ = nullptr;
};
