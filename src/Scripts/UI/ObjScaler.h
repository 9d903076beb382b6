#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"

// Scales a world object by how much wider or narrower the screen is than the design aspect
// (1080 x 1920), when created: the object's scale becomes currentScale x ratio. It fits again
// when the screen changes (a phone turned, a page resized).
class ObjScaler : public teavora::engine::Behaviour {
  public:
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;

    static ObjScaler* scaler;  // the most recently created instance

    float baseWidth = kDesignWidth;
    float baseHeight = kDesignHeight;
    float ratio = 1;
    float ratioH = 1;
    float ratioW = 1;
    teavora::engine::Vector3 currentScale{1, 1, 1};
    float curWid = 0;
    float curHei = 0;

  protected:
    void Awake() override;
    void OnScreenChanged() override;

  private:
    void Fit();
};
