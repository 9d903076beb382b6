/*
 * Represents a shape as a tree of immutable nodes and answers signed distance queries by walking
 * it. The factories and combinators fill a Node and hand it to Make, which works out the box, the
 * flags and the cached geometry from the node's own numbers and its finished children, so trees
 * grow from the leaves up. Distance then recurses from the root, turning the query point into each
 * child's frame or combining the children's results. The scalar and four-lane versions must change
 * together, since callers may use either and expect equal results.
 */
#include "scene/art/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace teavora::art {

namespace {
// A segment from a to a + d, its squared length worked out once.
struct Segment {
    // A len2 of zero means both ends coincide; SegmentDistance2 tests for that before dividing.
    float ax = 0, ay = 0, dx = 0, dy = 0, len2 = 0;
    Segment() = default;
    Segment(float fromX, float fromY, float toX, float toY)
        : ax(fromX), ay(fromY), dx(toX - fromX), dy(toY - fromY), len2(dx * dx + dy * dy) {}
};
}  // namespace

// One primitive or combinator. The factories initialise it by position, from kind to boxBound, so
// the order of those members matters; the members after them rely on their default values until
// Make fills them. Once made it is const, which lets several shapes share it as a child.
struct Shape::Node {
    Kind kind;
    // Circle: centre, radius. Ellipse: centre, two radii. RoundRect: two corners, radius. Capsule:
    // two ends, radius. Arc: centre, radius, two angles, half thickness. Rotated: cosine, sine,
    // pivot. Moved: offset. Grown: amount, then 1 for an outline or 0 for plain growth. The other
    // kinds leave it zero.
    float p[8] = {};  // the primitive's numbers, meaning by kind
    std::vector<Point> points;
    // Rotated, Moved and Grown set a alone; Intersect, Subtract and Union set both; primitives
    // leave both null.
    std::shared_ptr<const Node> a, b;
    Box box;  // Bounds(), worked out once
    // From a point outside `box` the distance is never less than the distance to the box (true
    // of exact distances, and of the combinators that keep that; not of the ellipse's
    // approximation or an intersection).
    bool boxBound = false;
    bool exact = true;  // IsDistanceExact(): no ellipse in the shape
    // Worked out once in Make from the numbers above, with the same sums the distances did
    // at every point: a round rectangle's centre and inner half sizes, a capsule's segment, a
    // polygon's edges (each from the point before to its own point).
    float q[4] = {};
    Segment segment{};
    struct Edge {
        Segment segment;
        float x, y;    // its own point
        float ex, ey;  // the point before less its own
    };
    std::vector<Edge> edges{};
};

namespace {
float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}
// The squared distance from a point to a segment.
float SegmentDistance2(float px, float py, const Segment& s) {
    // t is how far along the segment the nearest point lies, clamped to its ends. For (0,0) to
    // (10,0) and the point (13,4), t is 130/100, clamped to 1, so the offset is (3,4) and the
    // result 25. A zero-length segment takes t = 0 and measures to its single point.
    const float t =
        s.len2 > 0 ? std::clamp(((px - s.ax) * s.dx + (py - s.ay) * s.dy) / s.len2, 0.0f, 1.0f) : 0;
    const float ex = px - s.ax - s.dx * t, ey = py - s.ay - s.dy * t;
    return ex * ex + ey * ey;
}
// The same sums on four points.
Lanes Length(Lanes x, Lanes y) {
    return Sqrt(x * x + y * y);
}
Lanes SegmentDistance2(Lanes px, Lanes py, const Segment& s) {
    // The length belongs to the segment, not to a lane, so one plain test serves all four points.
    const Lanes t =
        s.len2 > 0 ? Clamp(((px - s.ax) * s.dx + (py - s.ay) * s.dy) / s.len2, Splat(0), Splat(1))
                   : Splat(0);
    const Lanes ex = px - s.ax - s.dx * t, ey = py - s.ay - s.dy * t;
    return ex * ex + ey * ey;
}
Box Join(Box u, Box v) {
    return {std::min(u.x0, v.x0), std::min(u.y0, v.y0), std::max(u.x1, v.x1), std::max(u.y1, v.y1)};
}
// Far more than the rounding in any distance here (a few thousandths of a pixel at most).
constexpr float kBoundSlack = 0.05f;
}  // namespace

