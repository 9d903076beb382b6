#include "platform/engine/Transform.h"

#include <numbers>

#include "platform/engine/GameObject.h"

namespace teavora::engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float Normalise360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;  // most of the hierarchy: no sine and cosine to take
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
    return static_cast<int>(owner_->childCount());
}

Transform& Transform::GetChild(int index) const {
    return owner_->child(static_cast<std::size_t>(index)).transform();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent()) {
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    }
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 v{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    v = Rotate(v, localRotationZ) + localPosition;
    const Transform* p = parent();
    return p ? p->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    Vector3 v = p ? p->InverseTransformPoint(world) : world;
    v = Rotate(v - localPosition, -localRotationZ);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(v.x, localScale.x), safeDiv(v.y, localScale.y), safeDiv(v.z, localScale.z)};
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::eulerZ() const {
    float z = localRotationZ;
    for (Transform* p = parent(); p; p = p->parent()) z += p->localRotationZ;
    return Normalise360(z);
}

void Transform::SetEulerZ(float worldDegrees) {
    float parentZ = 0;
    for (Transform* p = parent(); p; p = p->parent()) parentZ += p->localRotationZ;
    localRotationZ = worldDegrees - parentZ;
}

}  // namespace teavora::engine
