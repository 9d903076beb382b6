/*
 * Builds small motifs by joining and cutting circles, ellipses, polygons and rounded boxes. The
 * outline builders only return a Shape for the caller to fill, while Ball and Ice paint at once,
 * back to front, cutting each layer with the optional clip. Y grows downwards, so a smaller y is
 * higher up.
 */
#include "scene/art/Ornaments.h"

#include <cmath>
#include <numbers>

#include "scene/art/Palette.h"

namespace teavora::art {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
Shape Clipped(const Shape& s, const Shape* clip) {
    return clip ? s.Intersect(*clip) : s;
}
}  // namespace

Shape Ornaments::Star(Point c, float outer, float inner, int points, float turn) {
    std::vector<Point> v;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii, starting straight up when turn is 0; with 4
        // points they lie 45 degrees apart.
        const float a = turn - kPi / 2 + i * kPi / points;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Shape::Polygon(std::move(v));
}

Shape Ornaments::Heart(Point c, float s) {
    const float r = s * 0.27f;
    // The centres are 1.9 r apart, less than two radii, so the lobes overlap and leave no gap
    // between them.
    const Shape lobes = Shape::Circle({c.x - r * 0.95f, c.y - s * 0.12f}, r)
                            .Union(Shape::Circle({c.x + r * 0.95f, c.y - s * 0.12f}, r));
    const Shape point = Shape::Polygon({{c.x - r * 1.85f, c.y - s * 0.02f},
                                        {c.x + r * 1.85f, c.y - s * 0.02f},
                                        {c.x, c.y + s * 0.42f}});
    return lobes.Union(point.Grown(s * 0.02f));
}

Shape Ornaments::Drop(Point c, float s) {
    const float r = s * 0.3f;
    const Point bulb{c.x, c.y + s * 0.15f};
    // The triangle's lower corners lie about 0.99 r from the bulb's centre, just inside it, so the
    // sides run into the circle without a notch.
    return Shape::Circle(bulb, r).Union(Shape::Polygon({{c.x, c.y - s * 0.45f},
                                                        {c.x + r * 0.93f, bulb.y - r * 0.35f},
                                                        {c.x - r * 0.93f, bulb.y - r * 0.35f}}));
}

Shape Ornaments::Leaf(Point c, float length, float width, float radians) {
    // Two overlapping discs: the lens between them is a leaf.
    const float half = length / 2;
    // The radius whose arcs meet at both tips; width divides, so it must not be 0. Length 10 and
    // width 4 give r = 29 / 4 = 7.25 and off = 5.25, leaving 2 on each side of the middle.
    const float r = (half * half + (width / 2) * (width / 2)) / width;
    const float off = r - width / 2;
    const Shape lens =
        Shape::Circle({c.x, c.y - off}, r).Intersect(Shape::Circle({c.x, c.y + off}, r));
    return lens.Rotated(radians, c);
}

Shape Ornaments::Sparkle(Point c, float s) {
    return Star(c, s * 0.5f, s * 0.13f, 4).Grown(s * 0.02f);
}

void Ornaments::Ball(Painter& p, Point c, float r, ArtColor colour, const Shape* clip) {
    const Shape ball = Shape::Circle(c, r);
    // The gradient's centre sits up and to the left, so the far lower-right rim, about 1.53 r
    // away, gets the darkest stop.
    p.Fill(Clipped(ball, clip),
           Paint::Radial({c.x - r * 0.35f, c.y - r * 0.4f}, r * 1.5f,
                         {{0, colour.Lighter(0.35f)}, {0.55f, colour}, {1, colour.Darker(0.45f)}}));
    p.Fill(Clipped(Shape::Ellipse({c.x - r * 0.35f, c.y - r * 0.42f}, r * 0.32f, r * 0.2f)
                       .Rotated(-0.6f, {c.x - r * 0.35f, c.y - r * 0.42f}),
                   clip),
           Palette::kWhite.Alpha(0.8f));
    p.Fill(Clipped(Shape::Circle({c.x + r * 0.38f, c.y + r * 0.35f}, r * 0.09f), clip),
           Palette::kWhite.Alpha(0.35f));
}

void Ornaments::Ice(Painter& p, Point c, float s, float radians, const Shape* clip) {
    const float h = s / 2;
    const Shape cube =
        Shape::RoundRect(c.x - h, c.y - h, c.x + h, c.y + h, s * 0.18f).Rotated(radians, c);
    p.Fill(Clipped(cube, clip), Palette::kWhite.Alpha(0.32f));
    p.Fill(Clipped(cube.Outline(s * 0.03f), clip), Palette::kWhite.Alpha(0.7f));
    // Turned about the cube's centre, not its own, so the glint keeps to the same corner at any
    // angle.
    const Shape glint =
        Shape::RoundRect(c.x - h * 0.6f, c.y - h * 0.6f, c.x - h * 0.1f, c.y - h * 0.35f, s * 0.06f)
            .Rotated(radians, c);
    p.Fill(Clipped(glint, clip), Palette::kWhite.Alpha(0.75f));
}

}  // namespace teavora::art
