/*
 * Keeps the renderer's sprite equal to the skeleton's loaded asset, checking on each update,
 * writing only on a difference and waiting until both components exist.
 */
#include "scene/SkeletonSprite.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"

void SkeletonSprite::Update() {
    if (!skeleton_) skeleton_ = gameObject().GetComponent<teavora::anim::SkeletonAnimation>();
    if (!renderer_) renderer_ = gameObject().GetComponent<teavora::ui::SpriteRenderer>();
    if (skeleton_ && renderer_ && renderer_->sprite != skeleton_->loadedAsset()) {
        renderer_->sprite = skeleton_->loadedAsset();
    }
}
