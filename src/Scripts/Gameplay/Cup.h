#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace teavora::physics {
class CapsuleCollider2D;
}

// The cup: before the first frame it builds its colliders from its four corner markers, an edge
// chain for the walls and the bottom and two colliders just above the rim. The cup sits at the
// world origin, unrotated and unscaled, so the markers' world positions are its local points.
class Cup : public teavora::engine::Behaviour {
  public:
    static constexpr float kEdgeMarginX = 0.3f;     // outward, on each side
    static constexpr float kRimLift = 0.3f;         // added to the rim points
    static constexpr float kBottomLift = 0.425f;    // added to the bottom points
    static constexpr float kRimCapsuleLift = 1.0f;  // above the right rim marker
    static constexpr float kRimCapsuleHeight = 0.5f;
    static constexpr float kRimBoxLift = 0.5f;
    static constexpr float kRimBoxHeight = 1.0f;
    static constexpr float kRimExtraWidth = 1.0f;  // both rim colliders overhang the rim

    teavora::engine::Transform* l1 = nullptr;  // left end of the rim
    teavora::engine::Transform* r1 = nullptr;  // right end of the rim
    teavora::engine::Transform* l2 = nullptr;  // bottom left corner
    teavora::engine::Transform* r2 = nullptr;  // bottom right corner
    teavora::physics::CapsuleCollider2D* detectCheckIn = nullptr;

    // The first four points of the edge chain for the markers' world positions: right rim, down
    // the right wall, along the bottom, up the left wall.
    static std::vector<teavora::engine::Vector2> EdgePoints(teavora::engine::Vector2 r1,
                                                            teavora::engine::Vector2 r2,
                                                            teavora::engine::Vector2 l2,
                                                            teavora::engine::Vector2 l1);

  protected:
    void Start() override;
};