// Bounds can run first because it reads p, points and the children's boxes, none of which the
// steps below change.
std::shared_ptr<const Shape::Node> Shape::Make(Node node) {
    node.box = Bounds(node);
    const float* p = node.p;
    if (node.kind == Kind::RoundRect) {
        const float r = p[4];
        // The corner radius is taken off the half sizes here and given back in Distance. A box
        // from (0,0) to (20,10) with radius 3 gets centre (10,5) and inner half sizes 7 and 2.
        node.q[0] = (p[0] + p[2]) / 2;
        node.q[1] = (p[1] + p[3]) / 2;
        node.q[2] = (p[2] - p[0]) / 2 - r;
        node.q[3] = (p[3] - p[1]) / 2 - r;
    }
    if (node.kind == Kind::Capsule) node.segment = Segment(p[0], p[1], p[2], p[3]);
    const auto& v = node.points;
    // j trails i by one and starts at the last point, so the first edge closes the polygon. With
    // no points j wraps to a huge value, but the loop body does not run.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        node.edges.push_back({Segment(v[j].x, v[j].y, v[i].x, v[i].y), v[i].x, v[i].y,
                              v[j].x - v[i].x, v[j].y - v[i].y});
    }
    // One ellipse anywhere below clears the flag for every shape built on top of it.
    node.exact =
        node.kind != Kind::Ellipse && (!node.a || node.a->exact) && (!node.b || node.b->exact);
    switch (node.kind) {
        case Kind::Ellipse:
        // The larger of two distances can fall short of the distance to the shared box. If two big
        // rectangles overlap in a box with its corner at (0,0), the point (3,4) may be 3 from one
        // and 4 from the other, giving 4, while the box is 5 away.
        case Kind::Intersect:
            node.boxBound = false;
            break;
        case Kind::Rotated:
        case Kind::Moved:
        case Kind::Grown:
        case Kind::Subtract:
            // These keep the first child's guarantee. For Subtract the second child is irrelevant:
            // the max can only raise a's distance, and the box is a's own.
            node.boxBound = node.a->boxBound;
            break;
        case Kind::Union:
            // The minimum may come from either part, so both must keep the bound.
            node.boxBound = node.a->boxBound && node.b->boxBound;
            break;
        default:
            node.boxBound = true;
    }
    return std::make_shared<const Node>(std::move(node));
}

Shape Shape::Circle(Point c, float radius) {
    return Shape(Make(Node{Kind::Circle, {c.x, c.y, radius}, {}, {}, {}, {}, false}));
}
Shape Shape::Ellipse(Point c, float rx, float ry) {
    return Shape(Make(Node{Kind::Ellipse, {c.x, c.y, rx, ry}, {}, {}, {}, {}, false}));
}
// Expects x1 >= x0 and y1 >= y0, as std::clamp needs its limits in order. The radius stops at half
// the shorter side, so 8 on a 20 by 10 box becomes 5 and the inner half sizes do not go negative.
Shape Shape::RoundRect(float x0, float y0, float x1, float y1, float radius) {
    const float r = std::clamp(radius, 0.0f, std::min(x1 - x0, y1 - y0) / 2);
    return Shape(Make(Node{Kind::RoundRect, {x0, y0, x1, y1, r}, {}, {}, {}, {}, false}));
}
Shape Shape::Capsule(Point a, Point b, float radius) {
    return Shape(Make(Node{Kind::Capsule, {a.x, a.y, b.x, b.y, radius}, {}, {}, {}, {}, false}));
}
// a1 should not be below a0: no angle would then fall in the span, leaving just the two round
// ends. A span of a full turn or more gives a closed ring.
Shape Shape::Arc(Point c, float radius, float a0, float a1, float halfThickness) {
    return Shape(
        Make(Node{Kind::Arc, {c.x, c.y, radius, a0, a1, halfThickness}, {}, {}, {}, {}, false}));
}
Shape Shape::Polygon(std::vector<Point> points) {
    return Shape(Make(Node{Kind::Polygon, {}, std::move(points), {}, {}, {}, false}));
}

