#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/ui/SpriteRenderer.h"

class WaterRotation;

// The stream of tea falling into the cup while the player pours a DIY base: shown while the
// pour runs, hanging from `topY` to the cup's bottom behind the liquid, so it seems to plunge
// into the surface wherever the surface is.
class PourStream : public teavora::engine::Behaviour {
  public:
    WaterRotation* waterRotation = nullptr;
    teavora::ui::SpriteRenderer* stream = nullptr;
    float topY = 7;  // world y where the stream enters the screen

    bool pouring() const { return stream && stream->enabled(); }

  protected:
    void Update() override;
};
