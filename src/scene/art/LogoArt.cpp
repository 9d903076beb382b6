#include "scene/art/LogoArt.h"

#include <algorithm>

#include "scene/art/DrinkArt.h"
#include "scene/art/Ornaments.h"
#include "scene/art/Palette.h"
#include "scene/art/StrokeFont.h"

namespace teavora::art {

namespace {

constexpr const char* kTitle = "TEAVORA";
constexpr float kLogoAspect = 860.0f / 460.0f;  // the menu's logo box
constexpr float kMascotShare = 0.34f;           // of the logo's width, at its full height
constexpr float kMascotAspect = kMascotShare * kLogoAspect;
constexpr const char* kIcon = "icon";           // a rounded tile, its corners clear
constexpr const char* kIconFull = "icon_full";  // edge to edge: maskable, and for iOS
constexpr float kIconCorner = 0.22f;            // of the side
constexpr float kIconMascotHeight = 0.62f;      // of the side

void Mascot(Painter& p, float x, float y, float w, float h) {
    Canvas cup = p.canvas().Layer(static_cast<int>(w), static_cast<int>(h), static_cast<int>(y));
    Painter cp(cup);
    DrinkArt::Draw("drink_classic", cp);
    // The face sits on the tea, in the picker cup's own proportions.
    const float s = std::min(cp.H(), cp.W() / 0.7f);
    const float cx = cp.W() / 2, oy = (cp.H() - s) / 2;
    auto P = [&](float u, float v) { return Point{cx + u * s, oy + v * s}; };
    const float eye = s * 0.03f;
    for (const float u : {-0.1f, 0.1f}) {
        cp.Fill(Shape::Ellipse(P(u, 0.55f), eye, eye * 1.25f), Palette::kEspresso);
        cp.Fill(Shape::Circle(P(u - 0.01f, 0.54f), eye * 0.4f), Palette::kWhite);
        cp.Fill(Shape::Ellipse(P(u * 1.55f, 0.62f), s * 0.04f, s * 0.022f),
                Palette::kPink.Alpha(0.7f));
    }
    cp.Fill(Shape::Arc(P(0, 0.58f), s * 0.045f, 0.35f, 2.79f, s * 0.011f), Palette::kEspresso);
    p.canvas().Composite(cup, static_cast<int>(x), static_cast<int>(y));
}

// The home-screen icon: the mascot in the middle of a blush tile. Everything that matters lies
// inside the middle circle a launcher's mask keeps (80 % of the side), so the edge-to-edge
// picture serves as a maskable icon too.
void Icon(Painter& p, bool rounded) {
    const float s = std::min(p.W(), p.H());
    const float ox = (p.W() - s) / 2, oy = (p.H() - s) / 2;
    const Shape tile = Shape::RoundRect(ox, oy, ox + s, oy + s, rounded ? s * kIconCorner : 0);
    p.Fill(tile,
           Paint::Linear({0, oy}, {0, oy + s}, Palette::kBlush.Lighter(0.3f), Palette::kPink));
    p.Fill(Shape::Circle({ox + s / 2, oy + s * 0.52f}, s * 0.34f), Palette::kCream.Alpha(0.55f));
    p.Fill(Ornaments::Sparkle({ox + s * 0.71f, oy + s * 0.27f}, s * 0.07f), Palette::kButter);
    p.Fill(Ornaments::Sparkle({ox + s * 0.3f, oy + s * 0.7f}, s * 0.045f), Palette::kWhite);
    const float h = s * kIconMascotHeight, w = h * kMascotAspect;
    Mascot(p, ox + (s - w) / 2, oy + (s - h) / 2, w, h);
}

}  // namespace

bool LogoArt::Draw(std::string_view name, Painter& p) {
    if (name == kIcon || name == kIconFull) {
        Icon(p, name == kIcon);
        return true;
    }
    if (name != "logo") return false;
    // Lay the logo out in its own proportions, centred in the picture.
    float w = p.W(), h = p.H();
    if (w / h > kLogoAspect) {
        w = h * kLogoAspect;
    } else {
        h = w / kLogoAspect;
    }
    const float ox = (p.W() - w) / 2, oy = (p.H() - h) / 2;

    // The banner: a fat cream pill with a caramel edge and a drop shadow.
    const float bx0 = ox + w * 0.2f, bx1 = ox + w * 0.99f;
    const float by0 = oy + h * 0.28f, by1 = oy + h * 0.84f;
    const Shape banner = Shape::RoundRect(bx0, by0, bx1, by1, (by1 - by0) / 2);
    p.Shadow(banner, 0, h * 0.03f, h * 0.03f, Palette::kShadow);
    p.Fill(banner.Grown(h * 0.025f), Palette::kCocoa);
    p.Fill(banner,
           Paint::Linear({0, by0}, {0, by1}, Palette::kBlush.Lighter(0.3f), Palette::kPink));
    p.Gloss(banner, 0.45f);

    // The name in chunky letters: dark outline, a drop, cream face.
    const float left = bx0 + w * 0.17f, right = bx1 - w * 0.05f;
    float cap = (by1 - by0) * 0.5f;
    float weight = cap * 0.27f;
    const float natural = StrokeFont::Width(kTitle, cap, weight);
    if (natural > right - left) {
        cap *= (right - left) / natural;
        weight *= (right - left) / natural;
    }
    const float tw = StrokeFont::Width(kTitle, cap, weight);
    const Shape word = StrokeFont::Word(
        kTitle, {left + (right - left - tw) / 2, (by0 + by1 - cap) / 2}, cap, weight);
    p.Fill(word.Grown(weight * 0.45f).Moved(0, weight * 0.3f), Palette::kEspresso.Alpha(0.5f),
           weight * 0.1f);
    p.Fill(word.Grown(weight * 0.45f), Palette::kCocoa);
    p.Fill(word, Paint::Linear({0, (by0 + by1 - cap) / 2}, {0, (by0 + by1 + cap) / 2},
                               Palette::kWhite, Palette::kMilk));

    // Sparkles around it, and the mascot standing at the banner's left end.
    p.Fill(Ornaments::Sparkle({ox + w * 0.93f, oy + h * 0.16f}, h * 0.14f), Palette::kButter);
    p.Fill(Ornaments::Sparkle({ox + w * 0.85f, oy + h * 0.08f}, h * 0.07f), Palette::kWhite);
    p.Fill(Ornaments::Sparkle({ox + w * 0.5f, oy + h * 0.93f}, h * 0.08f), Palette::kMint);
    Mascot(p, ox, oy, w * kMascotShare, h);
    return true;
}

std::vector<std::string> LogoArt::Names() {
    return {"logo", kIcon, kIconFull};
}

}  // namespace teavora::art