// Sine and cosine are taken once here, so queries cost no trigonometry for the rotation itself.
Shape Shape::Rotated(float radians, Point pivot) const {
    return Shape(Make(Node{Kind::Rotated,
                           {std::cos(radians), std::sin(radians), pivot.x, pivot.y},
                           {},
                           node_,
                           {},
                           {},
                           false}));
}
Shape Shape::Moved(float dx, float dy) const {
    return Shape(Make(Node{Kind::Moved, {dx, dy}, {}, node_, {}, {}, false}));
}
Shape Shape::Grown(float by) const {
    return Shape(Make(Node{Kind::Grown, {by, 0}, {}, node_, {}, {}, false}));
}
// Shares Kind::Grown with plain growth; the 1 makes Distance take the absolute value first, which
// turns the edge into the middle of a band.
Shape Shape::Outline(float halfWidth) const {
    return Shape(Make(Node{Kind::Grown, {halfWidth, 1}, {}, node_, {}, {}, false}));
}
Shape Shape::Intersect(const Shape& o) const {
    return Shape(Make(Node{Kind::Intersect, {}, {}, node_, o.node_, {}, false}));
}
Shape Shape::Subtract(const Shape& o) const {
    return Shape(Make(Node{Kind::Subtract, {}, {}, node_, o.node_, {}, false}));
}
// The argument becomes b, the part that Distance may skip by its box. When building a long union,
// keep the accumulated shape on the left and add one small part at a time, as StrokeFont::Word
// does.
Shape Shape::Union(const Shape& o) const {
    return Shape(Make(Node{Kind::Union, {}, {}, node_, o.node_, {}, false}));
}

float Shape::Distance(float x, float y) const {
    return Distance(*node_, x, y);
}
Lanes Shape::Distance(Lanes x, Lanes y) const {
    return Distance(*node_, x, y);
}
Box Shape::Bounds() const {
    return node_->box;
}
bool Shape::IsDistanceExact() const {
    return node_->exact;
}

float Shape::Distance(const Node& n, float x, float y) {
    const float* p = n.p;
    switch (n.kind) {
        case Kind::Circle:
            return Length(x - p[0], y - p[1]) - p[2];
        case Kind::Ellipse: {
            // A close approximation of the true distance, exact on the axes.
            const float qx = (x - p[0]) / p[2], qy = (y - p[1]) / p[3];
            const float k0 = Length(qx, qy);
            const float k1 = Length(qx / p[2], qy / p[3]);
            // At the centre both lengths are zero and the formula would be 0/0, so the smaller
            // radius, negated, stands in.
            if (k1 <= 0) return -std::min(p[2], p[3]);
            return k0 * (k0 - 1) / k1;
        }
        case Kind::RoundRect: {
            const float* q = n.q;
            // qx and qy are positive beyond the inner box. With the 20 by 10 box of radius 3, the
            // point (22,5) gives 5 and -2, so 5 + 0 - 3 = 2 outside; the centre gives -7 and -2,
            // so 0 - 2 - 3 = -5.
            const float qx = std::abs(x - q[0]) - q[2];
            const float qy = std::abs(y - q[1]) - q[3];
            return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                   std::min(std::max(qx, qy), 0.0f) - p[4];
        }
        case Kind::Capsule:
            return std::sqrt(SegmentDistance2(x, y, n.segment)) - p[4];
        case Kind::Arc: {
            const float dx = x - p[0], dy = y - p[1];
            // atan2 answers within half a turn of zero, so the angle is shifted by whole turns
            // into the turn that starts at a0. For an arc from 45 to 315 degrees, a point at -90
            // becomes 270 and lies in the span, while one at -10 becomes 350 and lies in the gap.
            float angle = std::atan2(dy, dx);
            const float twoPi = 2 * std::numbers::pi_v<float>;
            while (angle < p[3]) angle += twoPi;
            while (angle > p[3] + twoPi) angle -= twoPi;
            if (angle <= p[4]) return std::abs(Length(dx, dy) - p[2]) - p[5];
            // In the gap the nearest part of the arc is one of its ends, and measuring to those
            // points is what makes them round.
            const float e0 =
                Length(x - p[0] - p[2] * std::cos(p[3]), y - p[1] - p[2] * std::sin(p[3]));
            const float e1 =
                Length(x - p[0] - p[2] * std::cos(p[4]), y - p[1] - p[2] * std::sin(p[4]));
            return std::min(e0, e1) - p[5];
        }
        case Kind::Polygon: {
            // The nearest edge's squared distance, then one root: a correctly rounded square
            // root keeps order, so this is the least of the edges' distances exactly.
            float d2 = 1e30f;
            bool inside = false;
            for (const Node::Edge& e : n.edges) {
                d2 = std::min(d2, SegmentDistance2(x, y, e.segment));
                // Counts edges crossed by a ray towards +x; an odd count means inside, whichever
                // way the points run. The strict comparison on both ends counts a shared corner
                // consistently, and it rejects horizontal edges before the division by ey, which
                // would be zero.
                if ((e.y > y) != (e.segment.ay > y) && x < e.ex * (y - e.y) / e.ey + e.x)
                    inside = !inside;
            }
            const float d = std::sqrt(d2);
            return inside ? -d : d;
        }
        case Kind::Rotated: {
            // Query in the shape's own frame: rotate the point back about the pivot.
            const float dx = x - p[2], dy = y - p[3];
            // This is the inverse of the turn that Bounds applies to corners. For a quarter turn
            // about the origin (cosine 0, sine 1), the query (0,5) asks the child about (5,0), and
            // Bounds carries (5,0) to (0,5).
            return Distance(*n.a, p[2] + dx * p[0] + dy * p[1], p[3] - dx * p[1] + dy * p[0]);
        }
        case Kind::Moved:
            return Distance(*n.a, x - p[0], y - p[1]);
        case Kind::Grown: {
            const float d = Distance(*n.a, x, y);
            return p[1] != 0 ? std::abs(d) - p[0] : d - p[0];
        }
        case Kind::Intersect:
            return std::max(Distance(*n.a, x, y), Distance(*n.b, x, y));
        case Kind::Subtract:
            // Negating b's distance swaps its inside and outside. A point 5 inside a and 2 inside
            // b gives max(-5, 2) = 2, so it is outside the result.
            return std::max(Distance(*n.a, x, y), -Distance(*n.b, x, y));
        case Kind::Union: {
            const float da = Distance(*n.a, x, y);
            // A part whose box lies farther away than the nearest distance so far cannot be
            // nearer: the minimum is that distance, exactly (a title's letters are dozens).
            const Node& b = *n.b;
            if (b.boxBound) {
                const float dx = std::max({b.box.x0 - x, 0.0f, x - b.box.x1});
                const float dy = std::max({b.box.y0 - y, 0.0f, y - b.box.y1});
                const float reach = da + kBoundSlack;
                // Inside b's box nothing can be concluded, hence the test on dx and dy. A reach of
                // zero or less means the point is already inside a, which b cannot beat from
                // outside its box. Otherwise squares are compared to save a root: with da = 3 and
                // the box 4 away, 16 exceeds 3.05 squared and b is skipped.
                if ((dx > 0 || dy > 0) && (reach <= 0 || dx * dx + dy * dy > reach * reach))
                    return da;
            }
            return std::min(da, Distance(b, x, y));
        }
    }
    return 1e30f;
}

