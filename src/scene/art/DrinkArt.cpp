/*
 * Paints the drink pictures and tag badges, choosing what to draw from the name: a prefix selects
 * the painting routine and the rest is looked up as a key in a style table. The routines take
 * their colours and extras from the row found and their sizes from the painter's width and height,
 * so a picture scales with its canvas. Within a routine the order of fills is the stacking order,
 * later ones covering earlier ones. The list of names is built from the same tables, so a new row
 * is both drawable and listed.
 */
#include "scene/art/DrinkArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "scene/art/Ornaments.h"
#include "scene/art/Palette.h"
#include "scene/art/UiArt.h"

namespace teavora::art {

namespace {

// One flavour's look, shared by its three pictures. The picker cup uses every colour, the gameplay
// column only the tea, and the resting pearls only the pearl colour. Stripes appear in the cup and
// the column, ice in the cup and among the resting pearls.
struct DrinkStyle {
    const char* key;
    ArtColor tea, foam, pearl, straw;
    bool tigerStripes;  // brown sugar syrup running down the sides
    bool ice;
};

// The two flags at the end of a row are positional: stripes first, then ice. FindDrink hands out
// pointers into this array, which lasts as long as the program.
constexpr std::array kDrinks = {
    DrinkStyle{"classic", ArtColor::Hex(0xC99466), ArtColor::Hex(0xF3DDC2), Palette::kPearl,
               Palette::kPink, false, false},
    DrinkStyle{"taro", ArtColor::Hex(0xB79AD8), ArtColor::Hex(0xEADFF7), Palette::kPearl,
               Palette::kMint, false, false},
    DrinkStyle{"matcha", ArtColor::Hex(0x96C270), ArtColor::Hex(0xE3F1D2), Palette::kPearl,
               Palette::kPink, false, false},
    DrinkStyle{"brownsugar", ArtColor::Hex(0xEBD6BB), ArtColor::Hex(0xFBF1E4),
               ArtColor::Hex(0x4A2412), Palette::kCaramel, true, false},
    DrinkStyle{"strawberry", ArtColor::Hex(0xF5A9BC), ArtColor::Hex(0xFFE1E9), Palette::kPearl,
               Palette::kMint, false, true},
    DrinkStyle{"thai", ArtColor::Hex(0xF29A52), ArtColor::Hex(0xFCE2C6), Palette::kPearl,
               Palette::kLavender, false, true},
    DrinkStyle{"mango", ArtColor::Hex(0xF8C64E), ArtColor::Hex(0xFFF0C4), Palette::kPearl,
               Palette::kPink, false, true},
    DrinkStyle{"honeydew", ArtColor::Hex(0xB5E2A8), ArtColor::Hex(0xE9F8E3), Palette::kPearl,
               Palette::kPeach, false, true},
};

enum class Icon { Star, Drop, Leaf, Flame, Heart, Chili, Cherry, Sparkle };
// A badge's key, its base colour (lightened and darkened for the shading) and the icon painted in
// its white disc.
struct TagStyle {
    const char* key;
    ArtColor colour;
    Icon icon;
};

constexpr std::array kTags = {
    TagStyle{"bestseller", ArtColor::Hex(0xF2A23A), Icon::Star},
    TagStyle{"creamy", ArtColor::Hex(0xB08CD9), Icon::Drop},
    TagStyle{"fresh", ArtColor::Hex(0x5CC597), Icon::Leaf},
    TagStyle{"hot", ArtColor::Hex(0xF26B50), Icon::Flame},
    TagStyle{"sweet", ArtColor::Hex(0xF27FA3), Icon::Heart},
    TagStyle{"spicy", ArtColor::Hex(0xE0483E), Icon::Chili},
    TagStyle{"fruity", ArtColor::Hex(0xF58A5C), Icon::Cherry},
    TagStyle{"new", ArtColor::Hex(0x4FB6E0), Icon::Sparkle},
};

// The picker cup, in units of its height, centred in the picture.
constexpr float kCupAspect = 0.7f;
// Heights are measured downwards from the top of the cup's square, and half widths outwards from
// its centre line. The wall narrows evenly from 0.285 at the rim to 0.215 at the bottom, which the
// pearl rows rely on to work out their width.
constexpr float kRimY = 0.31f, kBottomY = 0.94f;
constexpr float kTopHalf = 0.285f, kBottomHalf = 0.215f;
constexpr float kLiquidTop = 0.37f;
constexpr float kPearlRadius = 0.043f;
// The gameplay column: the foam band at its top, in parts of its height.
// The resting pearls: pearls across the width, and how many rows lie in the pile.
constexpr float kPearlsAcross = 8.0f;
// Used by the picker cup as well as the resting pile; in both, the last row is the thinned-out top
// one.
constexpr int kPearlRows = 3;

// Returns null for an unknown key. An empty key matches no row, which lets Draw pass on the result
// of a prefix that didn't fit.
const DrinkStyle* FindDrink(std::string_view key) {
    for (const auto& d : kDrinks) {
        if (key == d.key) return &d;
    }
    return nullptr;
}

// A repeatable scatter so pictures come out the same every run.
float Jitter(int i, int salt) {
    // Unsigned arithmetic wraps by definition, so the hash is the same on each run. Sixteen of its
    // bits are scaled to the range -0.5 to 0.5; callers multiply by the full width of the scatter
    // they want. Different salts keep the x and y shifts of one pearl from moving together.
    const unsigned h =
        static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    return ((h >> 8) & 0xFFFF) / 65535.0f - 0.5f;
}

// Lays five wavy bands over the box, starting at 5%, 25%, 45%, 65% and 85% of its height. Each is
// tilted, its left end 6% of the height above its middle and its right end 6% below.
void TigerStripes(Painter& p, const Shape& clip, Box box, ArtColor syrup) {
    const float w = box.x1 - box.x0, h = box.y1 - box.y0;
    constexpr int kStripes = 5;
    for (int i = 0; i < kStripes; ++i) {
        const float y = box.y0 + h * (0.05f + 0.2f * i);
        std::vector<Point> band;
        constexpr int kSteps = 12;
        for (int k = 0; k <= kSteps; ++k) {
            const float x = box.x0 + w * k / kSteps;
            band.push_back(
                {x, y + std::sin(k * 0.9f + i) * h * 0.025f + (k - kSteps / 2.0f) * h * 0.01f});
        }
        // The lower edge is walked back from right to left so the points form one closed loop. Its
        // wave has another frequency and phase than the upper edge, which makes the band's
        // thickness uneven.
        for (int k = kSteps; k >= 0; --k) {
            const float x = box.x0 + w * k / kSteps;
            band.push_back({x, y + h * 0.045f + std::sin(k * 1.1f + i * 2) * h * 0.03f +
                                   (k - kSteps / 2.0f) * h * 0.01f});
        }
        // The box is a plain rectangle, so the clip is what keeps syrup off the cup's slanted
        // walls.
        p.Fill(Shape::Polygon(std::move(band)).Intersect(clip), syrup.Alpha(0.55f), 1.5f);
    }
}

// Builds the cup from back to front: ground shadow, straw, liquid and what floats in it, foam,
// plastic, then lid. Moving a step changes what covers what.
void PickerCup(Painter& p, const DrinkStyle& d) {
    // The largest cup that fits both ways, centred: a 350 by 1000 picture gives s = 500 and a top
    // margin of 250.
    const float s = std::min(p.H(), p.W() / kCupAspect);
    const float cx = p.W() / 2, oy = (p.H() - s) / 2;
    // Turns cup units into pixels: u counts from the centre line, v from the top of the cup's
    // square. Where only one coordinate is needed, the other argument is a filler.
    auto P = [&](float u, float v) { return Point{cx + u * s, oy + v * s}; };

    p.Fill(Shape::Ellipse(P(0, 0.955f), 0.25f * s, 0.028f * s), Palette::kShadow, 0.02f * s);

    const Shape body = Shape::Polygon({P(-kTopHalf, kRimY), P(kTopHalf, kRimY),
                                       P(kBottomHalf, kBottomY), P(-kBottomHalf, kBottomY)})
                           .Grown(0.012f * s);
    // Shrinking the body, already grown by 0.012, leaves a wall 0.02 thick between the outline and
    // the liquid.
    const Shape inside = body.Grown(-0.02f * s);
    const Point liquidTop = P(0, kLiquidTop), cupBottom = P(0, kBottomY);
    // The rectangle reaches the picture's sides and bottom, so only its top edge cuts: it sets the
    // liquid's surface.
    const Shape liquid = inside.Intersect(Shape::RoundRect(0, liquidTop.y, p.W(), p.H(), 0));

    // The straw goes in first: the liquid tints its lower part, the plastic covers it.
    const Shape straw = Shape::Capsule(P(0.11f, 0.025f), P(-0.05f, 0.87f), 0.03f * s);
    p.Fill(straw, Paint::Linear(P(0.08f, 0), P(0.14f, 0), d.straw, d.straw.Darker(0.15f)));
    p.Fill(Shape::Capsule(P(0.098f, 0.04f), P(-0.062f, 0.86f), 0.008f * s),
           Palette::kWhite.Alpha(0.45f));

    p.Fill(liquid,
           Paint::Linear(P(-kTopHalf, 0), P(kTopHalf, 0),
                         {{0, d.tea.Darker(0.12f)}, {0.45f, d.tea}, {1, d.tea.Lighter(0.1f)}}));
    // A second pass adds depth to the side-to-side shading: a little white at the surface fades
    // out halfway down, then black builds up to 12% at the bottom.
    p.Fill(liquid, Paint::Linear(liquidTop, cupBottom,
                                 {{0, Palette::kWhite.Alpha(0.12f)},
                                  {0.5f, Palette::kWhite.Alpha(0)},
                                  {1, ArtColor{0, 0, 0, 0.12f}}}));
    if (d.tigerStripes) {
        TigerStripes(p, liquid, {P(-kTopHalf, 0).x, liquidTop.y, P(kTopHalf, 0).x, cupBottom.y},
                     Palette::kCaramel.Darker(0.1f));
    }
    if (d.ice) {
        Ornaments::Ice(p, P(-0.1f, 0.47f), 0.12f * s, 0.3f, &liquid);
        Ornaments::Ice(p, P(0.09f, 0.55f), 0.11f * s, -0.4f, &liquid);
    }
    const float r = kPearlRadius * s;
    for (int row = 0; row < kPearlRows; ++row) {
        const float y = kBottomY - 0.035f - row * 0.07f;
        // The inner half width at this height, read off the slanted wall, decides how many pearls
        // fit. The bottom row at 0.905 is about 0.219 wide each way and takes 4; the two above
        // take 5 each, of which the top row keeps 3.
        const float half =
            kBottomHalf + (kTopHalf - kBottomHalf) * (kBottomY - y) / (kBottomY - kRimY);
        const int n = static_cast<int>(2 * half / (2.1f * kPearlRadius));
        for (int i = 0; i < n; ++i) {
            // Spreads the centres evenly, the first and last 1.2 radii from the wall line. The max
            // keeps a row of one pearl from dividing by zero.
            const float u = -half + kPearlRadius * 1.2f +
                            i * (2 * half - 2.4f * kPearlRadius) / std::max(n - 1, 1);
            if (row == kPearlRows - 1 && (i % 2 == 1)) continue;  // a loose top row
            Ornaments::Ball(p, P(u + Jitter(i, row) * 0.012f, y + Jitter(i, row + 7) * 0.012f), r,
                            d.pearl, &liquid);
        }
    }
    p.Fill(liquid.Intersect(straw), d.tea.Alpha(0.45f));
    // Foam on top, with a few bubbles.
    p.Fill(liquid.Intersect(Shape::RoundRect(0, 0, p.W(), liquidTop.y + 0.035f * s, 0)), d.foam);
    for (int i = 0; i < 5; ++i) {
        // The centres sit at 0.39, inside the foam band of 0.37 to 0.405, with radii alternating
        // between 0.008 and 0.012.
        p.Fill(Shape::Circle(P(-0.2f + i * 0.1f + Jitter(i, 3) * 0.03f, kLiquidTop + 0.02f),
                             (0.008f + 0.004f * (i % 2)) * s),
               Palette::kWhite.Alpha(0.7f));
    }

    // The plastic: a faint sheen, a bright outline and two highlight streaks.
    p.Fill(body, Palette::kWhite.Alpha(0.1f));
    p.Stroke(body, 0.012f * s, Palette::kWhite.Alpha(0.9f));
    p.Fill(Shape::Capsule(P(-0.235f, 0.37f), P(-0.18f, 0.88f), 0.013f * s),
           Palette::kWhite.Alpha(0.5f));
    p.Fill(Shape::Capsule(P(-0.195f, 0.38f), P(-0.18f, 0.5f), 0.006f * s),
           Palette::kWhite.Alpha(0.45f));
    p.Fill(Shape::Capsule(P(0.24f, 0.38f), P(0.185f, 0.88f), 0.007f * s),
           Palette::kWhite.Alpha(0.3f));

    // The dome lid and its rim.
    const Shape dome = Shape::Ellipse(P(0, kRimY), 0.27f * s, 0.17f * s)
                           .Intersect(Shape::RoundRect(0, 0, p.W(), P(0, kRimY).y, 0));
    p.Fill(dome, Paint::Linear(P(0, 0.14f), P(0, kRimY), ArtColor::Hex(0xEAF6FB, 0.35f),
                               ArtColor::Hex(0xD6ECF5, 0.6f)));
    p.Stroke(dome.Grown(0.006f * s), 0.004f * s, Palette::kInk.Alpha(0.18f));
    p.Stroke(dome, 0.01f * s, Palette::kWhite.Alpha(0.95f));
    p.Fill(Shape::Arc(P(0, kRimY), 0.21f * s, 3.55f, 4.25f, 0.012f * s),
           Palette::kWhite.Alpha(0.8f));
    p.Fill(Shape::RoundRect(P(-0.05f, 0.128f).x, P(0, 0.128f).y, P(0.05f, 0).x, P(0, 0.152f).y,
                            0.012f * s),
           Palette::kWhite.Alpha(0.6f));
    // The rim comes last to hide the seam between dome and cup. Its half width of 0.305 reaches
    // past both the dome (0.27) and the grown body (0.297).
    const Shape rim = Shape::RoundRect(P(-0.305f, 0).x, P(0, kRimY - 0.022f).y, P(0.305f, 0).x,
                                       P(0, kRimY + 0.022f).y, 0.022f * s);
    p.Shadow(rim, 0, 0.008f * s, 0.01f * s, Palette::kShadow);
    p.Fill(rim, Paint::Linear(P(0, kRimY - 0.022f), P(0, kRimY + 0.022f), Palette::kWhite,
                              Palette::kMilk));
    p.Stroke(rim, 0.004f * s, Palette::kInk.Alpha(0.15f));
}

// The tea filling the gameplay cup (drawn in the cup's box; the level mask cuts its surface).
void LiquidColumn(Painter& p, const DrinkStyle& d) {
    const float w = p.W(), h = p.H();
    const Shape all = UiArt::CupInsideShape(w, h);
    p.Fill(all, Paint::Linear({0, 0}, {0, h}, d.tea.Lighter(0.1f), d.tea.Darker(0.16f)));
    p.Fill(all, Paint::Linear({0, 0}, {w, 0},
                              {{0, ArtColor{0, 0, 0, 0.1f}},
                               {0.3f, ArtColor{0, 0, 0, 0}},
                               {0.65f, Palette::kWhite.Alpha(0.1f)},
                               {1, ArtColor{0, 0, 0, 0.1f}}}));
    // The stripes' box starts a tenth of the way down, leaving the top of the column mostly plain.
    if (d.tigerStripes) TigerStripes(p, all, {0, h * 0.1f, w, h}, Palette::kCaramel.Darker(0.1f));
}

void RestingPearls(Painter& p, const DrinkStyle& d) {
    const float w = p.W(), h = p.H();
    // The radius at which eight pearls fit across and three full rows fit in height, whichever is
    // smaller: a 320 by 120 picture gives min(20, 20) = 20.
    const float r = std::min(w / (2 * kPearlsAcross), h / (2.0f * kPearlRows));
    for (int row = 0; row < kPearlRows; ++row) {
        // Rows are 1.7 radii apart, less than a pearl's width, so each nests into the one below.
        // With r = 20 and h = 120 the centres are at 100, 66 and 32.
        const float y = h - r * (1 + row * 1.7f);
        // The odd row has one pearl fewer and starts one radius further right, so its pearls sit
        // over the gaps.
        const int n = static_cast<int>(kPearlsAcross) - (row % 2);
        for (int i = 0; i < n; ++i) {
            // Of the eight places in the top row only 1, 4 and 7 are filled.
            if (row == kPearlRows - 1 && i % 3 != 1) continue;  // a scattered top row
            const float x = r * (1 + (row % 2)) + i * 2 * r + Jitter(i, row) * r * 0.3f;
            Ornaments::Ball(p, {x, y + Jitter(i, row + 3) * r * 0.2f}, r * 0.96f, d.pearl);
        }
    }
    if (d.ice) {
        // Painted after the pearls, so the cubes lie over the top of the pile. Unlike in the
        // picker cup, no liquid shape is passed along.
        Ornaments::Ice(p, {w * 0.3f, h - r * 5.2f}, r * 2.2f, 0.35f);
        Ornaments::Ice(p, {w * 0.72f, h - r * 4.8f}, r * 2.0f, -0.3f);
    }
}

// Returns each icon as a single shape around c, sized from s, so the badge can fill it in one
// colour whatever parts it is joined from.
Shape IconShape(Icon icon, Point c, float s) {
    switch (icon) {
        case Icon::Star:
            return Ornaments::Star(c, s * 0.5f, s * 0.22f, 5).Grown(s * 0.03f);
        case Icon::Drop:
            return Ornaments::Drop(c, s);
        case Icon::Leaf:
            return Ornaments::Leaf(c, s * 0.95f, s * 0.5f, 0.7f);
        case Icon::Flame:
            // A smaller drop, set lower, is cut out of the big one and leaves a hollow in the
            // flame.
            return Ornaments::Drop(c, s).Subtract(
                Ornaments::Drop({c.x, c.y + s * 0.16f}, s * 0.45f));
        case Icon::Heart:
            return Ornaments::Heart(c, s);
        case Icon::Chili:
            return Shape::Arc({c.x + s * 0.3f, c.y - s * 0.3f}, s * 0.55f, 1.7f, 2.9f, s * 0.13f)
                .Union(Shape::Capsule({c.x - s * 0.2f, c.y - s * 0.3f},
                                      {c.x - s * 0.05f, c.y - s * 0.45f}, s * 0.05f));
        case Icon::Cherry:
            return Shape::Circle({c.x - s * 0.18f, c.y + s * 0.2f}, s * 0.2f)
                .Union(Shape::Circle({c.x + s * 0.2f, c.y + s * 0.24f}, s * 0.2f))
                .Union(
                    Shape::Arc({c.x + s * 0.3f, c.y + s * 0.2f}, s * 0.48f, 3.4f, 4.3f, s * 0.04f))
                .Union(Shape::Capsule({c.x + s * 0.2f, c.y + s * 0.04f},
                                      {c.x + s * 0.12f, c.y - s * 0.38f}, s * 0.04f));
        case Icon::Sparkle:
            return Ornaments::Sparkle(c, s * 1.1f);
    }
    // Each listed icon returns above; a plain disc covers a value outside the enum.
    return Shape::Circle(c, s / 2);
}

void TagBadge(Painter& p, const TagStyle& t) {
    const float w = p.W(), h = p.H();
    const float pad = h * 0.1f;
    const float bh = h - 2 * pad;
    // The pill sits a little high to leave room for its shadow: at h = 100 the pad is 10 and the
    // pill runs from 6 to 86, with 14 left beneath.
    const Shape pill = Shape::RoundRect(pad, pad * 0.6f, w - pad, pad * 0.6f + bh, bh / 2);
    p.Shadow(pill, 0, pad * 0.5f, pad * 0.5f, Palette::kShadow);
    p.Fill(pill,
           Paint::Linear({0, pad}, {0, pad + bh}, t.colour.Lighter(0.2f), t.colour.Darker(0.05f)));
    p.Gloss(pill, 0.35f);
    p.Stroke(pill, bh * 0.07f, Palette::kWhite.Alpha(0.95f));

    const float top = pad * 0.6f;
    // The centre of the pill's rounded left end, so the white disc keeps an even ring of colour
    // around it.
    const Point iconCentre{pad + bh / 2, top + bh / 2};
    p.Fill(Shape::Circle(iconCentre, bh * 0.34f), Palette::kWhite);
    p.Fill(IconShape(t.icon, iconCentre, bh * 0.42f), t.colour.Darker(0.05f));
    // The word is the scene's label over the room right of the icon, in the player's language.
}

}  // namespace

// Returns false, with nothing painted, when no prefix and key match. No prefix here begins
// another, so the order of the tests doesn't affect the outcome.
bool DrinkArt::Draw(std::string_view name, Painter& p) {
    // Gives the part of the name after the prefix, or an empty view if the name starts
    // differently. No table key is empty, so that never finds a style.
    auto after = [&](std::string_view prefix) -> std::string_view {
        return name.starts_with(prefix) ? name.substr(prefix.size()) : std::string_view{};
    };
    if (const DrinkStyle* d = FindDrink(after("drink_"))) {
        PickerCup(p, *d);
        return true;
    }
    if (const DrinkStyle* d = FindDrink(after("boba_"))) {
        LiquidColumn(p, *d);
        return true;
    }
    if (const DrinkStyle* d = FindDrink(after("bot_pearls_"))) {
        RestingPearls(p, *d);
        return true;
    }
    for (const auto& t : kTags) {
        if (after("tag_") == t.key) {
            TagBadge(p, t);
            return true;
        }
    }
    return false;
}

std::vector<std::string> DrinkArt::Names() {
    std::vector<std::string> names;
    for (const auto& d : kDrinks) {
        // These prefixes must stay in step with the ones Draw tests, or a listed name would fail
        // to draw.
        for (const char* prefix : {"drink_", "boba_", "bot_pearls_"})
            names.push_back(prefix + std::string(d.key));
    }
    for (const auto& t : kTags) names.push_back("tag_" + std::string(t.key));
    return names;
}

}  // namespace teavora::art
