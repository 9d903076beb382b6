/*
 * Draws each topping sprite from layered shapes, scaled to whatever canvas it is given. Draw looks
 * the name up in kToppings, fits a frame of that entry's aspect into the canvas, and DrawTopping
 * passes the frame to the routine for that name. The routines place everything by fractions of the
 * frame and paint from back to front, so the order of their calls decides what covers what. A new
 * topping needs both a table entry and a branch in DrawTopping.
 */
#include "scene/art/ToppingArt.h"

#include <array>
#include <cmath>

#include "scene/art/Ornaments.h"
#include "scene/art/Palette.h"

namespace teavora::art {

namespace {

// The drawing's box inside the picture: its proportions, centred, a little margin kept.
struct Frame {
    float x, y, w, h;
    // u and v are fractions of the frame, but values outside 0 to 1 are allowed; RedBean centres a
    // cutting circle above the frame this way.
    Point At(float u, float v) const { return {x + u * w, y + v * h}; }
    float Min() const { return std::min(w, h); }
};

constexpr float kMargin = 0.04f;

// Takes the largest box of the given aspect that fits within the margins. On a 100 by 100 canvas
// with aspect 1.5, the room is 92 by 92, so the width stays 92, the height becomes 61.3 and y is
// 19.3.
Frame Fit(const Painter& p, float aspect) {
    float w = p.W() * (1 - 2 * kMargin), h = p.H() * (1 - 2 * kMargin);
    if (w / h > aspect) {
        w = h * aspect;
    } else {
        h = w / aspect;
    }
    return {(p.W() - w) / 2, (p.H() - h) / 2, w, h};
}

void Outlined(Painter& p, const Shape& s, const Paint& fill, ArtColor edge, float width) {
    p.Fill(s, fill);
    // Shrinking by half the width first puts the band wholly inside the shape: a width of 4 covers
    // depths 0 to 4, so the outline does not spill past the frame.
    p.Stroke(s.Grown(-width / 2), width, edge);
}

void Pearl(Painter& p, const Frame& f) {
    Ornaments::Ball(p, f.At(0.5f, 0.5f), f.Min() * 0.5f, ArtColor::Hex(0x3A2014));
}

void PoppingBall(Painter& p, const Frame& f, ArtColor skin, ArtColor juice) {
    const Point c = f.At(0.5f, 0.5f);
    const float r = f.Min() * 0.5f;
    const Shape ball = Shape::Circle(c, r);
    p.Fill(ball, Paint::Radial({c.x - r * 0.2f, c.y - r * 0.25f}, r * 1.2f,
                               {{0, skin.Lighter(0.5f)}, {0.6f, skin}, {1, skin.Darker(0.25f)}}));
    // The soft core stays within the skin: its offset of about 0.18 r, radius of 0.55 r and fade
    // of 0.2 r add up to 0.93 r.
    p.Fill(Shape::Circle({c.x + r * 0.1f, c.y + r * 0.15f}, r * 0.55f), juice.Alpha(0.45f),
           r * 0.2f);
    p.Stroke(ball.Grown(-r * 0.05f), r * 0.08f, skin.Darker(0.3f).Alpha(0.6f));
    p.Fill(Shape::Ellipse({c.x - r * 0.35f, c.y - r * 0.42f}, r * 0.3f, r * 0.17f)
               .Rotated(-0.6f, {c.x - r * 0.35f, c.y - r * 0.42f}),
           Palette::kWhite.Alpha(0.9f));
    p.Fill(Shape::Circle({c.x + r * 0.45f, c.y - r * 0.2f}, r * 0.08f),
           Palette::kWhite.Alpha(0.7f));
}

// A jelly cube seen from slightly above: front face, a lighter top face, a glint.
void Cube(Painter& p, const Frame& f, ArtColor colour, float alpha) {
    // The front face gives up topH above and slant on the right, and the top and side faces fill
    // that room. The 0.22 in the top's first corner has to match topH.
    const float topH = f.h * 0.22f, slant = f.w * 0.12f;
    const float r = f.Min() * 0.1f;
    const Shape front = Shape::RoundRect(f.x, f.y + topH, f.x + f.w - slant, f.y + f.h, r);
    const Shape top =
        Shape::Polygon(
            {f.At(0, 0.22f), {f.x + slant, f.y}, {f.x + f.w, f.y}, {f.x + f.w - slant, f.y + topH}})
            .Grown(-r * 0.3f)
            .Grown(r * 0.3f);
    const Shape side = Shape::Polygon({{f.x + f.w - slant, f.y + topH},
                                       {f.x + f.w, f.y},
                                       {f.x + f.w, f.y + f.h - topH},
                                       {f.x + f.w - slant, f.y + f.h}});
    const ArtColor c = colour.Alpha(alpha);
    p.Fill(side, c.Darker(0.22f));
    p.Fill(front, Paint::Linear(f.At(0, 0.2f), f.At(0, 1), c.Lighter(0.08f), c.Darker(0.12f)));
    p.Fill(top, c.Lighter(0.3f));
    const float edge = std::max(2.0f, f.Min() * 0.04f);
    // The faces touch, so the union's distance is about zero along their shared edges as well, and
    // this one stroke draws the inner edges together with the silhouette. The edge colour comes
    // from colour, not c, so it does not take on the faces' alpha.
    p.Stroke(front.Union(top).Union(side), edge, colour.Darker(0.4f).Lighter(0.15f));
    p.Fill(Shape::RoundRect(f.x + f.w * 0.1f, f.y + topH + f.h * 0.1f, f.x + f.w * 0.22f,
                            f.y + f.h * 0.62f, f.w * 0.05f),
           Palette::kWhite.Alpha(0.5f));
    p.Fill(Shape::Circle(f.At(0.72f, 0.42f), f.Min() * 0.05f), Palette::kWhite.Alpha(0.55f));
}

void Pudding(Painter& p, const Frame& f) {
    // Growing the polygon outward rounds its corners, because points beyond a corner are measured
    // to the corner itself.
    const Shape flan = Shape::Polygon({f.At(0.2f, 0.12f), f.At(0.8f, 0.12f), f.At(0.98f, 0.96f),
                                       f.At(0.02f, 0.96f)})
                           .Grown(f.Min() * 0.03f);
    const ArtColor custard = ArtColor::Hex(0xFFD66B);
    p.Fill(flan, Paint::Linear(f.At(0, 0.1f), f.At(0, 1), custard.Lighter(0.3f),
                               ArtColor::Hex(0xF2B33D)));
    // Caramel on the top, running down in drips.
    const Shape caramel =
        Shape::RoundRect(f.x, f.y, f.x + f.w, f.y + f.h * 0.3f, 0)
            .Union(Shape::Capsule(f.At(0.32f, 0.3f), f.At(0.32f, 0.42f), f.w * 0.045f))
            .Union(Shape::Capsule(f.At(0.6f, 0.3f), f.At(0.6f, 0.5f), f.w * 0.05f))
            .Union(Shape::Capsule(f.At(0.78f, 0.3f), f.At(0.8f, 0.38f), f.w * 0.04f))
            .Intersect(flan);
    p.Fill(caramel, Paint::Linear(f.At(0, 0.1f), f.At(0, 0.45f), ArtColor::Hex(0xA8561F),
                                  ArtColor::Hex(0x7A3A14)));
    p.Stroke(flan.Grown(-f.Min() * 0.015f), f.Min() * 0.035f, ArtColor::Hex(0x9A5A1C).Alpha(0.6f));
    p.Fill(Shape::Capsule(f.At(0.18f, 0.5f), f.At(0.12f, 0.85f), f.w * 0.035f),
           Palette::kWhite.Alpha(0.5f));
    p.Fill(Shape::Ellipse(f.At(0.4f, 0.16f), f.w * 0.12f, f.h * 0.04f),
           Palette::kWhite.Alpha(0.45f));
}

void RedBean(Painter& p, const Frame& f) {
    const Point c = f.At(0.5f, 0.5f);
    // The circle's centre lies 0.55 of the height above the frame and its radius is 0.62, so it
    // dips to 0.07 and leaves a shallow notch in the top of the bean.
    const Shape bean = Shape::Ellipse(c, f.w * 0.5f, f.h * 0.5f)
                           .Subtract(Shape::Circle(f.At(0.5f, -0.55f), f.h * 0.62f));
    const ArtColor red = ArtColor::Hex(0x8E2B2E);
    Outlined(p, bean,
             Paint::Radial(f.At(0.35f, 0.3f), f.w * 0.7f, red.Lighter(0.25f), red.Darker(0.3f)),
             red.Darker(0.45f), std::max(1.0f, f.Min() * 0.07f));
    p.Fill(Shape::Capsule(f.At(0.42f, 0.3f), f.At(0.58f, 0.3f), f.h * 0.06f),
           Palette::kCream.Alpha(0.9f));
    p.Fill(Shape::Ellipse(f.At(0.3f, 0.5f), f.w * 0.12f, f.h * 0.1f), Palette::kWhite.Alpha(0.55f));
}

void Crystal(Painter& p, const Frame& f) {
    const Point c = f.At(0.5f, 0.5f);
    const float r = f.Min() * 0.5f;
    const Shape ball = Shape::Circle(c, r);
    // Alpha rises from 0.55 at the centre to 0.9 at the rim, so the ball looks clearest in the
    // middle.
    p.Fill(ball, Paint::Radial(c, r,
                               {{0, Palette::kWhite.Alpha(0.55f)},
                                {0.7f, ArtColor::Hex(0xE4F1F6, 0.65f)},
                                {1, ArtColor::Hex(0xB9D7E3, 0.9f)}}));
    p.Stroke(ball.Grown(-r * 0.05f), std::max(2.0f, r * 0.1f), ArtColor::Hex(0x8DB8C9));
    // 3.6 to 4.5 radians is about 206 to 258 degrees clockwise from the right, which puts the
    // glint at the upper left.
    p.Fill(Shape::Arc(c, r * 0.68f, 3.6f, 4.5f, r * 0.1f), Palette::kWhite.Alpha(0.95f));
    p.Fill(Shape::Circle({c.x + r * 0.35f, c.y + r * 0.38f}, r * 0.12f),
           Palette::kWhite.Alpha(0.7f));
}

void Mochi(Painter& p, const Frame& f) {
    const Point c = f.At(0.5f, 0.55f);
    // The ellipse would reach 0.55 + 0.43 = 0.98 of the height; cutting it at 0.95 gives the mochi
    // a flat base to sit on.
    const Shape body = Shape::Ellipse(c, f.w * 0.5f, f.h * 0.43f)
                           .Intersect(Shape::RoundRect(f.x, f.y, f.x + f.w, f.y + f.h * 0.95f, 0))
                           .Grown(-f.Min() * 0.02f)
                           .Grown(f.Min() * 0.02f);
    const ArtColor pink = ArtColor::Hex(0xFFC9D6);
    Outlined(p, body, Paint::Radial(f.At(0.4f, 0.35f), f.w * 0.65f, Palette::kWhite, pink),
             ArtColor::Hex(0xE58FA6), std::max(1.0f, f.Min() * 0.04f));
    // A sleepy little face and blushing cheeks.
    const float e = f.Min();
    p.Fill(Shape::Circle(f.At(0.37f, 0.55f), e * 0.04f), Palette::kInk);
    p.Fill(Shape::Circle(f.At(0.63f, 0.55f), e * 0.04f), Palette::kInk);
    // The span of about 23 to 157 degrees is the lower part of the circle, since y points down, so
    // the mouth curves into a smile.
    p.Fill(Shape::Arc(f.At(0.5f, 0.6f), e * 0.06f, 0.4f, 2.74f, e * 0.018f), Palette::kInk);
    p.Fill(Shape::Ellipse(f.At(0.27f, 0.66f), e * 0.07f, e * 0.04f), Palette::kPink.Alpha(0.6f));
    p.Fill(Shape::Ellipse(f.At(0.73f, 0.66f), e * 0.07f, e * 0.04f), Palette::kPink.Alpha(0.6f));
    p.Fill(
        Shape::Ellipse(f.At(0.33f, 0.28f), e * 0.12f, e * 0.06f).Rotated(-0.4f, f.At(0.33f, 0.28f)),
        Palette::kWhite.Alpha(0.8f));
}

void Cookie(Painter& p, const Frame& f) {
    // The corners keep at least 0.04 of the frame's size from its edges, which leaves room for the
    // growth that rounds them.
    const Shape crumb = Shape::Polygon({f.At(0.08f, 0.35f), f.At(0.3f, 0.06f), f.At(0.62f, 0.12f),
                                        f.At(0.94f, 0.3f), f.At(0.9f, 0.72f), f.At(0.6f, 0.94f),
                                        f.At(0.22f, 0.88f), f.At(0.04f, 0.66f)})
                            .Grown(f.Min() * 0.04f);
    const ArtColor dough = ArtColor::Hex(0xC98B4E);
    Outlined(p, crumb,
             Paint::Linear(f.At(0, 0), f.At(0, 1), dough.Lighter(0.2f), dough.Darker(0.15f)),
             dough.Darker(0.45f), std::max(1.0f, f.Min() * 0.06f));
    const ArtColor chip = ArtColor::Hex(0x4A2A1A);
    for (const Point at : {f.At(0.3f, 0.4f), f.At(0.62f, 0.35f), f.At(0.5f, 0.7f),
                           f.At(0.78f, 0.6f), f.At(0.2f, 0.68f)}) {
        p.Fill(Shape::Circle(at, f.Min() * 0.09f), chip);
    }
    p.Fill(Shape::Capsule(f.At(0.3f, 0.18f), f.At(0.55f, 0.16f), f.Min() * 0.04f),
           Palette::kWhite.Alpha(0.4f));
}

struct Topping {
    const char* name;
    float aspect;  // width over height, as the piece's collider
};

constexpr std::array kToppings = {
    Topping{"topping_pearl", 1},
    Topping{"topping_pop_strawberry", 1},
    Topping{"topping_grass_jelly", 1},
    Topping{"topping_coconut_jelly", 0.8f / 0.45f},
    Topping{"topping_pudding", 0.8f / 0.65f},
    Topping{"topping_red_bean", 0.45f / 0.3f},
    Topping{"topping_aloe", 1},
    Topping{"topping_lychee_jelly", 0.7f / 0.6f},
    Topping{"topping_crystal_boba", 1},
    Topping{"topping_mochi", 1},
    Topping{"topping_pop_mango", 1},
    Topping{"topping_cookie", 0.55f / 0.4f},
};

// A name without a branch paints nothing, and Draw would still return true for it if the table
// lists it.
void DrawTopping(std::string_view name, Painter& p, const Frame& f) {
    if (name == "topping_pearl") return Pearl(p, f);
    if (name == "topping_pop_strawberry")
        return PoppingBall(p, f, ArtColor::Hex(0xFF6F8E), ArtColor::Hex(0xC81E4A));
    if (name == "topping_pop_mango")
        return PoppingBall(p, f, ArtColor::Hex(0xFFB830), ArtColor::Hex(0xF07A10));
    if (name == "topping_grass_jelly") return Cube(p, f, ArtColor::Hex(0x2F3B2C), 0.95f);
    if (name == "topping_coconut_jelly") return Cube(p, f, ArtColor::Hex(0xF4F1E6), 0.9f);
    if (name == "topping_aloe") return Cube(p, f, ArtColor::Hex(0xBFE9B4), 0.8f);
    if (name == "topping_lychee_jelly") return Cube(p, f, ArtColor::Hex(0xFFE3EA), 0.85f);
    if (name == "topping_pudding") return Pudding(p, f);
    if (name == "topping_red_bean") return RedBean(p, f);
    if (name == "topping_crystal_boba") return Crystal(p, f);
    if (name == "topping_mochi") return Mochi(p, f);
    if (name == "topping_cookie") return Cookie(p, f);
}

}  // namespace

// The name must match exactly. An unknown one returns false before anything is painted, so the
// caller can try another source.
bool ToppingArt::Draw(std::string_view name, Painter& p) {
    for (const auto& t : kToppings) {
        if (name == t.name) {
            DrawTopping(name, p, Fit(p, t.aspect));
            return true;
        }
    }
    return false;
}

std::vector<std::string> ToppingArt::Names() {
    std::vector<std::string> names;
    for (const auto& t : kToppings) names.emplace_back(t.name);
    return names;
}

}  // namespace teavora::art
