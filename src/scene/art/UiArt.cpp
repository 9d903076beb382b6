/*
 * Draws the interface pictures and the gameplay cup, straw, splash and pour from code, at whatever
 * size the painter has. UiArt::Draw looks a name up in the table behind Entries() and hands the
 * painter to the routine found there; Names lists the same table. The routines keep nothing
 * between calls: they measure the picture, build shapes in fractions of its size and paint them
 * back to front, so the order of the fills is part of each picture. RoundButton, Pill and Card
 * paint a common base and return its place or shape, which many routines then use to put details
 * on it. CardBody, PictureWindow and CupInsideShape hold the geometry that several pictures must
 * agree on.
 */
#include "scene/art/UiArt.h"

#include <array>
#include <cmath>

#include "scene/art/Ornaments.h"
#include "scene/art/Palette.h"

namespace teavora::art {

namespace {

constexpr float kPi = 3.14159265f;
// Round buttons: the disc's radius over half the smaller side; the rest is room for the shadow.
constexpr float kDiscFill = 0.86f;
// Pill buttons and cards: the shadow's room below, over the height.
constexpr float kShadowRoom = 0.08f;

// The colour of things switched off: the button face in Switch and the track in Toggle.
const ArtColor kGrey = ArtColor::Hex(0xB9B0AC);

// Where an icon goes on a round button. The centre is that of the raised face, while r is the
// radius of the whole disc, slightly more than the face's; icons are sized in parts of r.
struct Disc {
    Point c;
    float r;
};

// A glossy round button face; answers where its icon goes.
Disc RoundButton(Painter& p, ArtColor colour) {
    // In a 100 px square picture r is 43 and the centre sits at y = 48.28, a little high, which
    // leaves more room below for the shadow than above.
    const float r = p.Min() / 2 * kDiscFill;
    const Point c{p.W() / 2, p.H() / 2 - r * 0.04f};
    const Shape disc = Shape::Circle(c, r);
    p.Shadow(disc, 0, r * 0.08f, r * 0.07f, Palette::kShadow);
    p.Fill(disc, colour.Darker(0.2f));
    // The face is 0.96 of the disc and raised by 0.04 r, so their tops coincide and a darker
    // crescent of 0.08 r stays visible at the bottom. That crescent is what gives the button its
    // thickness.
    const Shape face = Shape::Circle({c.x, c.y - r * 0.04f}, r * 0.96f);
    p.Fill(face, Paint::Linear({0, c.y - r}, {0, c.y + r}, colour.Lighter(0.25f), colour));
    p.Gloss(face, 0.4f);
    // The outline is pulled in by half of the line's width, which keeps the white rim on the face
    // instead of over the dark crescent.
    p.Stroke(face.Grown(-r * 0.03f), r * 0.06f, Palette::kWhite.Alpha(0.9f));
    // The centre returned is the face's, not the disc's, so an icon looks centred on the raised
    // part.
    return {{c.x, c.y - r * 0.04f}, r};
}

// An icon in white with a soft darker drop under it, so it reads on any button colour.
void Icon(Painter& p, const Shape& icon, ArtColor under) {
    // The drop never gets thinner than one pixel: a 50 px picture would give 0.75 and uses 1, a
    // 100 px one uses 1.5. The same number is both the offset and the last argument of the fill.
    const float drop = std::max(1.0f, p.Min() * 0.015f);
    p.Fill(icon.Moved(0, drop), under.Darker(0.35f).Alpha(0.35f), drop);
    p.Fill(icon, Palette::kWhite);
}

// A ">" or its mirror image, made of two strokes that share the tip. k flips the x offsets only,
// so both directions have the same height and thickness; the round capsule ends make the joint
// smooth.
Shape Chevron(Point c, float s, bool right) {
    const float k = right ? 1 : -1;
    const float t = s * 0.13f;
    return Shape::Capsule({c.x - k * s * 0.18f, c.y - s * 0.34f}, {c.x + k * s * 0.2f, c.y}, t)
        .Union(
            Shape::Capsule({c.x + k * s * 0.2f, c.y}, {c.x - k * s * 0.18f, c.y + s * 0.34f}, t));
}

void Back(Painter& p) {
    const Disc d = RoundButton(p, Palette::kCaramel.Lighter(0.15f));
    const float s = d.r;
    const Point c = d.c;
    // The shaft and both barbs start at the same left point, and their union is one shape. Icon
    // can then fill it in one go, with no darker overlap where the strokes meet in the translucent
    // drop.
    const Shape arrow = Shape::Capsule({c.x - s * 0.4f, c.y}, {c.x + s * 0.38f, c.y}, s * 0.11f)
                            .Union(Shape::Capsule({c.x - s * 0.4f, c.y},
                                                  {c.x - s * 0.08f, c.y - s * 0.32f}, s * 0.11f))
                            .Union(Shape::Capsule({c.x - s * 0.4f, c.y},
                                                  {c.x - s * 0.08f, c.y + s * 0.32f}, s * 0.11f));
    Icon(p, arrow, Palette::kCaramel);
}

void Close(Painter& p) {
    const Disc d = RoundButton(p, Palette::kCoral);
    const float s = d.r * 0.36f, t = d.r * 0.12f;
    const Point c = d.c;
    Icon(p,
         Shape::Capsule({c.x - s, c.y - s}, {c.x + s, c.y + s}, t)
             .Union(Shape::Capsule({c.x - s, c.y + s}, {c.x + s, c.y - s}, t)),
         Palette::kCoral);
}

void Arrow(Painter& p, bool right) {
    const Disc d = RoundButton(p, Palette::kMint);
    // The chevron is shifted by 0.05 of the radius the way it points, so the two buttons are
    // mirror images of each other.
    Icon(p, Chevron({d.c.x + (right ? 1 : -1) * d.r * 0.05f, d.c.y}, d.r * 1.1f, right),
         Palette::kMint);
}

void Settings(Painter& p) {
    const Disc d = RoundButton(p, Palette::kLavender);
    // The star gives eight teeth from 0.44 to 0.58 of the radius. The circle of 0.45 covers the
    // valleys between them, so the gear gets a round body, and the hole is cut last so that the
    // circle cannot fill it again.
    const Shape gear = Ornaments::Star(d.c, d.r * 0.58f, d.r * 0.44f, 8)
                           .Grown(-d.r * 0.04f)
                           .Grown(d.r * 0.04f)
                           .Union(Shape::Circle(d.c, d.r * 0.45f))
                           .Subtract(Shape::Circle(d.c, d.r * 0.18f));
    Icon(p, gear, Palette::kLavender);
}

void Toppings(Painter& p) {
    const Disc d = RoundButton(p, Palette::kPink);
    // Radius of one pearl, a fifth of the button's. The pearls are placed in units of it, the cup
    // in units of the button's radius.
    const float r = d.r * 0.2f;
    // A little cup of pearls.
    const Point c = d.c;
    const Shape cup = Shape::Polygon({{c.x - d.r * 0.42f, c.y - d.r * 0.05f},
                                      {c.x + d.r * 0.42f, c.y - d.r * 0.05f},
                                      {c.x + d.r * 0.3f, c.y + d.r * 0.5f},
                                      {c.x - d.r * 0.3f, c.y + d.r * 0.5f}})
                          .Grown(d.r * 0.04f);
    Icon(p, cup, Palette::kPink);
    // The pearls go on after the cup, so the lower two stand in front of its rim. The top one
    // comes last because it overlaps them: its centre is about 1.67 r from theirs, less than two
    // radii. The white disc under each pearl, 1.08 of its size, keeps a light edge between dark
    // neighbours.
    for (const Point at : {Point{c.x - r * 1.05f, c.y - r * 0.6f},
                           Point{c.x + r * 1.05f, c.y - r * 0.6f}, Point{c.x, c.y - r * 1.9f}}) {
        p.Fill(Shape::Circle(at, r * 1.08f), Palette::kWhite);
        Ornaments::Ball(p, at, r, Palette::kPearl);
    }
}

void Backgrounds(Painter& p) {
    const Disc d = RoundButton(p, Palette::kSky.Darker(0.1f));
    const Point c = d.c;
    const float s = d.r;
    const Shape frame = Shape::RoundRect(c.x - s * 0.5f, c.y - s * 0.38f, c.x + s * 0.5f,
                                         c.y + s * 0.38f, s * 0.1f);
    Icon(p, frame, Palette::kSky);
    // What is painted from here on stays inside this smaller rectangle, so the white frame drawn
    // by Icon is left as a border 0.07 s wide.
    const Shape inner = frame.Grown(-s * 0.07f);
    const ArtColor sky = Palette::kSky.Darker(0.1f);
    p.Fill(inner, sky.Lighter(0.35f));
    // The hills' polygon reaches down to the outer frame's bottom corners; the intersection cuts
    // it back to the picture inside. The sun below needs no clipping, as its farthest edge is 0.31
    // s from the centre and the inside reaches 0.43 s.
    p.Fill(Shape::Polygon({{c.x - s * 0.5f, c.y + s * 0.38f},
                           {c.x - s * 0.15f, c.y - s * 0.05f},
                           {c.x + s * 0.1f, c.y + s * 0.2f},
                           {c.x + s * 0.25f, c.y + s * 0.05f},
                           {c.x + s * 0.5f, c.y + s * 0.38f}})
               .Intersect(inner),
           Palette::kMint.Darker(0.1f));
    p.Fill(Shape::Circle({c.x + s * 0.22f, c.y - s * 0.14f}, s * 0.09f), Palette::kButter);
}

void Delete(Painter& p) {
    const Disc d = RoundButton(p, ArtColor::Hex(0xF0605A));
    const Point c = d.c;
    const float s = d.r;
    // Body, lid and handle become one silhouette. The lid ends at -0.24 s and the body starts at
    // -0.18 s, less the 0.03 s it is grown by, so a thin gap of about 0.03 s separates them.
    const Shape can = Shape::Polygon({{c.x - s * 0.3f, c.y - s * 0.18f},
                                      {c.x + s * 0.3f, c.y - s * 0.18f},
                                      {c.x + s * 0.24f, c.y + s * 0.45f},
                                      {c.x - s * 0.24f, c.y + s * 0.45f}})
                          .Grown(s * 0.03f)
                          .Union(Shape::RoundRect(c.x - s * 0.42f, c.y - s * 0.35f, c.x + s * 0.42f,
                                                  c.y - s * 0.24f, s * 0.05f))
                          .Union(Shape::RoundRect(c.x - s * 0.13f, c.y - s * 0.45f, c.x + s * 0.13f,
                                                  c.y - s * 0.3f, s * 0.05f));
    Icon(p, can, ArtColor::Hex(0xF0605A));
    // The grooves are painted in the button's own colour and so look cut through the white can;
    // the colour here has to match the one given to RoundButton. Their lower ends draw together by
    // 0.85, following the can's taper.
    for (const float u : {-0.12f, 0.0f, 0.12f}) {
        p.Fill(Shape::Capsule({c.x + s * u, c.y - s * 0.05f},
                              {c.x + s * u * 0.85f, c.y + s * 0.32f}, s * 0.03f),
               ArtColor::Hex(0xF0605A));
    }
}

// Two tilted heads, two stems and a slanted beam joined into one shape. Each head is turned about
// its own centre, so the tilt does not move it away from its stem.
Shape Note(Point c, float s) {
    return Shape::Ellipse({c.x - s * 0.2f, c.y + s * 0.28f}, s * 0.17f, s * 0.13f)
        .Rotated(-0.4f, {c.x - s * 0.2f, c.y + s * 0.28f})
        .Union(Shape::Ellipse({c.x + s * 0.28f, c.y + s * 0.18f}, s * 0.17f, s * 0.13f)
                   .Rotated(-0.4f, {c.x + s * 0.28f, c.y + s * 0.18f}))
        .Union(Shape::Capsule({c.x - s * 0.06f, c.y + s * 0.26f},
                              {c.x - s * 0.06f, c.y - s * 0.32f}, s * 0.05f))
        .Union(Shape::Capsule({c.x + s * 0.42f, c.y + s * 0.16f},
                              {c.x + s * 0.42f, c.y - s * 0.42f}, s * 0.05f))
        .Union(Shape::Polygon({{c.x - s * 0.1f, c.y - s * 0.38f},
                               {c.x + s * 0.46f, c.y - s * 0.48f},
                               {c.x + s * 0.46f, c.y - s * 0.3f},
                               {c.x - s * 0.1f, c.y - s * 0.2f}}));
}

// A phone outline with an arc on either side for the shaking. The screen is cut out of the body,
// so the button's colour shows through it.
Shape Phone(Point c, float s) {
    const Shape body = Shape::RoundRect(c.x - s * 0.22f, c.y - s * 0.38f, c.x + s * 0.22f,
                                        c.y + s * 0.38f, s * 0.08f);
    return body
        .Subtract(Shape::RoundRect(c.x - s * 0.15f, c.y - s * 0.28f, c.x + s * 0.15f,
                                   c.y + s * 0.24f, s * 0.02f))
        .Union(Shape::Arc({c.x - s * 0.18f, c.y}, s * 0.27f, 2.4f, 3.9f, s * 0.04f))
        .Union(Shape::Arc({c.x + s * 0.18f, c.y}, s * 0.27f, -0.75f, 0.75f, s * 0.04f));
}

void Switch(Painter& p, bool music, bool on) {
    // The colour tells the two switches apart only while they are on; when off, both are grey and
    // the icon alone differs.
    const ArtColor colour = on ? (music ? Palette::kPink : Palette::kMint) : kGrey;
    const Disc d = RoundButton(p, colour);
    const Shape icon = music ? Note(d.c, d.r) : Phone(d.c, d.r);
    Icon(p, icon, colour);
    if (!on) {
        const float s = d.r * 0.5f;
        const Shape slash =
            Shape::Capsule({d.c.x - s, d.c.y - s}, {d.c.x + s, d.c.y + s}, d.r * 0.075f);
        // A wider slash in the button's colour goes under the coral one. It cuts a gap of 0.05 of
        // the radius into the white icon, so the slash stays distinct where it crosses it.
        p.Fill(slash.Grown(d.r * 0.05f), colour);
        p.Fill(slash, Palette::kCoral);
    }
}

// A wide glossy pill filling the picture, shadow below.
Shape Pill(Painter& p, ArtColor top, ArtColor bottom) {
    // Splits the height into a margin, the face and room for the shadow. For a height of 100, room
    // is 8 and h is 87.2: the face runs from 3.2 to 90.4 and leaves 9.6 below it.
    const float room = p.H() * kShadowRoom;
    const float h = p.H() - room * 1.6f;
    const Shape face =
        Shape::RoundRect(room * 0.5f, room * 0.4f, p.W() - room * 0.5f, room * 0.4f + h, h / 2);
    p.Shadow(face, 0, room * 0.6f, room * 0.5f, Palette::kShadow);
    // The face's shape in a darker colour, moved down and painted first, so only a strip 0.35 of
    // the room high shows below the face, as the pill's thickness.
    p.Fill(face.Moved(0, room * 0.35f), bottom.Darker(0.22f));
    p.Fill(face, Paint::Linear({0, room * 0.4f}, {0, room * 0.4f + h}, top, bottom));
    p.Gloss(face, 0.4f);
    p.Stroke(face.Grown(-h * 0.025f), h * 0.05f, Palette::kWhite.Alpha(0.85f));
    // Returned so that a caller can place things by the face rather than by the picture, which
    // also includes the margins; WatchAd does so.
    return face;
}

void WatchAd(Painter& p) {
    const ArtColor c = ArtColor::Hex(0xA98BE8);
    const Shape face = Pill(p, c.Lighter(0.25f), c);
    const Box b = face.Bounds();
    const float h = b.y1 - b.y0;
    // The play sign is measured from the pill's height and stands at its left end, so it keeps its
    // size and place however wide the button is, and the rest is left free.
    const Point at{b.x0 + h * 0.55f, (b.y0 + b.y1) / 2};
    p.Fill(Shape::Circle(at, h * 0.3f), Palette::kWhite);
    // The triangle's corners are at -0.08, -0.08 and 0.15 across, which average to about zero: its
    // centre of mass, not its box, is on the circle's centre, so it does not look shifted.
    p.Fill(Shape::Polygon({{at.x - h * 0.08f, at.y - h * 0.14f},
                           {at.x + h * 0.15f, at.y},
                           {at.x - h * 0.08f, at.y + h * 0.14f}})
               .Grown(h * 0.02f),
           c.Darker(0.1f));
}

// A card's margin around its body, of its smaller side: the shadow falls below it.
constexpr float kCardRoom = 0.05f;
// The two parts add up to 2, the same as the left and right margins together, so a square picture
// gets a square body that is only moved up.
constexpr float kCardRoomTop = 0.6f;      // of the margin, above the body
constexpr float kCardRoomBottom = 1.4f;   // of the margin, below the body
constexpr float kItemFrameRadius = 0.2f;  // of an item frame's smaller side
// Used by the "name_plate" entry, whose card fills the picture with no margin.
constexpr float kNamePlateRadius = 0.3f;  // of a name plate's smaller side
// A framed picture's window stands this far inside the card's body (of the smaller side): a
// picture reaching a little past it keeps its corners within the card's rounded ones, under its
// edge. The window's corners round about the card's, so the rim is equally wide all round.
constexpr float kPictureWindowInset = 0.075f;
// 0.2 less 0.075 gives 0.125. The inset has to stay below the frame's radius for this to be
// positive.
constexpr float kPictureWindowRadius = kItemFrameRadius - kPictureWindowInset;
// A dialog's sprinkles run this far below its top edge (of its smaller side), in the margin
// above the title, so no title's letters sit on them.
constexpr float kSprinkleY = 0.035f;

// A rounded card with a soft shadow, for dialogs, frames and panels.
Shape Card(Painter& p, float radiusPart, ArtColor top, ArtColor bottom, ArtColor border) {
    // The corner radius is a part of the picture's smaller side, not of the body's. PictureFrame
    // and LockOverlay compute it the same way, which is why their corners fall on those of an item
    // frame.
    const float room = p.Min() * kCardRoom;
    const Box body = UiArt::CardBody(p.W(), p.H());
    const Shape card = Shape::RoundRect(body.x0, body.y0, body.x1, body.y1, p.Min() * radiusPart);
    p.Shadow(card, 0, room * 0.4f, room * 0.6f, Palette::kShadow);
    p.Fill(card, Paint::Linear({0, 0}, {0, p.H()}, top, bottom));
    // The border is at least 2 px; it grows with the picture only once the smaller side passes
    // about 133 px, where 0.05 * 0.3 of it reaches 2. It is then drawn half its width inside the
    // edge, so it does not widen the card.
    const float edge = std::max(2.0f, room * 0.3f);
    p.Stroke(card.Grown(-edge / 2), edge, border);
    return card;
}

void Dialog(Painter& p) {
    const Shape card = Card(p, 0.08f, Palette::kWhite, Palette::kCream, Palette::kBlush);
    const Box b = card.Bounds();
    // A scatter of tiny dots along the top, like sprinkles.
    for (int i = 0; i < 7; ++i) {
        // Seven dots from 0.1 to 0.9 of the card's width, in equal steps. The product is a float
        // before the division by 6, so nothing is lost to integer division.
        const float x = b.x0 + (b.x1 - b.x0) * (0.1f + 0.8f * i / 6);
        p.Fill(Shape::Circle({x, b.y0 + p.Min() * kSprinkleY}, p.Min() * 0.01f),
               (i % 2 ? Palette::kMint : Palette::kPink).Alpha(0.6f));
    }
}

// The rim of an "item_frame" card around a picture's window, drawn over the picture: the
// card's own colours and edge (its shadow is the item frame's, under the picture), and a thin
// line where the picture begins.
void PictureFrame(Painter& p) {
    // The radius, gradient, border colour and border width repeat what Card does for the
    // "item_frame" entry. A change to either has to be made in both, or the rim will not match the
    // card it covers.
    const float room = p.Min() * kCardRoom;
    const Box body = UiArt::CardBody(p.W(), p.H());
    const Shape card =
        Shape::RoundRect(body.x0, body.y0, body.x1, body.y1, p.Min() * kItemFrameRadius);
    const Box w = UiArt::PictureWindow(p.W(), p.H());
    const Shape window = Shape::RoundRect(w.x0, w.y0, w.x1, w.y1, p.Min() * kPictureWindowRadius);
    // Only the ring between card and window is painted. The window itself is left untouched, so
    // the picture underneath shows through.
    p.Fill(card.Subtract(window),
           Paint::Linear({0, 0}, {0, p.H()}, Palette::kWhite, Palette::kBlush.Lighter(0.4f)));
    const float edge = std::max(2.0f, room * 0.3f);
    p.Stroke(card.Grown(-edge / 2), edge, Palette::kBlush);
    p.Stroke(window, std::max(1.0f, edge / 2), Palette::kBlush.Lighter(0.2f));
}

// The padlock over a locked item: the dimming covers exactly the item's frame (an
// "item_frame" card of the same size), so the frame's edge does not show around it.
void LockOverlay(Painter& p) {
    const Box frame = UiArt::CardBody(p.W(), p.H());
    p.Fill(Shape::RoundRect(frame.x0, frame.y0, frame.x1, frame.y1, p.Min() * kItemFrameRadius),
           ArtColor::Hex(0x3B2A33, 0.5f));
    const Point c{p.W() / 2, p.H() / 2 + p.Min() * 0.05f};
    // The padlock is sized by the smaller side, so it keeps its proportions over a wide or a tall
    // frame.
    const float s = p.Min() * 0.42f;
    // Angles are in radians and y grows downwards, so kPi to 2 * kPi is the upper half of the
    // circle. The legs go on from its two ends down to c.y, which is below the body's top edge at
    // c.y - 0.1 s; the body is filled later and hides their ends.
    const Shape shackle = Shape::Arc({c.x, c.y - s * 0.28f}, s * 0.27f, kPi, 2 * kPi, s * 0.075f)
                              .Union(Shape::Capsule({c.x - s * 0.27f, c.y - s * 0.28f},
                                                    {c.x - s * 0.27f, c.y}, s * 0.075f))
                              .Union(Shape::Capsule({c.x + s * 0.27f, c.y - s * 0.28f},
                                                    {c.x + s * 0.27f, c.y}, s * 0.075f));
    const Shape body = Shape::RoundRect(c.x - s * 0.45f, c.y - s * 0.1f, c.x + s * 0.45f,
                                        c.y + s * 0.5f, s * 0.12f);
    // One shadow for the joined shape; two separate ones would darken each other where shackle and
    // body overlap.
    p.Shadow(body.Union(shackle), 0, s * 0.05f, s * 0.05f, ArtColor{0, 0, 0, 0.3f});
    p.Fill(shackle, Paint::Linear({c.x - s * 0.3f, 0}, {c.x + s * 0.3f, 0}, ArtColor::Hex(0xE6E1DD),
                                  ArtColor::Hex(0xA9A19C)));
    p.Fill(body, Paint::Linear({0, c.y - s * 0.1f}, {0, c.y + s * 0.5f}, Palette::kButter,
                               ArtColor::Hex(0xF2B33D)));
    p.Gloss(body, 0.4f);
    p.Fill(Shape::Circle({c.x, c.y + s * 0.14f}, s * 0.08f)
               .Union(Shape::Capsule({c.x, c.y + s * 0.16f}, {c.x, c.y + s * 0.3f}, s * 0.035f)),
           Palette::kCocoa);
}

void SelectionMarker(Painter& p) {
    // The ring's thickness is also its distance from the picture's edge, which leaves space for
    // the glow around it.
    const float t = p.Min() * 0.045f;
    const Shape ring = Shape::RoundRect(t, t, p.W() - t, p.H() - t, p.Min() * 0.16f);
    p.Fill(ring.Outline(t * 0.5f), Palette::kMint.Alpha(0.5f), t);
    p.Stroke(ring, t, Palette::kMint.Darker(0.1f));
    p.Stroke(ring.Grown(-t * 0.6f), t * 0.3f, Palette::kWhite.Alpha(0.9f));
    // A check badge at the top-right corner.
    const float r = p.Min() * 0.13f;
    // The badge keeps 0.05 r clear of the top and right edges. It covers the ring's corner, so it
    // has to be drawn after the ring.
    const Point c{p.W() - r * 1.05f, r * 1.05f};
    p.Fill(Shape::Circle(c, r), Palette::kMint.Darker(0.1f));
    p.Stroke(Shape::Circle(c, r * 0.92f), r * 0.14f, Palette::kWhite);
    p.Fill(Shape::Capsule({c.x - r * 0.42f, c.y + r * 0.02f}, {c.x - r * 0.1f, c.y + r * 0.35f},
                          r * 0.13f)
               .Union(Shape::Capsule({c.x - r * 0.1f, c.y + r * 0.35f},
                                     {c.x + r * 0.45f, c.y - r * 0.3f}, r * 0.13f)),
           Palette::kWhite);
}

void SavedFrame(Painter& p) {
    const Shape card = Card(p, 0.12f, Palette::kWhite, Palette::kMilk, Palette::kLatte.Alpha(0.7f));
    const Box b = card.Bounds();
    // The band is the lowest 22 percent of the card. It is a plain rectangle intersected with the
    // card, so its lower corners follow the card's round ones.
    const float band = (b.y1 - b.y0) * 0.22f;
    p.Fill(card.Intersect(Shape::RoundRect(b.x0, b.y1 - band, b.x1, b.y1, 0)),
           Palette::kBlush.Alpha(0.8f));
    // Raised by 0.3 of the band to stand clear of it. In a 100 px square picture the card runs
    // from y = 3 to 93: the band starts at 73.2 and the disc ends at about 72.7. The radius
    // follows the card's width, so a picture wider than it is high would bring the two together.
    p.Fill(
        Shape::Circle({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2 - band * 0.3f}, (b.x1 - b.x0) * 0.34f),
        Palette::kCream.Darker(0.03f));
}

void HintHand(Painter& p) {
    // A cartoon hand pointing up-left, finger tip at the top-left of the picture.
    const float s = p.Min();
    // Corner of the largest centred square. P maps 0..1 in both directions onto that square, so
    // the hand is not stretched in a picture that is not square. Where a shape takes bare
    // coordinates, only the x or the y of a P is used.
    const Point o{p.W() / 2 - s / 2, p.H() / 2 - s / 2};
    auto P = [&](float u, float v) { return Point{o.x + u * s, o.y + v * s}; };
    const Shape hand =
        Shape::Capsule(P(0.3f, 0.12f), P(0.42f, 0.55f), s * 0.085f)  // index finger
            .Union(Shape::RoundRect(P(0.35f, 0.45f).x, P(0, 0.45f).y, P(0.82f, 0).x, P(0, 0.9f).y,
                                    s * 0.14f))
            .Union(Shape::Capsule(P(0.52f, 0.52f), P(0.6f, 0.5f), s * 0.08f))
            .Union(Shape::Capsule(P(0.64f, 0.55f), P(0.72f, 0.54f), s * 0.075f))
            .Union(Shape::Capsule(P(0.4f, 0.7f), P(0.26f, 0.62f), s * 0.075f));  // thumb
    // The hand is built nearly upright and turned as a whole. The crease and the highlight on the
    // finger are turned by the same angle about the same point further down; the three have to
    // change together.
    const Shape rotated = hand.Rotated(-0.35f, P(0.5f, 0.5f));
    p.Shadow(rotated, s * 0.02f, s * 0.03f, s * 0.03f, Palette::kShadow);
    // The outline is the grown hand filled in ink, with the hand itself painted over it. As the
    // fingers are one united shape, no ink lines appear between them.
    p.Fill(rotated.Grown(s * 0.035f), Palette::kInk);
    p.Fill(rotated,
           Paint::Linear(P(0, 0.1f), P(0, 0.9f), Palette::kWhite, ArtColor::Hex(0xFFE6D6)));
    p.Fill(
        Shape::Capsule(P(0.5f, 0.62f), P(0.72f, 0.62f), s * 0.008f).Rotated(-0.35f, P(0.5f, 0.5f)),
        Palette::kInk.Alpha(0.4f));
    p.Fill(
        Shape::Capsule(P(0.28f, 0.15f), P(0.32f, 0.3f), s * 0.02f).Rotated(-0.35f, P(0.5f, 0.5f)),
        Palette::kWhite);
    // Tap rings around the finger tip.
    p.Fill(Shape::Arc(P(0.2f, 0.13f), s * 0.13f, 3.3f, 4.9f, s * 0.016f),
           Palette::kWhite.Alpha(0.9f));
}

// The gameplay cup: clear plastic drawn over the liquid. Its walls meet the colliders': the rim
// 0.9 of the half width across near the top, the bottom 0.71 across at the foot.
constexpr float kCupRimHalf = 0.447f, kCupFootHalf = 0.355f;
// Heights of rim and foot as parts of the picture's height; the half widths above are parts of its
// full width. GameCup and CupInsideShape both build on these four numbers, so the drawn walls and
// the shape that clips the liquid move together.
constexpr float kCupRimY = 0.04f, kCupFootY = 0.975f;

void GameCup(Painter& p) {
    const float w = p.W(), h = p.H();
    const float cx = w / 2;
    // u runs from the centre line, -0.5 to 0.5 across the picture, and v from the top, 0 to 1.
    auto P = [&](float u, float v) { return Point{cx + u * w, v * h}; };
    const float wall = std::max(2.0f, w * 0.018f);
    // The same four corners as CupInsideShape, pushed out by half a wall. The stroke along this
    // outline is moved away from the liquid by that much, instead of running along the liquid's
    // own edge.
    const Shape body = Shape::Polygon({P(-kCupRimHalf, kCupRimY), P(kCupRimHalf, kCupRimY),
                                       P(kCupFootHalf, kCupFootY), P(-kCupFootHalf, kCupFootY)})
                           .Grown(wall * 0.5f);
    p.Fill(Shape::Ellipse(P(0, kCupFootY), w * 0.37f, h * 0.015f), Palette::kShadow, w * 0.02f);
    // The plastic is clearest across the middle and more opaque towards both walls, which suggests
    // a round cup while the drink stays visible.
    p.Fill(body, Paint::Linear(P(-kCupRimHalf, 0), P(kCupRimHalf, 0),
                               {{0, Palette::kWhite.Alpha(0.22f)},
                                {0.2f, Palette::kWhite.Alpha(0.05f)},
                                {0.75f, Palette::kWhite.Alpha(0.02f)},
                                {1, Palette::kWhite.Alpha(0.16f)}}));
    p.Stroke(body, wall, ArtColor::Hex(0xEAF6FB, 0.85f));
    p.Stroke(body.Grown(-wall * 0.9f), wall * 0.35f, ArtColor::Hex(0x9CC3D5, 0.35f));
    // Ridges of the foot and its thick base.
    p.Fill(Shape::RoundRect(P(-kCupFootHalf, 0).x, P(0, kCupFootY - 0.02f).y, P(kCupFootHalf, 0).x,
                            P(0, kCupFootY).y + wall * 0.5f, wall),
           Palette::kWhite.Alpha(0.55f));
    for (int i = 1; i <= 2; ++i) {
        const float v = kCupFootY - 0.03f - 0.025f * i;
        // The cup's half width at height v, interpolated between foot and rim. For i = 1, v is
        // 0.92 and half is about 0.360, slightly more than the foot's 0.355. The ridge then stops
        // 0.02 short of each wall.
        const float half =
            kCupFootHalf + (kCupRimHalf - kCupFootHalf) * (kCupFootY - v) / (kCupFootY - kCupRimY);
        p.Fill(Shape::Capsule(P(-half + 0.02f, v), P(half - 0.02f, v), wall * 0.25f),
               Palette::kWhite.Alpha(0.35f));
    }
    // Long highlights down the walls.
    p.Fill(Shape::Capsule(P(-0.38f, 0.12f), P(-0.31f, 0.85f), w * 0.022f),
           Palette::kWhite.Alpha(0.45f));
    p.Fill(Shape::Capsule(P(-0.32f, 0.13f), P(-0.3f, 0.35f), w * 0.01f),
           Palette::kWhite.Alpha(0.5f));
    p.Fill(Shape::Capsule(P(0.39f, 0.14f), P(0.33f, 0.8f), w * 0.01f), Palette::kWhite.Alpha(0.3f));
    // The rolled rim.
    const Shape rim =
        Shape::RoundRect(P(-kCupRimHalf - 0.035f, 0).x, P(0, kCupRimY).y - wall * 1.3f,
                         P(kCupRimHalf + 0.035f, 0).x, P(0, kCupRimY).y + wall * 1.3f, wall * 1.3f);
    p.Shadow(rim, 0, wall * 0.6f, wall * 0.6f, ArtColor::Hex(0x6F8FA0, 0.25f));
    p.Fill(rim, Paint::Linear({0, rim.Bounds().y0}, {0, rim.Bounds().y1}, Palette::kWhite,
                              ArtColor::Hex(0xD9ECF4)));
    p.Fill(Shape::Capsule(P(-kCupRimHalf, kCupRimY - 0.004f), P(-0.1f, kCupRimY - 0.004f),
                          wall * 0.35f),
           Palette::kWhite);
}

// The cup's inside as a solid shape in the same box as "cup": for clipping the liquid to it.
void CupInside(Painter& p) {
    // Any opaque colour would mark the same area; the outline is what matters for clipping.
    p.Fill(UiArt::CupInsideShape(p.W(), p.H()), Palette::kWhite);
}

void Straw(Painter& p) {
    const float w = p.W(), h = p.H();
    const float r = w * 0.46f;
    const Shape straw = Shape::RoundRect(w / 2 - r, 0, w / 2 + r, h, r * 0.5f);
    p.Fill(straw, Paint::Linear({0, 0}, {w, 0}, Palette::kPink.Lighter(0.2f),
                                Palette::kPink.Darker(0.12f)));
    // Candy stripes winding round it.
    for (float y = -w; y < h + w; y += w * 2.2f) {
        p.Fill(
            Shape::Polygon({{0, y}, {w, y - w * 0.6f}, {w, y}, {0, y + w * 0.6f}}).Intersect(straw),
            Palette::kWhite.Alpha(0.8f));
    }
    p.Fill(Shape::RoundRect(w * 0.22f, w * 0.3f, w * 0.36f, h - w * 0.3f, w * 0.07f),
           Palette::kWhite.Alpha(0.55f));
    p.Stroke(straw.Grown(-0.5f), 1.0f, Palette::kPink.Darker(0.3f).Alpha(0.5f));
}

// The loading bar: a sunken cream track and the caramel fill that grows over it.
void LoadingTrack(Painter& p) {
    const float r = p.H() / 2;
    const Shape track = Shape::RoundRect(0, 0, p.W(), p.H(), r);
    p.Fill(track, ArtColor::Hex(0x6B4A3A, 0.35f));
    // The cream starts lower than the dark bar but reaches the same bottom, so the dark shows
    // mostly along the top, like a shadow cast into a groove.
    p.Fill(Shape::RoundRect(p.H() * 0.08f, p.H() * 0.12f, p.W() - p.H() * 0.08f, p.H(), r),
           Palette::kCream.Alpha(0.9f));
}

void LoadingFill(Painter& p) {
    // In a picture of the track's size this leaves a border around the fill: at a height of 50 the
    // inset is 7 and the fill is 36 high.
    const float inset = p.H() * 0.14f;
    const float h = p.H() - inset * 2;
    const Shape fill = Shape::RoundRect(inset, inset, p.W() - inset, inset + h, h / 2);
    p.Fill(fill,
           Paint::Linear({0, 0}, {p.W(), 0}, Palette::kPeach.Lighter(0.15f), Palette::kCaramel));
    p.Gloss(fill, 0.45f);
}

// A piece's splash: a flat ring on the surface and a crown of drops thrown up from it.
void Splash(Painter& p) {
    constexpr int kDrops = 7;
    const float w = p.W(), h = p.H();
    const Point base{w / 2, h * 0.75f};
    p.Fill(Shape::Ellipse(base, w * 0.42f, h * 0.1f).Outline(h * 0.025f),
           Palette::kWhite.Alpha(0.75f));
    for (int i = 0; i < kDrops; ++i) {
        // Half a step is added so that the drops are spread evenly about the middle: u goes from
        // about 0.07 to 0.93, with the fourth drop at exactly 0.5.
        const float u = (static_cast<float>(i) + 0.5f) / kDrops;  // 0..1 across the crown
        const float lift = 1 - 4 * (u - 0.5f) * (u - 0.5f);       // highest in the middle
        // The middle drop has lift 1 and lands at 0.75 - 0.65 = 0.1 of the height; the outermost
        // have lift of about 0.27 and stay near 0.43. Drops thrown higher are also larger.
        const Point drop{w * (0.12f + 0.76f * u), base.y - h * (0.2f + 0.45f * lift)};
        const float r = std::min(w, h) * (0.045f + 0.03f * lift);
        // The lower end of a drop leans away from the centre, by more the farther out it is, and
        // the middle one hangs straight.
        p.Fill(Shape::Capsule({drop.x, drop.y},
                              {drop.x + (u - 0.5f) * w * 0.05f, drop.y + r * 1.6f}, r),
               Palette::kWhite.Alpha(0.85f));
    }
}

// The stream of a base being poured: a milky band, lighter at its middle, with soft sides.
void PourStreamArt(Painter& p) {
    const float w = p.W(), h = p.H();
    const Shape band = Shape::RoundRect(w * 0.18f, 0, w * 0.82f, h, w * 0.3f);
    p.Fill(band, Paint::Linear({0, 0}, {w, 0}, ArtColor::Hex(0xD9B48F, 0.95f),
                               ArtColor::Hex(0xC89A70, 0.95f)));
    p.Fill(Shape::RoundRect(w * 0.38f, 0, w * 0.5f, h, w * 0.06f), Palette::kWhite.Alpha(0.35f));
}

void Toast(Painter& p) {
    // For a height of 100 the box is 84 high, from 5.6 to 89.6. The larger margin below is for the
    // shadow.
    const float room = p.H() * 0.08f;
    const float h = p.H() - room * 2;
    const Shape box = Shape::RoundRect(room, room * 0.7f, p.W() - room, room * 0.7f + h, h / 2);
    p.Shadow(box, 0, room * 0.5f, room * 0.6f, Palette::kShadow);
    p.Fill(box, ArtColor::Hex(0x3B2A2A));
    p.Stroke(box.Grown(-1), 2, Palette::kWhite.Alpha(0.15f));
}

// A rating star: golden when chosen, a pale outline when not.
void Star(Painter& p, bool filled) {
    constexpr int kPoints = 5;
    constexpr float kInner = 0.45f;  // inner radius as a part of the outer one
    constexpr float kPi = 3.14159265f;
    const float r = p.Min() / 2 * 0.9f;
    // Lowered a little because a five-pointed star is not symmetrical from top to bottom: it
    // reaches r above its centre but only about 0.81 r below.
    const Point c{p.W() / 2, p.H() / 2 + r * 0.05f};
    std::vector<Point> points;
    for (int i = 0; i < kPoints * 2; ++i) {
        // Starts straight up, as y grows downwards, and goes round in steps of 36 degrees. Even
        // corners are the tips, odd ones the notches between them.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / kPoints;
        const float radius = i % 2 == 0 ? r : r * kInner;
        points.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    const Shape star = Shape::Polygon(points).Grown(-r * 0.06f);
    if (filled) {
        p.Shadow(star, 0, r * 0.06f, r * 0.06f, Palette::kShadow);
        p.Fill(star, Paint::Linear({0, c.y - r}, {0, c.y + r}, Palette::kButter.Lighter(0.2f),
                                   ArtColor::Hex(0xF5A623)));
        p.Gloss(star, 0.35f);
        p.Stroke(star, r * 0.05f, ArtColor::Hex(0xD98B12));
    } else {
        p.Fill(star, Palette::kCream.Alpha(0.8f));
        p.Stroke(star, r * 0.05f, Palette::kLatte);
    }
}

// A toggle switch: a rounded track, mint with the knob at the right when on, grey when off.
void Toggle(Painter& p, bool on) {
    constexpr float kTrackHeight = 0.78f;  // of the picture's height
    constexpr float kKnob = 0.4f;          // knob radius as a part of the track's height
    const float h = p.H() * kTrackHeight;
    const float y0 = (p.H() - h) / 2;
    const float inset = p.H() * 0.06f;
    const Shape track = Shape::RoundRect(inset, y0, p.W() - inset, y0 + h, h / 2);
    p.Shadow(track, 0, h * 0.06f, h * 0.08f, Palette::kShadow);
    p.Fill(track, on ? Palette::kMint : kGrey);
    p.Stroke(track.Grown(-0.5f), h * 0.04f, on ? Palette::kMint.Darker(0.2f) : kGrey.Darker(0.2f));
    // The knob sits at the centre of the track's round end. With a picture 100 high the track is
    // 78, so the knob is 39 from the end with a radius of 31.2, and the gap around it is an even
    // 7.8.
    const Point knob{on ? p.W() - inset - h / 2 : inset + h / 2, y0 + h / 2};
    const Shape disc = Shape::Circle(knob, h * kKnob);
    p.Shadow(disc, 0, h * 0.05f, h * 0.06f, Palette::kShadow);
    p.Fill(disc, Palette::kWhite);
}

// One picture: its name and the routine that paints it. A plain function pointer also takes a
// lambda without captures, which is how routines with extra arguments get their variants.
struct Entry {
    const char* name;
    void (*draw)(Painter&);
};

// Built on the first call and kept until the program ends. A new picture needs only an entry here
// to be found by Draw and listed by Names. Names have to be unique: Draw stops at the first match,
// so a second entry of the same name would be listed but not drawn.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"cup", GameCup},
        {"cup_inside", CupInside},
        {"straw", Straw},
        {"liquid_mask", [](Painter& p) { p.FillAll(Palette::kWhite); }},
        {"hint_hand", HintHand},
        {"btn_back", Back},
        {"btn_close", Close},
        {"btn_next", [](Painter& p) { Arrow(p, true); }},
        {"btn_prev", [](Painter& p) { Arrow(p, false); }},
        {"btn_primary",
         [](Painter& p) {
             Pill(p, Palette::kPeach.Lighter(0.1f), Palette::kCaramel.Lighter(0.1f));
         }},
        {"btn_secondary", [](Painter& p) { Pill(p, Palette::kMintPale, Palette::kMint); }},
        // The chosen one of a row of choices: deep enough under its white label to read.
        {"btn_chosen",
         [](Painter& p) { Pill(p, Palette::kCaramel, Palette::kCaramel.Darker(0.3f)); }},
        {"btn_settings", Settings},
        {"btn_toppings", Toppings},
        {"btn_backgrounds", Backgrounds},
        {"btn_watch_ad", WatchAd},
        {"btn_delete", Delete},
        {"dialog", Dialog},
        {"dim", [](Painter& p) { p.FillAll(ArtColor::Hex(0x24161C)); }},
        {"hint_backdrop",
         [](Painter& p) {
             const Shape card = Shape::RoundRect(0, 0, p.W(), p.H(), p.H() / 2);
             p.Fill(card, Palette::kWhite.Alpha(0.6f));
             p.Stroke(card.Grown(-1), 2, Palette::kWhite.Alpha(0.8f));
         }},
        // Under a saved recipe's name: a squarer card than a hint's, for two lines, and opaque,
        // so the background's pearls stay behind it rather than show through the name.
        {"name_plate",
         [](Painter& p) {
             const Shape card = Shape::RoundRect(0, 0, p.W(), p.H(), p.Min() * kNamePlateRadius);
             p.Fill(card, Palette::kWhite);
             p.Stroke(card.Grown(-1), 2, Palette::kWhite.Alpha(0.85f));
         }},
        {"list_panel",
         [](Painter& p) {
             Card(p, 0.25f, Palette::kWhite.Alpha(0.85f), Palette::kCream.Alpha(0.85f),
                  Palette::kWhite);
         }},
        {"item_frame",
         [](Painter& p) {
             // The corner radius is shared with PictureFrame and LockOverlay, which are laid over
             // this card.
             Card(p, kItemFrameRadius, Palette::kWhite, Palette::kBlush.Lighter(0.4f),
                  Palette::kBlush);
         }},
        {"picture_frame", PictureFrame},
        {"lock_overlay", LockOverlay},
        {"selection_marker", SelectionMarker},
        {"saved_frame", SavedFrame},
        {"icon_music_on", [](Painter& p) { Switch(p, true, true); }},
        {"icon_music_off", [](Painter& p) { Switch(p, true, false); }},
        {"icon_vibration_on", [](Painter& p) { Switch(p, false, true); }},
        {"icon_vibration_off", [](Painter& p) { Switch(p, false, false); }},
        {"toast_box", Toast},
        {"splash", Splash},
        {"pour_stream", PourStreamArt},
        {"loading_track", LoadingTrack},
        {"loading_fill", LoadingFill},
        {"star_on", [](Painter& p) { Star(p, true); }},
        {"star_off", [](Painter& p) { Star(p, false); }},
        {"switch_on", [](Painter& p) { Toggle(p, true); }},
        {"switch_off", [](Painter& p) { Toggle(p, false); }},
    };
    return entries;
}

}  // namespace

