#include "Scripts/Gameplay/Cup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"

using teavora::engine::Vector2;
using teavora::physics::BoxCollider2D;
using teavora::physics::CapsuleCollider2D;
using teavora::physics::EdgeCollider2D;

namespace {
// A marker's position in the cup's own frame: its world position while the cup stands at the
// origin unscaled, and still the collider's local point when the screen fitting scales the world.
Vector2 Flat(const teavora::engine::Transform& cup, const teavora::engine::Transform& t) {
    const auto p = cup.InverseTransformPoint(t.position());
    return {p.x, p.y};
}
}  // namespace

std::vector<Vector2> Cup::EdgePoints(Vector2 r1, Vector2 r2, Vector2 l2, Vector2 l1) {
    return {{r1.x + kEdgeMarginX, r1.y + kRimLift},
            {r2.x + kEdgeMarginX, r2.y + kBottomLift},
            {l2.x - kEdgeMarginX, l2.y + kBottomLift},
            {l1.x - kEdgeMarginX, l1.y + kRimLift}};
}

void Cup::Start() {
    auto* edge = gameObject().GetComponent<EdgeCollider2D>();
    if (!edge || !l1 || !r1 || !l2 || !r2) {
        log().Error("Cup: the edge collider or a corner marker is missing");
        return;
    }
    const auto corners = EdgePoints(Flat(transform(), *r1), Flat(transform(), *r2),
                                    Flat(transform(), *l2), Flat(transform(), *l1));
    // Only the first four points are the cup's; any further ones stay as the scene set them.
    std::vector<Vector2> points = edge->points();
    if (points.size() < corners.size()) points.resize(corners.size());
    std::copy(corners.begin(), corners.end(), points.begin());
    edge->SetPoints(std::move(points));

    if (detectCheckIn) detectCheckIn->SetOffset({0, corners[1].y});

    const Vector2 rimRight = Flat(transform(), *r1);
    const float rimWidth = rimRight.x - Flat(transform(), *l1).x + kRimExtraWidth;
    if (auto* capsule = gameObject().GetComponentInChildren<CapsuleCollider2D>()) {
        capsule->SetOffset({0, rimRight.y + kRimCapsuleLift});
        capsule->SetSize({rimWidth, kRimCapsuleHeight});
    }
    if (auto* box = gameObject().GetComponentInChildren<BoxCollider2D>()) {
        box->SetOffset({0, rimRight.y + kRimBoxLift});
        box->SetSize({rimWidth, kRimBoxHeight});
    }
}
