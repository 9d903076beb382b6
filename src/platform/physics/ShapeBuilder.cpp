/*
 * Converts circles, boxes, polygons and edges from local units into Box2D fixtures on one body.
 * The Add methods place their points with Place, measure the scaled result against a minimum
 * extent or area, and hand what passes to Create, which appends the new fixture to the caller's
 * list. Polygons are first reduced to a convex hull and then cut into pieces if needed.
 */
#include "platform/physics/ShapeBuilder.h"

#include <box2d/box2d.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace teavora::physics {
namespace {

using engine::Vector2;

// Below this a shape is too thin for Box2D to resolve contacts (its linear slop).
constexpr float kMinimumExtent = b2_linearSlop;
constexpr float kMinimumArea = kMinimumExtent * kMinimumExtent;

// Positive when o, a, b turn left, zero when collinear: (0,0), (1,0), (1,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise convex hull without collinear or doubled points (monotone chain).
std::vector<Vector2> ConvexHull(std::vector<Vector2> pts) {
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<Vector2> hull(2 * pts.size());
    std::size_t k = 0;
    for (const Vector2& p : pts) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The upper chain starts from the lower chain's last point; this bound keeps the loop below
    // from popping that point.
    const std::size_t lower = k + 1;
    for (std::size_t i = pts.size() - 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped.
    hull.resize(k - 1);
    return hull;
}

// Shoelace sum: the unit square adds up to 2, halved to 1.
float Area(const std::vector<Vector2>& hull) {
    float twice = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Vector2 a = hull[i], b = hull[(i + 1) % hull.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

}  // namespace

// Keeps pointers to the body, base definition, logger and list, so all four must outlive the
// builder.
ShapeBuilder::ShapeBuilder(b2Body& body, const b2FixtureDef& base, Vector2 offset, Vector2 scale,
                           engine::Logger& log, std::vector<b2Fixture*>& out)
    : body_(&body), base_(&base), offset_(offset), scale_(scale), log_(&log), out_(&out) {}

Vector2 ShapeBuilder::Place(Vector2 local) const {
    // The offset is scaled too: x = 1 with offset 1 and scale 2 lands at 4, not 3.
    return {(local.x + offset_.x) * scale_.x, (local.y + offset_.y) * scale_.y};
}

void ShapeBuilder::Create(const b2Shape& shape) {
    b2FixtureDef def = *base_;
    def.shape = &shape;
    // CreateFixture clones the shape, so callers may pass one from their stack.
    out_->push_back(body_->CreateFixture(&def));
}

void ShapeBuilder::AddCircle(Vector2 center, float radius) {
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2, -3)
    // gives 1.5.
    const float r = std::abs(radius) * std::max(std::abs(scale_.x), std::abs(scale_.y));
    if (r < kMinimumExtent) {
        log_->Warning("Collider shape skipped: circle radius too small");
        return;
    }
    b2CircleShape circle;
    const Vector2 c = Place(center);
    circle.m_p.Set(c.x, c.y);
    circle.m_radius = r;
    Create(circle);
}

void ShapeBuilder::AddBox(Vector2 center, Vector2 size) {
    const float hx = std::abs(size.x * scale_.x) / 2;
    const float hy = std::abs(size.y * scale_.y) / 2;
    if (hx * 2 < kMinimumExtent || hy * 2 < kMinimumExtent) {
        log_->Warning("Collider shape skipped: box too thin");
        return;
    }
    b2PolygonShape box;
    const Vector2 c = Place(center);
    box.SetAsBox(hx, hy, b2Vec2(c.x, c.y), 0);
    Create(box);
}

void ShapeBuilder::AddPolygon(std::span<const Vector2> points) {
    std::vector<Vector2> placed;
    placed.reserve(points.size());
    for (const Vector2& p : points) placed.push_back(Place(p));
    // Built after placing, so a mirroring scale cannot leave the corners clockwise.
    const std::vector<Vector2> hull = ConvexHull(std::move(placed));
    if (hull.size() < 3 || Area(hull) < kMinimumArea) {
        log_->Warning("Collider shape skipped: polygon has no area");
        return;
    }
    // A fan of pieces sharing the first corner, each within Box2D's corner limit.
    constexpr std::size_t kMaxCorners = b2_maxPolygonVertices;
    // Neighbouring pieces share an edge, hence the step of two less than the limit. With a limit
    // of 8, a hull of 10 gives corners 0 to 7, then 0, 7, 8, 9.
    for (std::size_t first = 1; first + 1 < hull.size(); first += kMaxCorners - 2) {
        std::array<b2Vec2, kMaxCorners> corners;
        std::size_t n = 0;
        corners[n++].Set(hull[0].x, hull[0].y);
        for (std::size_t i = first; i < hull.size() && n < kMaxCorners; ++i) {
            corners[n++].Set(hull[i].x, hull[i].y);
        }
        b2PolygonShape polygon;
        polygon.Set(corners.data(), static_cast<int32>(n));
        Create(polygon);
    }
}

void ShapeBuilder::AddEdge(Vector2 a, Vector2 b, float radius) {
    const Vector2 pa = Place(a), pb = Place(b);
    const Vector2 d = pb - pa;
    if (std::sqrt(d.x * d.x + d.y * d.y) < kMinimumExtent) return;  // a doubled point: no segment
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(pa.x, pa.y), b2Vec2(pb.x, pb.y));
    // The radius is used as given, unscaled, and never goes below Box2D's default skin.
    edge.m_radius = std::max(edge.m_radius, radius);
    Create(edge);
}

}  // namespace teavora::physics
