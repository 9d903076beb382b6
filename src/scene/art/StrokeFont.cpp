/*
 * Turns text into a single Shape by placing line and arc strokes for each letter side by side and
 * joining them. GlyphFor supplies strokes in a unit box, which Word scales, insets by half the
 * stroke weight and adds to a growing union. Width repeats the same advance arithmetic without
 * building shapes, so spacing changes must go into both or centred text will drift.
 */
#include "scene/art/StrokeFont.h"

#include <cctype>
#include <numbers>
#include <optional>
#include <vector>

namespace teavora::art {

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180;
constexpr float kSpacing = 0.22f;  // of the height, between letters (plus the stroke weight)
// Also a share of the height; it serves for a space and for every character without a glyph.
constexpr float kSpaceWidth = 0.4f;

// One stroke in the letter's unit box (y 0 at the top, 1 at the baseline).
struct Stroke {
    bool arc;
    float a, b, c, d, e;  // line: x0 y0 x1 y1; arc: cx cy r a0 a1 (degrees, clockwise)
};
struct Glyph {
    float width;
    std::vector<Stroke> strokes;
};

Stroke L(float x0, float y0, float x1, float y1) {
    return {false, x0, y0, x1, y1, 0};
}
Stroke A(float cx, float cy, float r, float a0, float a1) {
    return {true, cx, cy, r, a0, a1};
}

// Lower case is drawn as capitals. The cast is needed because toupper is undefined for negative
// char values. An empty result tells callers to leave a gap, which includes digits, punctuation
// and the letters without a case here.
std::optional<Glyph> GlyphFor(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'A':
            return Glyph{0.72f,
                         {L(0, 1, 0.36f, 0), L(0.36f, 0, 0.72f, 1), L(0.15f, 0.64f, 0.57f, 0.64f)}};
        case 'B':
            return Glyph{
                0.6f,
                {L(0, 0, 0, 1), L(0, 0, 0.33f, 0), A(0.33f, 0.25f, 0.25f, -90, 90),
                 L(0, 0.5f, 0.35f, 0.5f), L(0, 1, 0.35f, 1), A(0.35f, 0.75f, 0.25f, -90, 90)}};
        case 'C':
            // Angles run clockwise from the right, so 45 to 315 leaves the opening on the right.
            // The ends reach 0.5 + 0.5 cos 45, about 0.85, which is the width given.
            return Glyph{0.85f, {A(0.5f, 0.5f, 0.5f, 45, 315)}};
        case 'E':
            return Glyph{
                0.55f,
                {L(0, 0, 0, 1), L(0, 0, 0.55f, 0), L(0, 0.5f, 0.45f, 0.5f), L(0, 1, 0.55f, 1)}};
        case 'F':
            return Glyph{0.55f, {L(0, 0, 0, 1), L(0, 0, 0.55f, 0), L(0, 0.5f, 0.45f, 0.5f)}};
        case 'H':
            return Glyph{0.65f, {L(0, 0, 0, 1), L(0.65f, 0, 0.65f, 1), L(0, 0.5f, 0.65f, 0.5f)}};
        case 'I':
            return Glyph{0.0f, {L(0, 0, 0, 1)}};
        case 'L':
            return Glyph{0.5f, {L(0, 0, 0, 1), L(0, 1, 0.5f, 1)}};
        case 'M':
            return Glyph{0.82f,
                         {L(0, 1, 0, 0), L(0, 0, 0.41f, 0.62f), L(0.41f, 0.62f, 0.82f, 0),
                          L(0.82f, 0, 0.82f, 1)}};
        case 'N':
            return Glyph{0.66f, {L(0, 1, 0, 0), L(0, 0, 0.66f, 1), L(0.66f, 1, 0.66f, 0)}};
        case 'O':
            return Glyph{1.0f, {A(0.5f, 0.5f, 0.5f, 0, 360)}};
        case 'P':
            return Glyph{0.6f,
                         {L(0, 0, 0, 1), L(0, 0, 0.32f, 0), A(0.32f, 0.27f, 0.27f, -90, 90),
                          L(0, 0.54f, 0.32f, 0.54f)}};
        case 'R':
            return Glyph{0.62f,
                         {L(0, 0, 0, 1), L(0, 0, 0.32f, 0), A(0.32f, 0.27f, 0.27f, -90, 90),
                          L(0, 0.54f, 0.32f, 0.54f), L(0.3f, 0.54f, 0.62f, 1)}};
        case 'S':
            // The upper arc starts at its lowest point and the lower arc at its highest, both
            // (0.3, 0.5), so the two join in the middle.
            return Glyph{0.6f, {A(0.3f, 0.25f, 0.25f, 90, 340), A(0.3f, 0.75f, 0.25f, -90, 160)}};
        case 'T':
            return Glyph{0.62f, {L(0, 0, 0.62f, 0), L(0.31f, 0, 0.31f, 1)}};
        case 'U':
            return Glyph{
                0.66f,
                {L(0, 0, 0, 0.67f), L(0.66f, 0, 0.66f, 0.67f), A(0.33f, 0.67f, 0.33f, 0, 180)}};
        case 'V':
            return Glyph{0.72f, {L(0, 0, 0.36f, 1), L(0.36f, 1, 0.72f, 0)}};
        case 'W':
            return Glyph{1.0f,
                         {L(0, 0, 0.25f, 1), L(0.25f, 1, 0.5f, 0.35f), L(0.5f, 0.35f, 0.75f, 1),
                          L(0.75f, 1, 1, 0)}};
        case 'Y':
            return Glyph{
                0.72f,
                {L(0, 0, 0.36f, 0.52f), L(0.72f, 0, 0.36f, 0.52f), L(0.36f, 0.52f, 0.36f, 1)}};
        default:
            return std::nullopt;
    }
}

}  // namespace

float StrokeFont::Width(std::string_view text, float height, float weight) {
    float x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto g = GlyphFor(text[i]);
        x += g ? g->width * (height - weight) + weight : kSpaceWidth * height;
        if (i + 1 < text.size()) x += kSpacing * height;
    }
    return x;
}

// weight should stay below height, since the letters are scaled by the difference.
Shape StrokeFont::Word(std::string_view text, Point origin, float height, float weight) {
    const float r = weight / 2;
    // x follows the centre line of a letter's left edge, so it starts half a stroke in.
    float x = origin.x + r;
    std::optional<Shape> word;
    for (char c : text) {
        const auto g = GlyphFor(c);
        if (!g) {
            x += kSpaceWidth * height + kSpacing * height;
            continue;
        }
        // Strokes are inset by half the weight so the letters keep to their box.
        const float top = origin.y + r, h = height - weight;
        for (const Stroke& s : g->strokes) {
            const Shape part =
                s.arc
                    ? Shape::Arc({x + s.a * h, top + s.b * h}, s.c * h, s.d * kDeg, s.e * kDeg, r)
                    : Shape::Capsule({x + s.a * h, top + s.b * h}, {x + s.c * h, top + s.d * h}, r);
            // Each new stroke goes in as the union's second part, where its box lets Distance pass
            // over it for points far away.
            word = word ? word->Union(part) : part;
        }
        x += g->width * h + weight + kSpacing * height;
    }
    return word ? *word : Shape::Circle({-1e6f, -1e6f}, 0);  // nothing to draw
}

}  // namespace teavora::art
