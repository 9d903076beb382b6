/*
 * Works out world position, rotation and scale from local values by walking the parent chain, and
 * turns world values back into local ones. The setters raise a change count, and poseStamp() sums
 * those counts up the chain, so the cached pose is computed again only when the stamp differs.
 * World setters go through the local ones, which keeps the counts right.
 */
#include "platform/engine/Transform.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/engine/GameObject.h"

namespace teavora::engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Brings an angle into [0, 360): 725 gives 5 and -90 gives 270.
float Normalise360(float degrees) {
    if (degrees >= 0 && degrees < 360.0f) return degrees;  // what fmod gives, without it
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative remainder plus 360 rounds to exactly 360 in a float, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;  // most of the hierarchy: no sine and cosine to take
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Bit for bit, so that even a zero's sign counts as a change.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

int Transform::childCount() const {
    return static_cast<int>(owner_->childCount());
}

Transform& Transform::GetChild(int index) const {
    return owner_->child(static_cast<std::size_t>(index)).transform();
}

void Transform::SetLocalPosition(Vector3 local) {
    // Writing the same value again leaves the stamp alone, so readers that compare stamps have
    // nothing to redo.
    if (!SameBits(local, localPosition_)) Changed();
    localPosition_ = local;
}

void Transform::SetLocalRotationZ(float degrees) {
    if (!SameBits(degrees, localRotationZ_)) Changed();
    localRotationZ_ = degrees;
}

void Transform::SetLocalScale(Vector3 scale) {
    if (!SameBits(scale, localScale_)) Changed();
    localScale_ = scale;
}

void Transform::ComputePose(std::uint64_t stamp) const {
    // position() and eulerZ() in one walk up the chain, each summed in their own order.
    Vector3 p = localPosition_;
    float z = localRotationZ_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        p = t->ToParent(p);
        z += t->localRotationZ_;
    }
    pose_ = {p, Normalise360(z)};
    poseSeenAt_ = stamp;
}

// Must run while parent_ is still the old one, since poseStamp() walks the old chain. With an own
// count of 3 and ancestors adding up to 5, the stamp is 8 and the count becomes 9. Descendants add
// this count to theirs, so their stamps rise too.
void Transform::ParentChanging() {
    // Under any parent the stamp is at least this transform's own count: above what it was.
    changes_ = poseStamp() + 1;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Scales multiply axis by axis and rotations in the chain are ignored.
    for (Transform* p = parent(); p; p = p->parent()) {
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    }
    return s;
}

// The order is scale, rotate, then move: (1, 0, 0) with scale 2, rotation 90 and position (5, 0,
// 0) becomes (5, 2, 0), up to rounding.
Vector3 Transform::ToParent(Vector3 local) const {
    const Vector3 v{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    return Rotate(v, localRotationZ_) + localPosition_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 v = local;
    for (const Transform* t = this; t; t = t->parent_) v = t->ToParent(v);
    return v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    // The recursion reaches the root first, then each level undoes its move, rotation and scale,
    // the reverse of ToParent.
    Vector3 v = p ? p->InverseTransformPoint(world) : world;
    v = Rotate(v - localPosition_, -localRotationZ_);
    // An axis scaled to zero has no inverse; it yields 0 rather than infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

float Transform::eulerZ() const {
    float z = localRotationZ_;
    for (Transform* p = parent(); p; p = p->parent()) z += p->localRotationZ_;
    return Normalise360(z);
}

void Transform::SetEulerZ(float worldDegrees) {
    float parentZ = 0;
    for (Transform* p = parent(); p; p = p->parent()) parentZ += p->localRotationZ_;
    // The local angle is stored unnormalised: world 10 under a parent at 350 stores -340, and
    // eulerZ() still gives 10.
    SetLocalRotationZ(worldDegrees - parentZ);
}

}  // namespace teavora::engine
