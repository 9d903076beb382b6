#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "scene/art/Shape.h"

namespace teavora::test {
namespace {

using art::Lanes;
using art::Point;
using art::Shape;

// The painter works distances out four pixels at a time and relies on every lane being the
// scalar distance to the bit (a pixel's coverage, and which pixels a fill skips, come from it).
// Every kind of shape and combinator, at the points where their sums have edge cases: centres,
// axes, on vertices and edges, far away, and scattered ones.
TEST(ShapeLanesTest, FourPointsAtOnceAreEachPointsOwnDistance) {
    const Shape circle = Shape::Circle({20, 20}, 9);
    const Shape rect = Shape::RoundRect(4, 6, 36, 30, 5);
    const Shape letters = Shape::Capsule({2, 2}, {8, 30}, 2)
                              .Union(Shape::Capsule({12, 2}, {12, 2}, 3))  // a dot: zero length
                              .Union(Shape::Circle({30, 12}, 4))
                              .Union(Shape::RoundRect(22, 24, 38, 38, 0));
    const struct {
        const char* name;
        Shape shape;
    } shapes[] = {
        {"circle", circle},
        {"ellipse", Shape::Ellipse({20, 18}, 14, 6)},
        {"round rect", rect},
        {"square rect", Shape::RoundRect(10, 10, 30, 30, 0)},
        {"capsule", Shape::Capsule({5, 5}, {35, 25}, 3)},
        {"arc", Shape::Arc({20, 20}, 12, -2.5f, 0.7f, 2)},
        // A horizontal edge, a vertex on a pixel row, a concave corner.
        {"polygon", Shape::Polygon({{4, 4}, {36, 4}, {20.5f, 20.5f}, {36, 36}, {4, 30}})},
        {"rotated", rect.Rotated(0.6f, {20, 20})},
        {"moved", circle.Moved(3.25f, -2)},
        {"grown", rect.Grown(2.5f)},
        {"outline", circle.Outline(1.5f)},
        {"intersect", circle.Intersect(Shape::Ellipse({26, 20}, 10, 20))},
        {"subtract", rect.Subtract(circle.Grown(-3))},
        {"union of boxes", letters},
        {"union beside an ellipse", Shape::Ellipse({8, 8}, 6, 3).Union(letters)},
    };
    std::vector<Point> points;
    for (float y = -4.5f; y < 44; y += 1) {
        for (float x = -4.5f; x < 44; x += 0.5f) points.push_back({x, y});
    }
    for (const Point p : {Point{20, 20}, Point{20, 18}, Point{20.5f, 20.5f}, Point{4, 4},
                          Point{12, 2}, Point{-500, 300}, Point{1e6f, 0}}) {
        points.push_back(p);
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-10, 50);
    for (int i = 0; i < 2000; ++i) points.push_back({at(random), at(random)});
    while (points.size() % 4 != 0) points.push_back(points.back());

    for (const auto& [name, shape] : shapes) {
        SCOPED_TRACE(name);
        int differ = 0;
        for (std::size_t i = 0; i < points.size(); i += 4) {
            const Lanes xs{points[i].x, points[i + 1].x, points[i + 2].x, points[i + 3].x};
            const Lanes ys{points[i].y, points[i + 1].y, points[i + 2].y, points[i + 3].y};
            const Lanes d = shape.Distance(xs, ys);
            for (int lane = 0; lane < 4; ++lane) {
                const float one = shape.Distance(xs[lane], ys[lane]);
                if (std::bit_cast<std::uint32_t>(d[lane]) != std::bit_cast<std::uint32_t>(one)) {
                    if (++differ <= 3)
                        ADD_FAILURE() << "at (" << xs[lane] << ", " << ys[lane] << "): " << d[lane]
                                      << " against " << one;
                }
            }
        }
        EXPECT_EQ(differ, 0);
    }
}

}  // namespace
}  // namespace teavora::test
