#include "scene/SkeletonSprite.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"

void SkeletonSprite::Update() {
    const auto* skeleton = gameObject().GetComponent<teavora::anim::SkeletonAnimation>();
    auto* renderer = gameObject().GetComponent<teavora::ui::SpriteRenderer>();
    if (skeleton && renderer && renderer->sprite != skeleton->loadedAsset()) {
        renderer->sprite = skeleton->loadedAsset();
    }
}
