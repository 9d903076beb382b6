#pragma once

class b2Shape;
struct b2Transform;

namespace teavora::physics {

// Whether two Box2D shapes (a child of each) overlap: the answer of b2TestOverlap, which
// measures the distance between the shapes' cores. When a point of one core (a circle's centre, a
// polygon's centroid) lies well inside the other shape, a polygon, the cores certainly meet and
// that distance search, most of the cost of a trigger contact that holds, is skipped.
bool ShapesTouch(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                 const b2Transform& xfB);

}  // namespace teavora::physics
