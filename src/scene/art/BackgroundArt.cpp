/*
 * Paints a full-screen backdrop chosen by name from a table of eight scene functions. Each scene
 * works in a Frame, taking positions as fractions of the picture and scaling nearly every size
 * with its width, and paints from back to front, so the order of the fills is what hides one thing
 * behind another. Scattered things take their places from a hash instead of a random generator, so
 * a scene comes out the same each time it is drawn at one size. Pictures wider than a scene's
 * aspect go through DrawWide, which draws the scene twice and sets mirrored copies beside the
 * middle one.
 */
#include "scene/art/BackgroundArt.h"

#include <array>
#include <cmath>

#include "scene/art/Ornaments.h"
#include "scene/art/Palette.h"

namespace teavora::art {

namespace {

// A full turn in radians, for spacing petals round a blossom and turning the drifting ones.
constexpr float kTau = 6.2831853f;

// A repeatable value in [0, 1) for the i-th scattered thing of a kind.
float Rand(int i, int salt) {
    // An integer hash that relies on unsigned wrap-around. The data-dependent shift is (h >> 28) +
    // 4, so 4 to 19 bits, within a 32-bit value. The final remainder gives steps of 0.0001, at
    // most 0.9999. It keeps no state, so the order of calls doesn't matter, but two properties
    // that use the same salt get the same value for the same i and move together.
    unsigned h = static_cast<unsigned>(i) * 747796405u + static_cast<unsigned>(salt) * 2891336453u;
    h = ((h >> ((h >> 28) + 4)) ^ h) * 277803737u;
    return ((h >> 22) ^ h) % 10000 / 10000.0f;
}

// The size of the picture a scene is drawn into. Scenes multiply radii and line widths by w, even
// the vertical ones, so circles stay round whatever the height; lengths that must follow the
// layout downwards use h.
struct Frame {
    float w, h;
    // A mirror image beside the whole scene on a wide picture: the one-of-a-kind things (the
    // sun, the moon, the planets) are left out there, so the sky keeps a single one; their glow
    // stays, so it runs on smoothly where the images meet.
    bool side = false;
    // Maps fractions to pixels, with v growing downwards: on a 600 by 1000 frame, At(0.5, 0.2) is
    // (300, 200). Values outside 0 to 1 are allowed and land off the picture.
    Point At(float u, float v) const { return {u * w, v * h}; }
};

// Three overlapping circles joined to a rounded slab that evens out the underside. The result is
// wider than size: it runs from 0.63 size left of c to 0.68 size right of it.
Shape Cloud(Point c, float size) {
    return Shape::Circle({c.x - size * 0.35f, c.y + size * 0.05f}, size * 0.28f)
        .Union(Shape::Circle({c.x + size * 0.05f, c.y - size * 0.12f}, size * 0.36f))
        .Union(Shape::Circle({c.x + size * 0.42f, c.y + size * 0.06f}, size * 0.26f))
        .Union(Shape::RoundRect(c.x - size * 0.62f, c.y, c.x + size * 0.68f, c.y + size * 0.32f,
                                size * 0.16f));
}

// Here size is a fraction of the picture's width, varied per cloud from 0.7 to 1.2 times. Uses
// salt to salt + 2, so a scene should keep its other salts clear of those three.
void Clouds(Painter& p, const Frame& f, int count, float size, ArtColor colour, int salt) {
    for (int i = 0; i < count; ++i) {
        const Point c = f.At(0.1f + 0.8f * Rand(i, salt), 0.05f + 0.22f * Rand(i, salt + 1));
        const float s = size * f.w * (0.7f + 0.5f * Rand(i, salt + 2));
        // The faint shadow sits 6% of the cloud's size lower and must be painted first, or it
        // would darken the cloud itself.
        p.Fill(Cloud({c.x, c.y + s * 0.06f}, s), ArtColor{0, 0, 0, 0.05f}, s * 0.04f);
        p.Fill(Cloud(c, s), colour);
    }
}

// Soft translucent discs. The colour's own alpha is the upper limit: each disc gets 0.4 to 1 times
// it, so 0.25 gives 0.1 to 0.25. Uses salt to salt + 3.
void Bokeh(Painter& p, const Frame& f, int count, ArtColor colour, int salt) {
    for (int i = 0; i < count; ++i) {
        const float r = f.w * (0.02f + 0.05f * Rand(i, salt + 2));
        p.Fill(Shape::Circle(f.At(Rand(i, salt), Rand(i, salt + 1)), r),
               colour.Alpha(colour.a * (0.4f + 0.6f * Rand(i, salt + 3))), r * 0.3f);
    }
}

// Scatters stars from the top down to the fraction maxV of the height, each a wide faint halo
// under a small bright disc. Uses salt to salt + 6, leaving out salt + 4.
void Stars(Painter& p, const Frame& f, int count, float maxV, int salt) {
    for (int i = 0; i < count; ++i) {
        const float r = f.w * (0.002f + 0.004f * Rand(i, salt + 2));
        const Point c = f.At(Rand(i, salt), maxV * Rand(i, salt + 1));
        p.Fill(Shape::Circle(c, r * 3), Palette::kWhite.Alpha(0.12f), r * 2);
        p.Fill(Shape::Circle(c, r), Palette::kWhite.Alpha(0.6f + 0.4f * Rand(i, salt + 3)));
    }
    // Integer division: one large sparkle per twelve stars, so 70 stars bring 5 and 110 bring 9. A
    // count below 12 brings none.
    for (int i = 0; i < count / 12; ++i) {
        p.Fill(Ornaments::Sparkle(f.At(Rand(i, salt + 5), maxV * Rand(i, salt + 6)), f.w * 0.035f),
               Palette::kWhite.Alpha(0.85f));
    }
}

// Wall things end at or above 0.66 of the height, where the panelling begins; the counter top is
// painted later across that seam, from 0.64 to 0.668, and hides it.
void Cafe(Painter& p, const Frame& f) {
    p.FillAll(Paint::Linear(f.At(0, 0), f.At(0, 1),
                            {{0, ArtColor::Hex(0xFBE9D7)},
                             {0.62f, ArtColor::Hex(0xF3D3B3)},
                             {1, ArtColor::Hex(0xE8BE96)}}));
    // Wallpaper stripes.
    for (int i = 0; i < 9; ++i) {
        // The quarter-slot offset roughly centres the set: the first stripe starts 0.028 of the
        // width from the left and the last ends 0.038 from the right.
        const float x = f.w * (i + 0.25f) / 9;
        p.Fill(Shape::RoundRect(x, 0, x + f.w * 0.045f, f.h * 0.66f, 0),
               Palette::kWhite.Alpha(0.18f));
    }
    // A round window with a sunny sky.
    const Shape window =
        Shape::RoundRect(f.w * 0.08f, f.h * 0.06f, f.w * 0.42f, f.h * 0.26f, f.w * 0.17f);
    p.Shadow(window, 0, f.w * 0.01f, f.w * 0.015f, Palette::kShadow);
    p.Fill(window,
           Paint::Linear(f.At(0, 0.06f), f.At(0, 0.26f), Palette::kSky, ArtColor::Hex(0xE6F6FC)));
    // Clipped to the window so that no part of the cloud lies on the wall. The cream frame is
    // stroked afterwards and covers the cut edge.
    p.Fill(Cloud(f.At(0.22f, 0.17f), f.w * 0.14f).Intersect(window), Palette::kWhite.Alpha(0.9f));
    p.Stroke(window, f.w * 0.022f, Palette::kCream);
    p.Fill(Shape::RoundRect(f.w * 0.245f, f.h * 0.06f, f.w * 0.255f, f.h * 0.26f, 0),
           Palette::kCream);
    // Hanging lamps.
    for (const float u : {0.62f, 0.84f}) {
        p.Fill(Shape::RoundRect(f.w * (u - 0.002f), 0, f.w * (u + 0.002f), f.h * 0.1f, 0),
               Palette::kCocoa);
        p.Fill(Shape::Circle(f.At(u, 0.125f), f.w * 0.12f), Palette::kButter.Alpha(0.3f),
               f.w * 0.06f);
        // An ellipse cut off at its own centre height leaves the upper half, a dome. The bulb is
        // painted after it, slightly lower, so it shows at the dome's rim.
        const Shape shade = Shape::Ellipse(f.At(u, 0.12f), f.w * 0.07f, f.w * 0.06f)
                                .Intersect(Shape::RoundRect(0, 0, f.w, f.h * 0.12f, 0));
        p.Fill(shade, Paint::Linear(f.At(u - 0.07f, 0), f.At(u + 0.07f, 0), Palette::kMint,
                                    Palette::kMint.Darker(0.15f)));
        p.Fill(Shape::Circle(f.At(u, 0.122f), f.w * 0.022f), Palette::kButter);
    }
    // A shelf with jars and cups on the right.
    const float shelfY = f.h * 0.3f;
    for (int i = 0; i < 4; ++i) {
        // The four-entry colour array below is indexed directly by i, so more jars need more
        // colours. The last jar ends at 0.5 + 0.33 + 0.075 = 0.905 of the width, short of the
        // shelf's end at 0.98.
        const float x = f.w * (0.5f + 0.11f * i);
        const ArtColor c =
            std::array{Palette::kPink, Palette::kMint, Palette::kButter, Palette::kLavender}[i];
        const float hh = f.h * (0.035f + 0.01f * (i % 2));
        // Jars are measured upwards from shelfY, so they stand on the shelf whatever their height;
        // even ones are 0.035 of the picture's height, odd ones 0.045.
        const Shape jar = Shape::RoundRect(x, shelfY - hh, x + f.w * 0.075f, shelfY, f.w * 0.018f);
        p.Fill(jar, c);
        p.Fill(Shape::RoundRect(x - f.w * 0.005f, shelfY - hh - f.w * 0.018f, x + f.w * 0.08f,
                                shelfY - hh + f.w * 0.004f, f.w * 0.008f),
               c.Darker(0.2f));
        p.Gloss(jar, 0.4f);
    }
    p.Fill(Shape::RoundRect(f.w * 0.46f, shelfY, f.w * 0.98f, shelfY + f.h * 0.012f, f.w * 0.006f),
           Palette::kCocoa);
    // Wood panelling and the counter.
    p.Fill(Shape::RoundRect(0, f.h * 0.66f, f.w, f.h, 0),
           Paint::Linear(f.At(0, 0.66f), f.At(0, 1), Palette::kLatte, Palette::kCaramel));
    for (int i = 0; i < 4; ++i) {
        const float x = f.w * (0.04f + 0.245f * i);
        p.Stroke(Shape::RoundRect(x, f.h * 0.7f, x + f.w * 0.2f, f.h * 0.86f, f.w * 0.02f),
                 f.w * 0.008f, Palette::kCocoa.Alpha(0.25f));
    }
    // The strip overshoots by 5% of the width on each side to push its rounded ends, of radius 1%,
    // out of the picture.
    p.Fill(Shape::RoundRect(-f.w * 0.05f, f.h * 0.64f, f.w * 1.05f, f.h * 0.668f, f.w * 0.01f),
           Palette::kCocoa);
    p.Fill(Shape::RoundRect(-f.w * 0.05f, f.h * 0.64f, f.w * 1.05f, f.h * 0.648f, f.w * 0.005f),
           Palette::kLatte.Alpha(0.6f));
    p.Fill(Shape::RoundRect(0, f.h * 0.9f, f.w, f.h, 0), Palette::kCocoa.Alpha(0.5f));
    Bokeh(p, f, 12, Palette::kWhite.Alpha(0.25f), 3);
}

// Sky, sun, clouds, sea, surf and sand are layered in that order, each later one covering the
// lower part of what came before.
void Beach(Painter& p, const Frame& f) {
    p.FillAll(Paint::Linear(f.At(0, 0), f.At(0, 0.55f), ArtColor::Hex(0x8FD3F2),
                            ArtColor::Hex(0xFFE9D2)));
    // The glow is outside the side test on purpose: a mirrored panel without it would show a hard
    // step where the glow reaches the shared edge.
    p.Fill(Shape::Circle(f.At(0.78f, 0.14f), f.w * 0.3f), Palette::kButter.Alpha(0.35f),
           f.w * 0.15f);
    if (!f.side) {
        p.Fill(Shape::Circle(f.At(0.78f, 0.14f), f.w * 0.11f),
               Paint::Radial(f.At(0.76f, 0.12f), f.w * 0.12f, ArtColor::Hex(0xFFF6C8),
                             ArtColor::Hex(0xFFD45E)));
    }
    Clouds(p, f, 3, 0.26f, Palette::kWhite.Alpha(0.95f), 21);
    // The sea, with a few rolling wave lines.
    const float seaTop = f.h * 0.5f;
    p.Fill(Shape::RoundRect(-10, seaTop, f.w + 10, f.h, 0),
           Paint::Linear(f.At(0, 0.5f), f.At(0, 0.7f), ArtColor::Hex(0x5FC9D8),
                         ArtColor::Hex(0x8EE3D6)));
    for (int i = 0; i < 6; ++i) {
        const float y = seaTop + f.h * (0.03f + 0.03f * i);
        // A wave line may start near the right edge and be cut off there.
        const float x = f.w * Rand(i, 4);
        p.Fill(Shape::Capsule({x, y}, {x + f.w * 0.18f, y}, f.w * 0.005f),
               Palette::kWhite.Alpha(0.6f));
    }
    // Sand in soft dunes, the surf along its edge.
    const Shape sand = Shape::Ellipse(f.At(0.2f, 0.92f), f.w * 0.95f, f.h * 0.24f)
                           .Union(Shape::Ellipse(f.At(0.95f, 0.96f), f.w * 0.8f, f.h * 0.24f));
    // A copy of the dunes grown by 2.5% of the width goes down first, so only its rim shows past
    // the sand and forms the surf.
    p.Fill(sand.Grown(f.w * 0.025f), Palette::kWhite.Alpha(0.75f));
    p.Fill(sand, Paint::Linear(f.At(0, 0.72f), f.At(0, 1), ArtColor::Hex(0xFFE4B0),
                               ArtColor::Hex(0xF6C98A)));
    for (int i = 0; i < 30; ++i) {
        // Grains start at 0.8 of the height, where the first dune alone covers the full width:
        // half its height up, it still reaches 0.95 * 0.87 = 0.82 to either side of 0.2.
        p.Fill(Shape::Circle(f.At(Rand(i, 8), 0.8f + 0.2f * Rand(i, 9)), f.w * 0.004f),
               Palette::kCaramel.Alpha(0.35f));
    }
    p.Fill(
        Ornaments::Star(f.At(0.14f, 0.9f), f.w * 0.06f, f.w * 0.028f, 5, 0.3f).Grown(f.w * 0.01f),
        Palette::kCoral);
    p.Fill(Ornaments::Star(f.At(0.14f, 0.9f), f.w * 0.025f, f.w * 0.012f, 5, 0.3f),
           Palette::kPeach);
    // The clip lies only 0.02 of the width below the shell's centre, half its lower radius, which
    // gives it a flat foot.
    const Shape shell = Shape::Ellipse(f.At(0.86f, 0.88f), f.w * 0.05f, f.w * 0.04f)
                            .Intersect(Shape::RoundRect(0, 0, f.w, f.h * 0.88f + f.w * 0.02f, 0));
    p.Fill(shell, Palette::kBlush);
    for (int i = -2; i <= 2; ++i) {
        p.Fill(Shape::Capsule(f.At(0.86f, 0.88f),
                              {f.w * 0.86f + i * f.w * 0.018f, f.h * 0.88f - f.w * 0.035f},
                              f.w * 0.003f),
               Palette::kPink.Alpha(0.8f));
    }
}

// Five petals 72 degrees apart. Their centres lie 0.55 r out with a radius of 0.48 r, so
// neighbours overlap and the flower reaches 1.03 r; the darker core covers the small hole left in
// the middle.
void Blossom(Painter& p, Point c, float r, ArtColor petal) {
    for (int k = 0; k < 5; ++k) {
        const float a = k * kTau / 5;
        p.Fill(Shape::Circle({c.x + std::cos(a) * r * 0.55f, c.y + std::sin(a) * r * 0.55f},
                             r * 0.48f),
               petal);
    }
    p.Fill(Shape::Circle(c, r * 0.22f), ArtColor::Hex(0xF46D94));
}

void Sakura(Painter& p, const Frame& f) {
    p.FillAll(Paint::Linear(f.At(0, 0), f.At(0, 1),
                            {{0, ArtColor::Hex(0xFFE3EC)},
                             {0.6f, ArtColor::Hex(0xFDF1F4)},
                             {1, ArtColor::Hex(0xE9F6EE)}}));
    p.Fill(Shape::Circle(f.At(0.5f, 0.2f), f.w * 0.5f), Palette::kWhite.Alpha(0.35f), f.w * 0.25f);
    // Far hills and a near meadow.
    p.Fill(Shape::Ellipse(f.At(0.15f, 0.86f), f.w * 0.7f, f.h * 0.16f), ArtColor::Hex(0xD9C7EC));
    p.Fill(Shape::Ellipse(f.At(0.9f, 0.88f), f.w * 0.7f, f.h * 0.15f), ArtColor::Hex(0xCDB8E6));
    p.Fill(Shape::Ellipse(f.At(0.5f, 1.02f), f.w * 0.95f, f.h * 0.12f), ArtColor::Hex(0xB9E4C9));
    // Branches reaching in from the top corners, in blossom.
    const ArtColor bark = ArtColor::Hex(0x7A4B3A);
    const float t = f.w * 0.022f;
    for (const int side : {0, 1}) {
        // Measures u from the left edge for side 0 and from the right for side 1, so one set of
        // coordinates draws both branches: 0.45 becomes 0.45 or 0.55 of the width.
        auto X = [&](float u) { return side ? f.w * (1 - u) : f.w * u; };
        p.Fill(Shape::Capsule({X(-0.05f), f.h * 0.02f}, {X(0.45f), f.h * 0.1f}, t), bark);
        p.Fill(Shape::Capsule({X(0.2f), f.h * 0.06f}, {X(0.32f), f.h * 0.16f}, t * 0.7f), bark);
        p.Fill(Shape::Capsule({X(0.33f), f.h * 0.09f}, {X(0.5f), f.h * 0.05f}, t * 0.6f), bark);
        for (int i = 0; i < 11; ++i) {
            // Positions use a salt per side, so the two corners differ; the size and colour salts,
            // 50 and 60, are shared, so the i-th blossom matches its partner on the other side in
            // both.
            const float u = 0.02f + 0.48f * Rand(i, 30 + side),
                        v = 0.02f + 0.15f * Rand(i, 40 + side);
            Blossom(p, {X(u), f.h * v}, f.w * (0.03f + 0.02f * Rand(i, 50)),
                    Rand(i, 60) > 0.5f ? Palette::kBlush : ArtColor::Hex(0xFFB7CB));
        }
    }
    // Petals drifting down.
    for (int i = 0; i < 26; ++i) {
        const Point c = f.At(Rand(i, 70), 0.2f + 0.7f * Rand(i, 71));
        p.Fill(Ornaments::Leaf(c, f.w * 0.03f, f.w * 0.018f, Rand(i, 72) * kTau),
               ArtColor::Hex(0xFFB7CB, 0.85f));
    }
}

void Night(Painter& p, const Frame& f) {
    p.FillAll(Paint::Linear(f.At(0, 0), f.At(0, 1),
                            {{0, ArtColor::Hex(0x1E2350)},
                             {0.6f, ArtColor::Hex(0x4A3D7C)},
                             {1, ArtColor::Hex(0x8D5E9C)}}));
    Stars(p, f, 70, 0.55f, 5);
    // A crescent moon with its glow.
    const Point m = f.At(0.76f, 0.12f);
    p.Fill(Shape::Circle(m, f.w * 0.2f), ArtColor::Hex(0xFFF3C4, 0.18f), f.w * 0.1f);
    if (!f.side) {
        // The crescent is the disc minus a slightly smaller one shifted right and up, which leaves
        // the lower left rim. It cuts the shape instead of painting sky over it, so the glow
        // beneath stays intact.
        p.Fill(Shape::Circle(m, f.w * 0.08f)
                   .Subtract(Shape::Circle({m.x + f.w * 0.04f, m.y - f.w * 0.02f}, f.w * 0.07f)),
               ArtColor::Hex(0xFFF1B8));
    }
    // Two rows of towers with warm windows.
    for (const int row : {0, 1}) {
        // Row 0 is the far one: lighter, with tops at 0.66 to 0.76 of the height. Row 1 is painted
        // over it, darker, with tops at 0.76 to 0.86.
        const ArtColor wall = row ? ArtColor::Hex(0x2A2552) : ArtColor::Hex(0x3C3470);
        float x = -f.w * 0.02f;
        // The number of towers follows from their random widths: each step is 0.13 to 0.21 of the
        // width, so a row takes 5 to 8, and the last may run off the right edge.
        for (int i = 0; x < f.w; ++i) {
            const float bw = f.w * (0.12f + 0.08f * Rand(i, 80 + row));
            const float top = f.h * ((row ? 0.76f : 0.66f) + 0.1f * Rand(i, 90 + row));
            const Shape tower = Shape::RoundRect(x, top, x + bw, f.h + 10, f.w * 0.012f);
            p.Fill(tower, wall);
            for (float wy = top + f.w * 0.04f; wy < f.h - f.w * 0.03f; wy += f.w * 0.06f) {
                // The limit of 0.04 leaves room for a window 0.022 wide plus a strip of wall at
                // least 0.018 wide beside it.
                for (float wx = x + f.w * 0.025f; wx < x + bw - f.w * 0.04f; wx += f.w * 0.05f) {
                    // Hashes the window's pixel position, so the lit pattern changes with the
                    // picture's size but is the same in both drawings DrawWide makes. About 55%
                    // are lit.
                    const bool lit = Rand(static_cast<int>(wx * 7 + wy), 100 + row) > 0.45f;
                    p.Fill(
                        Shape::RoundRect(wx, wy, wx + f.w * 0.022f, wy + f.w * 0.03f, f.w * 0.005f),
                        lit ? ArtColor::Hex(0xFFD98A, row ? 0.9f : 0.7f) : wall.Lighter(0.08f));
                }
            }
            x += bw + f.w * 0.01f;
        }
    }
}

void Kitchen(Painter& p, const Frame& f) {
    p.FillAll(
        Paint::Linear(f.At(0, 0), f.At(0, 0.7f), ArtColor::Hex(0xD8F5EA), ArtColor::Hex(0xFFF0F4)));
    // Tiles: soft grid lines on the wall.
    const float tile = f.w / 8;
    for (float y = tile; y < f.h * 0.68f; y += tile) {
        p.Fill(Shape::RoundRect(0, y - f.w * 0.003f, f.w, y + f.w * 0.003f, 0),
               Palette::kWhite.Alpha(0.7f));
    }
    for (float x = tile; x < f.w; x += tile) {
        p.Fill(Shape::RoundRect(x - f.w * 0.003f, 0, x + f.w * 0.003f, f.h * 0.68f, 0),
               Palette::kWhite.Alpha(0.7f));
    }
    // Bunting along the top.
    for (int i = 0; i < 8; ++i) {
        // One flag is centred in each eighth of the width, in line with the tiles; its half width
        // of 0.42 tile keeps a narrow gap to the next.
        const float x = f.w * (i + 0.5f) / 8;
        const ArtColor c =
            std::array{Palette::kPink, Palette::kButter, Palette::kMint, Palette::kLavender}[i % 4];
        p.Fill(Shape::Polygon({{x - tile * 0.42f, f.h * 0.03f},
                               {x + tile * 0.42f, f.h * 0.03f},
                               {x, f.h * 0.075f}})
                   .Grown(f.w * 0.004f),
               c);
    }
    // The cord is a shallow arc of a huge circle centred 1.2 heights above the picture. With a
    // radius of 1.23 its lowest point is at 0.03, level with the flags' tops.
    p.Fill(Shape::Arc(f.At(0.5f, -1.2f), f.h * 1.23f, 1.35f, 1.79f, f.w * 0.003f),
           Palette::kCocoa.Alpha(0.6f));
    // Candy jars on a shelf.
    const float shelfY = f.h * 0.3f;
    for (int i = 0; i < 3; ++i) {
        const float cx = f.w * (0.2f + 0.3f * i);
        const Shape jar = Shape::RoundRect(cx - f.w * 0.1f, shelfY - f.h * 0.09f, cx + f.w * 0.1f,
                                           shelfY, f.w * 0.05f);
        p.Fill(jar, Palette::kWhite.Alpha(0.5f));
        for (int k = 0; k < 9; ++k) {
            // Adding i shifts the colour order by one per jar, so the three jars don't look alike.
            const ArtColor c = std::array{Palette::kPink, Palette::kMint, Palette::kButter,
                                          Palette::kCoral}[(k + i) % 4];
            // k % 4 is the column and k / 4 the row, so nine sweets pile up from the bottom as 4,
            // 4 and 1. The jar's outline and gloss follow so that they lie over the sweets.
            Ornaments::Ball(p,
                            {cx - f.w * 0.06f + f.w * 0.04f * (k % 4),
                             shelfY - f.w * 0.035f - f.w * 0.045f * (k / 4)},
                            f.w * 0.022f, c, &jar);
        }
        p.Stroke(jar, f.w * 0.006f, Palette::kWhite);
        p.Fill(Shape::RoundRect(cx - f.w * 0.06f, shelfY - f.h * 0.1f, cx + f.w * 0.06f,
                                shelfY - f.h * 0.088f, f.w * 0.01f),
               Palette::kPink.Darker(0.1f));
        p.Gloss(jar, 0.35f);
    }
    p.Fill(Shape::RoundRect(f.w * 0.04f, shelfY, f.w * 0.96f, shelfY + f.h * 0.012f, f.w * 0.006f),
           ArtColor::Hex(0xF08BA8));
    // The pink counter with a scalloped edge and lollipops.
    p.Fill(
        Shape::RoundRect(0, f.h * 0.7f, f.w, f.h, 0),
        Paint::Linear(f.At(0, 0.7f), f.At(0, 1), ArtColor::Hex(0xFFB9CC), ArtColor::Hex(0xF58FAE)));
    // Eleven discs of radius 0.05 stand 0.1 of the width apart and so just touch. The outer two
    // are centred on the edges and cut in half, and a mirrored panel completes them.
    for (int i = 0; i <= 10; ++i) {
        p.Fill(Shape::Circle({f.w * i / 10.0f, f.h * 0.7f}, f.w * 0.05f), Palette::kWhite);
    }
    p.Fill(Shape::RoundRect(0, f.h * 0.68f, f.w, f.h * 0.7f, 0), Palette::kWhite);
    for (const float u : {0.1f, 0.9f}) {
        p.Fill(Shape::Capsule(f.At(u, 0.84f), f.At(u, 0.96f), f.w * 0.008f), Palette::kWhite);
        p.Fill(Shape::Circle(f.At(u, 0.82f), f.w * 0.06f), Palette::kPink);
        p.Fill(Shape::Arc(f.At(u, 0.82f), f.w * 0.035f, 0, 4.5f, f.w * 0.01f), Palette::kWhite);
        p.Gloss(Shape::Circle(f.At(u, 0.82f), f.w * 0.06f), 0.4f);
    }
}

void Space(Painter& p, const Frame& f) {
    p.FillAll(Paint::Linear(f.At(0, 0), f.At(0, 1),
                            {{0, ArtColor::Hex(0x141A3C)},
                             {0.5f, ArtColor::Hex(0x2E2468)},
                             {1, ArtColor::Hex(0x3D2B6E)}}));
    p.Fill(Shape::Circle(f.At(0.2f, 0.3f), f.w * 0.45f), ArtColor::Hex(0xE47FC0, 0.18f),
           f.w * 0.3f);
    p.Fill(Shape::Circle(f.At(0.85f, 0.7f), f.w * 0.5f), ArtColor::Hex(0x6FD3E0, 0.15f),
           f.w * 0.3f);
    Stars(p, f, 110, 1, 9);
    // The nebula glows and stars above belong to every panel; the planet and moon below belong to
    // the middle one alone. Anything that must run on across the joint has to be painted before
    // this return.
    if (f.side) return;
    // A ringed planet and a small moon.
    const Point c = f.At(0.8f, 0.16f);
    const float r = f.w * 0.13f;
    const Shape ring = Shape::Ellipse(c, r * 1.9f, r * 0.45f).Rotated(-0.3f, c);
    // The inner ellipse must be turned by the same angle about the same point as the outer one, or
    // the ring would be uneven in width.
    const Shape band = ring.Subtract(Shape::Ellipse(c, r * 1.45f, r * 0.28f).Rotated(-0.3f, c));
    const Shape planet = Shape::Circle(c, r);
    // The ring passes round the planet by being painted in two halves, split by a rectangle whose
    // lower edge runs through c and is tilted like the ring. The half below that line goes down
    // now and is covered by the planet; the half above it is painted after the planet and crosses
    // its face.
    p.Fill(band.Subtract(Shape::RoundRect(0, 0, f.w * 2, c.y, 0).Rotated(-0.3f, c)),
           ArtColor::Hex(0xFFD9A8, 0.9f));
    p.Fill(planet, Paint::Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.4f,
                                 ArtColor::Hex(0xFFB3C7), ArtColor::Hex(0xB460A8)));
    p.Fill(Shape::Capsule({c.x - r, c.y + r * 0.2f}, {c.x + r, c.y - r * 0.1f}, r * 0.12f)
               .Intersect(planet),
           Palette::kWhite.Alpha(0.2f));
    p.Fill(band.Intersect(Shape::RoundRect(0, 0, f.w * 2, c.y, 0).Rotated(-0.3f, c)),
           ArtColor::Hex(0xFFD9A8, 0.9f));
    const Point m = f.At(0.15f, 0.82f);
    p.Fill(Shape::Circle(m, f.w * 0.09f),
           Paint::Radial({m.x - f.w * 0.03f, m.y - f.w * 0.03f}, f.w * 0.12f,
                         ArtColor::Hex(0xC9F2E4), ArtColor::Hex(0x5FAFA0)));
    for (int i = 0; i < 3; ++i) {
        // The craters run from upper right to lower left through the moon's centre, growing from
        // 0.012 to 0.022 of the width.
        p.Fill(Shape::Circle({m.x + f.w * (0.03f - 0.03f * i), m.y + f.w * (0.02f * i - 0.02f)},
                             f.w * (0.012f + 0.005f * i)),
               ArtColor::Hex(0x4E9A8C, 0.6f));
    }
}

// The outdoors comes first, then the drops on the pane, then the frame and sill, which cover
// whatever rain falls behind them.
void Rain(Painter& p, const Frame& f) {
    p.FillAll(
        Paint::Linear(f.At(0, 0), f.At(0, 1), ArtColor::Hex(0x9DB4CF), ArtColor::Hex(0xD7E0EC)));
    Clouds(p, f, 4, 0.3f, ArtColor::Hex(0xEEF2F8, 0.8f), 33);
    for (int i = 0; i < 70; ++i) {
        // The start is kept in the upper 90%; each streak then falls by len and leans left by a
        // fifth of it.
        const Point a = f.At(Rand(i, 110), Rand(i, 111) * 0.9f);
        const float len = f.h * (0.02f + 0.03f * Rand(i, 112));
        p.Fill(Shape::Capsule(a, {a.x - len * 0.2f, a.y + len}, f.w * 0.0025f),
               Palette::kWhite.Alpha(0.55f));
    }
    // Drops on the glass.
    for (int i = 0; i < 18; ++i) {
        const Point c = f.At(Rand(i, 120), Rand(i, 121) * 0.8f);
        const float s = f.w * (0.02f + 0.025f * Rand(i, 122));
        p.Fill(Ornaments::Drop(c, s), Palette::kWhite.Alpha(0.35f));
        p.Fill(Shape::Circle({c.x - s * 0.08f, c.y + s * 0.08f}, s * 0.07f),
               Palette::kWhite.Alpha(0.8f));
    }
    // The window frame and a cosy sill with a plant.
    const ArtColor frame = Palette::kCream;
    const float bar = f.w * 0.035f;
    p.Fill(Shape::RoundRect(f.w / 2 - bar / 2, -10, f.w / 2 + bar / 2, f.h * 0.8f, 0), frame);
    p.Fill(Shape::RoundRect(-10, f.h * 0.4f - bar / 2, f.w + 10, f.h * 0.4f + bar / 2, 0), frame);
    // A slab larger than the picture with the window opening cut out of it. The 10-pixel overshoot
    // keeps the slab's own edges out of sight, so only the opening's rounded edge shows.
    p.Fill(Shape::RoundRect(-10, -10, f.w + 10, f.h + 10, 0)
               .Subtract(Shape::RoundRect(bar, bar, f.w - bar, f.h * 0.8f, f.w * 0.02f)),
           frame);
    p.Fill(Shape::RoundRect(-10, f.h * 0.8f, f.w + 10, f.h * 0.83f, f.w * 0.01f), Palette::kLatte);
    p.Fill(Shape::RoundRect(-10, f.h * 0.83f, f.w + 10, f.h, 0),
           Paint::Linear(f.At(0, 0.83f), f.At(0, 1), ArtColor::Hex(0xE9D8C4),
                         ArtColor::Hex(0xD4BC9F)));
    // The pot's base point lies on the top of the sill, at 0.8 of the height. The leaves fan out
    // around it, tilting 0.35 radians more per step, and the pot is painted over them.
    const Point pot = f.At(0.84f, 0.8f);
    for (int k = 0; k < 5; ++k) {
        p.Fill(Ornaments::Leaf({pot.x + f.w * 0.03f * (k - 2), pot.y - f.w * 0.13f}, f.w * 0.16f,
                               f.w * 0.06f, (k - 2) * 0.35f),
               Palette::kMint.Darker(0.1f * (k % 2)));
    }
    p.Fill(Shape::Polygon({{pot.x - f.w * 0.08f, pot.y - f.w * 0.1f},
                           {pot.x + f.w * 0.08f, pot.y - f.w * 0.1f},
                           {pot.x + f.w * 0.06f, pot.y},
                           {pot.x - f.w * 0.06f, pot.y}})
               .Grown(f.w * 0.006f),
           Palette::kCoral);
}

void MenuBackground(Painter& p, const Frame& f) {
    p.FillAll(Paint::Linear(f.At(0, 0), f.At(0, 1),
                            {{0, ArtColor::Hex(0xFFE0E9)},
                             {0.55f, ArtColor::Hex(0xFFEFE2)},
                             {1, ArtColor::Hex(0xDDF4EA)}}));
    p.Fill(Shape::Circle(f.At(0.5f, 0.42f), f.w * 0.6f), Palette::kWhite.Alpha(0.45f), f.w * 0.3f);
    // A scatter of pearls, polka dots and sparkles.
    for (int i = 0; i < 34; ++i) {
        const Point c = f.At(Rand(i, 200), Rand(i, 201));
        const float r = f.w * (0.012f + 0.02f * Rand(i, 202));
        // Every third item is a solid pearl, 12 of the 34; the others alternate between faint pink
        // and mint dots.
        if (i % 3 == 0) {
            Ornaments::Ball(p, c, r, Palette::kPearl.Lighter(0.15f));
        } else {
            p.Fill(Shape::Circle(c, r),
                   (i % 3 == 1 ? Palette::kPink : Palette::kMint).Alpha(0.35f));
        }
    }
    for (int i = 0; i < 8; ++i) {
        p.Fill(Ornaments::Sparkle(f.At(Rand(i, 210), Rand(i, 211)), f.w * 0.05f),
               Palette::kWhite.Alpha(0.9f));
    }
    // Wavy milk-tea layers at the bottom.
    for (int layer = 0; layer < 2; ++layer) {
        std::vector<Point> wave;
        const float base = f.h * (0.9f + 0.04f * layer);
        constexpr int kSteps = 16;
        for (int k = 0; k <= kSteps; ++k) {
            const float x = f.w * k / kSteps;
            // Seventeen points trace the crest from left to right, about two waves at 0.8 radians
            // a step. The phase shift of 2 keeps the layers from running parallel. The first layer
            // dips to 0.912 at most and the second rises to 0.928, so a strip of the first stays
            // visible.
            wave.push_back({x, base + std::sin(k * 0.8f + layer * 2) * f.h * 0.012f});
        }
        // These two points close the outline below and beside the picture, so the polygon fills
        // down to the bottom edge and its slanting sides stay outside.
        wave.push_back({f.w + 10, f.h + 10});
        wave.push_back({-10, f.h + 10});
        p.Fill(Shape::Polygon(std::move(wave)), layer ? Palette::kLatte : Palette::kMilk);
    }
}

struct Scene {
    const char* name;
    void (*draw)(Painter&, const Frame&);
};

// The single list behind both Draw and Names. A new scene needs a row here to be found; if a name
// occurred twice, Draw would use the first.
constexpr std::array kScenes = {
    Scene{"bg_cafe", Cafe},       Scene{"bg_beach", Beach},
    Scene{"bg_sakura", Sakura},   Scene{"bg_night", Night},
    Scene{"bg_kitchen", Kitchen}, Scene{"bg_space", Space},
    Scene{"bg_rain", Rain},       Scene{"menu_background", MenuBackground},
};

// A picture wider than a scene's own aspect shows the scene whole at the picture's height in
// the middle, with its mirror image on either side: each edge runs on into its mirror image, so
// the wall, the counter, the sky and the floor continue across the screen and nothing is
// stretched. Past three scenes' width the panels grow and their tops and bottoms are cut.
void DrawWide(void (*draw)(Painter&, const Frame&), Painter& p) {
    constexpr int kPanels = 3;
    const int w = p.canvas().Width(), h = p.canvas().Height();
    int panelW = static_cast<int>(std::lround(static_cast<float>(h) * BackgroundArt::kAspect));
    int panelH = h;
    if (kPanels * panelW < w) {
        // Rounds up so that three panels can't fall short of the width. For w = 2000 and a panel
        // of 600, 1800 is too little, so the panel becomes 2002 / 3 = 667 and three cover 2001
        // pixels. The height then grows to keep the aspect.
        panelW = (w + kPanels - 1) / kPanels;
        panelH = static_cast<int>(std::lround(static_cast<float>(panelW) / BackgroundArt::kAspect));
    }
    const float fw = static_cast<float>(panelW), fh = static_cast<float>(panelH);
    // Centres the middle panel. In the same example x is 666, so the panels start at -1, 666 and
    // 1333 and the last ends exactly at 2000. y turns negative once the panels are taller than the
    // picture, which cuts top and bottom evenly.
    const int x = (w - panelW) / 2, y = (h - panelH) / 2;
    Canvas whole = p.canvas().Layer(panelW, panelH, y), side = p.canvas().Layer(panelW, panelH, y);
    Painter wholePainter(whole), sidePainter(side);
    draw(wholePainter, {fw, fh});
    // Drawn at the same size as the middle panel, so the hash puts everything in the same place
    // and the edges match. One side layer serves both neighbours.
    draw(sidePainter, {fw, fh, true});
    p.canvas().Composite(whole, x, y);
    // The last argument flips the layer, so the edge that meets the middle panel is the same edge
    // of the scene, on the left and on the right.
    p.canvas().Composite(side, x - panelW, y, true);
    p.canvas().Composite(side, x + panelW, y, true);
}

}  // namespace

bool BackgroundArt::Draw(std::string_view name, Painter& p) {
    for (const auto& s : kScenes) {
        if (name != s.name) continue;
        // Rounds just as DrawWide does for its panel width, so a picture cut to the scene's aspect
        // in whole pixels counts as a plain one, and DrawWide gets only pictures wider than one
        // panel. Narrower pictures are filled by the scene directly, laid out to their own width
        // and height.
        if (p.W() > std::lround(p.H() * kAspect)) {
            DrawWide(s.draw, p);
        } else {
            s.draw(p, {p.W(), p.H()});
        }
        return true;
    }
    // An unknown name leaves the painter untouched and tells the caller so.
    return false;
}

// Returns fresh strings in table order; each is a name that Draw accepts.
std::vector<std::string> BackgroundArt::Names() {
    std::vector<std::string> names;
    for (const auto& s : kScenes) names.emplace_back(s.name);
    return names;
}

}  // namespace teavora::art