// Distance(n, x, y) above, four points at a time, step for step in the same order.
Lanes Shape::Distance(const Node& n, Lanes x, Lanes y) {
    const float* p = n.p;
    switch (n.kind) {
        case Kind::Circle:
            return Length(x - p[0], y - p[1]) - p[2];
        case Kind::Ellipse: {
            const Lanes qx = (x - p[0]) / p[2], qy = (y - p[1]) / p[3];
            const Lanes k0 = Length(qx, qy);
            const Lanes k1 = Length(qx / p[2], qy / p[3]);
            // Both choices are computed for all lanes, so a lane at the centre does divide by
            // zero; Select drops that value.
            return Select(k1 <= 0, Splat(-std::min(p[2], p[3])), k0 * (k0 - 1) / k1);
        }
        case Kind::RoundRect: {
            const float* q = n.q;
            const Lanes qx = Abs(x - q[0]) - q[2];
            const Lanes qy = Abs(y - q[1]) - q[3];
            return Length(Max(qx, Splat(0)), Max(qy, Splat(0))) + Min(Max(qx, qy), Splat(0)) - p[4];
        }
        case Kind::Capsule:
            return Sqrt(SegmentDistance2(x, y, n.segment)) - p[4];
        case Kind::Arc:
            // The angle takes the library's atan2: one point at a time.
            return Lanes{Distance(n, x[0], y[0]), Distance(n, x[1], y[1]), Distance(n, x[2], y[2]),
                         Distance(n, x[3], y[3])};
        case Kind::Polygon: {
            Lanes d2 = Splat(1e30f);
            LaneMask inside{};
            for (const Node::Edge& e : n.edges) {
                d2 = Min(d2, SegmentDistance2(x, y, e.segment));
                const LaneMask crosses = (e.y > y) != (e.segment.ay > y);
                // Beyond saving work, this keeps horizontal edges from the division below: they
                // cross in no lane, and a crossing in one lane proves ey is nonzero for all four.
                if (!Any(crosses)) continue;
                inside ^= crosses & (x < e.ex * (y - e.y) / e.ey + e.x);
            }
            const Lanes d = Sqrt(d2);
            return Select(inside, -d, d);
        }
        case Kind::Rotated: {
            const Lanes dx = x - p[2], dy = y - p[3];
            return Distance(*n.a, p[2] + dx * p[0] + dy * p[1], p[3] - dx * p[1] + dy * p[0]);
        }
        case Kind::Moved:
            return Distance(*n.a, x - p[0], y - p[1]);
        case Kind::Grown: {
            const Lanes d = Distance(*n.a, x, y);
            return p[1] != 0 ? Abs(d) - p[0] : d - p[0];
        }
        case Kind::Intersect:
            return Max(Distance(*n.a, x, y), Distance(*n.b, x, y));
        case Kind::Subtract:
            return Max(Distance(*n.a, x, y), -Distance(*n.b, x, y));
        case Kind::Union: {
            const Lanes da = Distance(*n.a, x, y);
            const Node& b = *n.b;
            if (b.boxBound) {
                const Lanes dx = Max(Max(b.box.x0 - x, Splat(0)), x - b.box.x1);
                const Lanes dy = Max(Max(b.box.y0 - y, Splat(0)), y - b.box.y1);
                const Lanes reach = da + kBoundSlack;
                const LaneMask far =
                    ((dx > 0) | (dy > 0)) & ((reach <= 0) | (dx * dx + dy * dy > reach * reach));
                // b can be skipped outright just when all four points are far. In a mixed group it
                // is evaluated for everyone, and Select still returns da in the far lanes, as the
                // scalar version would.
                if (All(far)) return da;
                return Select(far, da, Min(da, Distance(b, x, y)));
            }
            return Min(da, Distance(b, x, y));
        }
    }
    return Splat(1e30f);
}

