#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

// A short transition between screens: whenever the set of shown screens changes, a veil over
// everything starts at `startAlpha` and clears within `seconds`, so screens come up out of a
// soft dark instead of jumping. The veil takes no touches.
class ScreenFade : public teavora::engine::Behaviour {
  public:
    std::vector<teavora::engine::GameObject*> screens;
    teavora::ui::Image* veil = nullptr;
    float seconds = 0.25f;
    float startAlpha = 0.5f;

    // How dark the veil is now (0: clear).
    float alpha() const { return veil && veil->enabled() ? veil->color.a : 0; }

  protected:
    void Start() override;
    void Update() override;

  private:
    std::vector<bool> Shown() const;
    std::vector<bool> last_;
    std::uint64_t seenEpoch_ = ~std::uint64_t{0};  // the scene's activity when last compared
    double startedAt_ = -1;
};
