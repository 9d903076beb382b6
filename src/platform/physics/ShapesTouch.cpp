#include "platform/physics/ShapesTouch.h"

#include <box2d/box2d.h>

namespace teavora::physics {
namespace {

// How far inside a polygon a point must lie for the test below to be sure of it, far above the
// rounding of Box2D's distance search.
constexpr float kSurelyInside = 1e-3f;  // metres

// A point of the shape's core, the outline b2TestOverlap measures between before it adds the
// shapes' skins: a circle's centre, a polygon's centroid. None for edges and chains.
bool CorePoint(const b2Shape& shape, const b2Transform& xf, b2Vec2& point) {
    switch (shape.GetType()) {
        case b2Shape::e_circle:
            point = b2Mul(xf, static_cast<const b2CircleShape&>(shape).m_p);
            return true;
        case b2Shape::e_polygon:
            point = b2Mul(xf, static_cast<const b2PolygonShape&>(shape).m_centroid);
            return true;
        default:
            return false;
    }
}

// Whether the point lies inside the shape, a polygon, by more than kSurelyInside.
bool WellInside(const b2Shape& shape, const b2Transform& xf, b2Vec2 point) {
    if (shape.GetType() != b2Shape::e_polygon) return false;
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    const b2Vec2 local = b2MulT(xf, point);
    for (int32 i = 0; i < polygon.m_count; ++i) {
        if (b2Dot(polygon.m_normals[i], local - polygon.m_vertices[i]) > -kSurelyInside) {
            return false;
        }
    }
    return true;
}

// Whether two shapes (circles or polygons: one child each) certainly overlap because a point of
// one's core lies well inside the other: their cores then meet, which is what b2TestOverlap
// would find, without its distance search (most of the cost of a trigger contact that holds,
// such as a piece resting in the liquid).
bool SurelyOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                   const b2Transform& xfB) {
    b2Vec2 point;
    return (CorePoint(b, xfB, point) && WellInside(a, xfA, point)) ||
           (CorePoint(a, xfA, point) && WellInside(b, xfB, point));
}

}  // namespace

bool ShapesTouch(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                 const b2Transform& xfB) {
    return SurelyOverlap(a, xfA, b, xfB) || b2TestOverlap(&a, childA, &b, childB, xfA, xfB);
}

}  // namespace teavora::physics