Box Shape::Bounds(const Node& n) {
    const float* p = n.p;
    switch (n.kind) {
        case Kind::Circle:
            return {p[0] - p[2], p[1] - p[2], p[0] + p[2], p[1] + p[2]};
        case Kind::Ellipse:
            return {p[0] - p[2], p[1] - p[3], p[0] + p[2], p[1] + p[3]};
        case Kind::RoundRect:
            return {p[0], p[1], p[2], p[3]};
        case Kind::Capsule:
            return {std::min(p[0], p[2]) - p[4], std::min(p[1], p[3]) - p[4],
                    std::max(p[0], p[2]) + p[4], std::max(p[1], p[3]) + p[4]};
        case Kind::Arc: {
            // Covers the whole ring whatever the angles, so a short arc's box is larger than the
            // arc.
            const float r = p[2] + p[5];
            return {p[0] - r, p[1] - r, p[0] + r, p[1] + r};
        }
        case Kind::Polygon: {
            // Starts inside out so that the first Join replaces it entirely; a polygon without
            // points keeps this inverted box.
            Box box{1e30f, 1e30f, -1e30f, -1e30f};
            for (const auto& v : n.points) box = Join(box, {v.x, v.y, v.x, v.y});
            return box;
        }
        case Kind::Rotated: {
            // Turns the child's box, not its outline, so the result encloses the shape but may be
            // loose: a circle of radius 10 turned by 45 degrees gets half sides of about 14.1.
            const Box in = n.a->box;
            Box out{1e30f, 1e30f, -1e30f, -1e30f};
            for (const Point c : {Point{in.x0, in.y0}, Point{in.x1, in.y0}, Point{in.x0, in.y1},
                                  Point{in.x1, in.y1}}) {
                const float dx = c.x - p[2], dy = c.y - p[3];
                const float rx = p[2] + dx * p[0] - dy * p[1], ry = p[3] + dx * p[1] + dy * p[0];
                out = Join(out, {rx, ry, rx, ry});
            }
            return out;
        }
        case Kind::Moved: {
            const Box in = n.a->box;
            return {in.x0 + p[0], in.y0 + p[1], in.x1 + p[0], in.y1 + p[1]};
        }
        case Kind::Grown: {
            const Box in = n.a->box;
            // The absolute value widens the box for a shrunken shape too, which is loose but still
            // encloses it.
            const float g = std::abs(p[0]);
            return {in.x0 - g, in.y0 - g, in.x1 + g, in.y1 + g};
        }
        case Kind::Intersect: {
            // Parts that do not overlap give an inverted box: spans 0 to 5 and 8 to 12 yield x0 =
            // 8 and x1 = 5.
            const Box u = n.a->box, v = n.b->box;
            return {std::max(u.x0, v.x0), std::max(u.y0, v.y0), std::min(u.x1, v.x1),
                    std::min(u.y1, v.y1)};
        }
        case Kind::Subtract:
            return n.a->box;
        case Kind::Union:
            return Join(n.a->box, n.b->box);
    }
    return {};
}

}  // namespace teavora::art
