#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

namespace teavora::anim {

// A 2D skeletal animation layer: a named data asset (drawn in code from its name) playing a
// named animation. Changing the asset takes effect on Initialize, which drops the previous
// state; UpdateOnce advances it so the new asset is drawn in the same frame.
class SkeletonAnimation : public engine::Behaviour {
  public:
    std::string skeletonDataAsset;

    // Loads the asset's skeleton data and rebuilds the animation state from it.
    void Initialize(bool overwrite) {
        if (!overwrite && loadedAsset_ == skeletonDataAsset) return;
        loadedAsset_ = skeletonDataAsset;
        animationTime_ = 0;
        ++initializations_;
    }
    void UpdateOnce(float deltaSeconds) { animationTime_ += deltaSeconds; }
    void SetAnimationName(std::string name) {
        animationName_ = std::move(name);
        animationTime_ = 0;
    }
    const std::string& AnimationName() const { return animationName_; }
    const std::string& loadedAsset() const { return loadedAsset_; }
    float animationTime() const { return animationTime_; }
    int initializations() const { return initializations_; }

  protected:
    void Update() override { animationTime_ += time().deltaTime; }

  private:
    std::string loadedAsset_;
    std::string animationName_;
    float animationTime_ = 0;
    int initializations_ = 0;
};

}  // namespace teavora::anim
