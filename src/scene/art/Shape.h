#pragma once
#include <memory>
#include <vector>

#include "scene/art/Lanes.h"

namespace teavora::art {

struct Point {
    float x = 0, y = 0;
};

// An axis-aligned pixel box (x0, y0 inclusive corner, x1, y1 exclusive corner).
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A shape as a signed distance in pixels: negative inside, positive outside, so that coverage,
// strokes, soft edges and shadows all come from one number. Shapes are cheap values; the
// combinators share their parts.
class Shape {
  public:
    static Shape Circle(Point centre, float radius);
    static Shape Ellipse(Point centre, float rx, float ry);
    static Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
    // A segment with round ends (straws, beans, strokes of the title letters).
    static Shape Capsule(Point a, Point b, float radius);
    // A ring segment from angle a0 to a1 (radians, clockwise on screen from +x), round ends.
    static Shape Arc(Point centre, float radius, float a0, float a1, float halfThickness);
    static Shape Polygon(std::vector<Point> points);

    Shape Rotated(float radians, Point pivot) const;
    Shape Moved(float dx, float dy) const;
    Shape Grown(float by) const;           // rounded outward (negative shrinks)
    Shape Outline(float halfWidth) const;  // a band centred on the edge
    Shape Intersect(const Shape& other) const;
    Shape Subtract(const Shape& other) const;
    Shape Union(const Shape& other) const;

    float Distance(float x, float y) const;
    // Distance at four points at once: each lane exactly what Distance gives for its point.
    Lanes Distance(Lanes x, Lanes y) const;
    Box Bounds() const;
    // Whether the distance changes by at most the step between two points (true of every shape
    // here but those holding an ellipse, whose distance is an approximation): a distance found
    // at one pixel then tells every pixel within it, whichever pixel it was found at.
    bool IsDistanceExact() const;

  private:
    enum class Kind {
        Circle,
        Ellipse,
        RoundRect,
        Capsule,
        Arc,
        Polygon,
        Rotated,
        Moved,
        Grown,
        Intersect,
        Subtract,
        Union
    };
    struct Node;
    explicit Shape(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    static std::shared_ptr<const Node> Make(Node node);
    static float Distance(const Node& n, float x, float y);
    static Lanes Distance(const Node& n, Lanes x, Lanes y);
    static Box Bounds(const Node& n);

    std::shared_ptr<const Node> node_;
};

}  // namespace teavora::art
