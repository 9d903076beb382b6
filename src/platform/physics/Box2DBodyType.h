#pragma once
#include <box2d/box2d.h>

#include "platform/physics/Rigidbody2D.h"

namespace teavora::physics {

// Box2D's body type for ours: where a body is created and where its type changes. For the
// physics layer's own sources (Box2D is private to it).
inline b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace teavora::physics