// Compares the text of the names one by one and paints the first match. For an unknown name it
// returns false and leaves the painter untouched.
bool UiArt::Draw(std::string_view name, Painter& p) {
    for (const auto& e : Entries()) {
        if (name == e.name) {
            e.draw(p);
            return true;
        }
    }
    return false;
}

// The names come in the table's order, as strings of the caller's own.
std::vector<std::string> UiArt::Names() {
    std::vector<std::string> names;
    for (const auto& e : Entries()) names.emplace_back(e.name);
    return names;
}

// The card without its margins, in the picture's coordinates. For 200 by 100 the margin is 5,
// taken from the smaller side, and the body is 5, 3, 195, 93. Card, PictureFrame and LockOverlay
// all take it from here and so line up.
Box UiArt::CardBody(float w, float h) {
    const float room = std::min(w, h) * kCardRoom;
    return {room, room * kCardRoomTop, w - room, h - room * kCardRoomBottom};
}

// The body moved in by the same distance on all four sides. For 100 by 100 the body is 5, 3, 95,
// 93 and the window 12.5, 10.5, 87.5, 85.5.
Box UiArt::PictureWindow(float w, float h) {
    const Box body = CardBody(w, h);
    const float inset = std::min(w, h) * kPictureWindowInset;
    return {body.x0 + inset, body.y0 + inset, body.x1 - inset, body.y1 - inset};
}

// The cup's straight-sided inside without the wall's thickness. At 200 by 300 the rim runs from x
// = 10.6 to 189.4 at y = 12, and the foot from 29 to 171 at y = 292.5. The size has to be that of
// the cup picture for the two to fit.
Shape UiArt::CupInsideShape(float w, float h) {
    auto P = [&](float u, float v) { return Point{w / 2 + u * w, v * h}; };
    return Shape::Polygon({P(-kCupRimHalf, kCupRimY), P(kCupRimHalf, kCupRimY),
                           P(kCupFootHalf, kCupFootY), P(-kCupFootHalf, kCupFootY)});
}

}  // namespace teavora::art
