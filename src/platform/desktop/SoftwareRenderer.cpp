/*
 * Paints a scene, its canvases and the test ads into one frame in memory, redrawing only what
 * changed. Render runs DrawScene twice: the first pass writes the parameters of each drawing to
 * key_ and compares them with the last frame's to find the damage, the second queues Ops that
 * DrawBands paints, on several threads when the area is large. PaintAhead runs the noting pass
 * alone to learn which sprites are coming. Both passes must issue the same drawings in the same
 * order. Hit tests reuse the layout code of the drawing, so a tap lands on what is seen.
 */
#include "platform/desktop/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

#include "platform/ads/AdStage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteMask.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace teavora::desktop {

using engine::GameObject;
using engine::Vector2;

namespace {
// Past this many row helpers the bands grow too thin to pay for waking them.
constexpr std::size_t kMaxRowThreads = 7;

constexpr Pixel kClearColour = PackPixel(0x20, 0x16, 0x12, 255);  // behind everything
constexpr ui::Color kPlaceholder{0.5f, 0.5f, 0.5f, 0.6f};
constexpr float kMinSpritePx = 1;
// Rows drawn through every layer at once: a band of the widest screens' rows and the pictures'
// rows under it stay in the cache while each layer goes over it.
constexpr int kBandRows = 16;
// Less damage than this is drawn on the calling thread alone: waking the workers costs more.
constexpr long long kParallelPixels = 64 * 1024;
// An animator's "open" state pops the element in: from this scale to 1 over this time.
constexpr const char* kOpenState = "open";
constexpr double kPopSeconds = 0.22;
constexpr float kPopFrom = 0.85f;
constexpr float kBackOvershoot = 1.7f;

// A 2D affine map: p' = (a x + b y + e, c x + d y + f).
struct Map {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Vector2 operator()(Vector2 p) const { return {a * p.x + b * p.y + e, c * p.x + d * p.y + f}; }
    // `inner` is applied first, so its offset passes through this map's scale and turn.
    // Doubling.Then(shift by 3) sends x = 1 to 4 and then to 8.
    Map Then(const Map& inner) const {  // this ∘ inner
        return {a * inner.a + b * inner.c,     a * inner.b + b * inner.d,
                c * inner.a + d * inner.c,     c * inner.b + d * inner.d,
                a * inner.e + b * inner.f + e, c * inner.e + d * inner.f + f};
    }
    // Scale and turn (degrees, counter-clockwise with y up) about a point.
    static Map About(Vector2 p, float sx, float sy, float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        Map m{cs * sx, -sn * sy, sn * sx, cs * sy, 0, 0};
        // The offset is chosen so that p maps to itself. Scaling by 2 about x = 10 gives e = -10:
        // 10 stays at 10 and 12 goes to 14.
        m.e = p.x - (m.a * p.x + m.b * p.y);
        m.f = p.y - (m.c * p.x + m.d * p.y);
        return m;
    }
};

float CanvasScale(const ui::CanvasScaler* scaler, float width, float height) {
    // Without a scaler one canvas unit is one pixel.
    if (!scaler) return 1;
    // Blend the width and height ratios in log space, matching width (0) to height (1).
    const float lw = std::log2(width / scaler->referenceWidth);
    const float lh = std::log2(height / scaler->referenceHeight);
    const float m = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
    // In log space opposite ratios cancel out: a width ratio of 2 and a height ratio of 0.5,
    // matched halfway, give a scale of 1, where a plain average would give 1.25.
    return std::exp2(lw + (lh - lw) * m);
}

float PopScale(const GameObject& o) {
    const auto* animator = o.GetComponent<ui::Animator>();
    // An element that is not in its opening state, or has finished it, has its normal size.
    if (!animator || !animator->enabled() || animator->currentState() != kOpenState) return 1;
    const double t = animator->stateTime();
    if (t < 0 || t >= kPopSeconds) return 1;
    // Ease out with a small overshoot.
    const float x = float(t / kPopSeconds) - 1;
    // x runs from -1 to 0, so eased starts at 0 and ends at 1. Halfway, at 0.11 s, x is -0.5,
    // eased is 1.0875 and the scale about 1.013, slightly past full size before it settles.
    const float eased = 1 + (kBackOvershoot + 1) * x * x * x + kBackOvershoot * x * x;
    return kPopFrom + (1 - kPopFrom) * eased;
}

bool Enabled(const engine::Behaviour* b) {
    // Null counts as disabled, so the result of GetComponent can be passed straight in.
    return b && b->enabled();
}

TextPainter::Align AlignOf(ui::Text::Align a) {
    switch (a) {
        case ui::Text::Align::Left:
            return TextPainter::Align::Left;
        case ui::Text::Align::Right:
            return TextPainter::Align::Right;
        default:
            return TextPainter::Align::Center;
    }
}

// Rounded-rectangle coverage, white: the test ad's cards and buttons.
Image RoundedShape(int w, int h, float radius) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(std::size_t(w) * std::size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // dx and dy measure how far the pixel centre lies beyond the centre of the nearest
            // corner circle, and are 0 along the straight middle. With radius 10 and width 100,
            // the first pixel has dx = 9.5; halfway down the side dy is 0 and the cover is 1,
            // while in the very corner the distance is 13.4 and the cover 0.
            const float dx = std::max({radius - px, 0.0f, px - (float(w) - radius)});
            const float dy = std::max({radius - py, 0.0f, py - (float(h) - radius)});
            // Below half a pixel of radius the corners are square: the shape covers its pixels.
            const float cover =
                radius < 0.5f ? 1.0f : std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
            // White premultiplied by its coverage has four equal channels, so the colour can be
            // left to the tint when it is drawn.
            const auto a = std::uint8_t(std::lround(cover * 255));
            img.rgba[std::size_t(y) * std::size_t(w) + x] = PackPixel(a, a, a, a);
        }
    }
    return img;
}

// Where the test ad's parts are on a screen, in pixels (y down).
struct AdLayout {
    Quad card, title, subtitle, unit, close, closeLabel, reward, rewardLabel, hint;
    float unitPx;  // design pixels to screen pixels

    explicit AdLayout(const ui::Screen& screen, bool rewarded) {
        constexpr float kDesignW = 1080, kDesignH = 1920;
        const float w = float(screen.width), h = float(screen.height);
        // The smaller ratio keeps the whole design on the screen: 1080 x 2400 gives 1, not 1.25,
        // and the card is then 840 px wide with 120 px on either side.
        unitPx = std::min(w / kDesignW, h / kDesignH);
        const float s = unitPx;
        // The safe area is measured from the bottom, y up, so this is the inset at the top. On a
        // screen 2400 high with a safe area from 0 to 2300 it is 100, which puts the close button
        // at y = 130 at scale 1.
        const float safeTop = h - (screen.safeArea.y + screen.safeArea.height);
        card = Quad::Rect(w / 2 - 420 * s, h / 2 - 520 * s, 840 * s, 1040 * s);
        title = Quad::Rect(card.origin.x, card.origin.y + 120 * s, card.u.x, 140 * s);
        subtitle = Quad::Rect(card.origin.x, card.origin.y + 300 * s, card.u.x, 90 * s);
        unit =
            Quad::Rect(card.origin.x + 40 * s, card.origin.y + 420 * s, card.u.x - 80 * s, 120 * s);
        hint = Quad::Rect(card.origin.x, card.origin.y + 560 * s, card.u.x, 80 * s);
        const float closeSize = 120 * s;
        close = Quad::Rect(w - closeSize - 30 * s, std::max(0.0f, safeTop) + 30 * s, closeSize,
                           closeSize);
        closeLabel = close;
        // Left empty for an ad without a reward; DrawAds and AdControlAt check the format before
        // they use it.
        reward = rewarded ? Quad::Rect(w / 2 - 300 * s, card.origin.y + 780 * s, 600 * s, 150 * s)
                          : Quad{};
        rewardLabel = reward;
    }
};

}  // namespace

// One canvas object that shows something or takes a press. LayOutCanvases lists parents before
// their children, so drawing walks the list forwards and hit tests walk it backwards. A null
// image, text or button means the component is missing or disabled. The plain pointers lead into
// the scene, so a list must not be kept past a change to it.
struct SoftwareRenderer::UiElement {
    const GameObject* object = nullptr;
    Quad quad;
    const ui::Image* image = nullptr;
    const ui::Text* text = nullptr;
    ui::Button* button = nullptr;
    float textScale = 1;  // canvas units to pixels, with every scale above
    // Inside a scroll view: what shows of it (its viewport on screen), else null.
    std::shared_ptr<const std::vector<Quad>> viewport;
};

SoftwareRenderer::SoftwareRenderer(SpriteSource& sprites, engine::Logger& log, Options options)
    : sprites_(sprites), log_(log), options_(options) {}

engine::WorkerPool& SoftwareRenderer::workers() {
    // Chosen on the first call and then kept. A pool of its own is started only when the sprite
    // source has none to lend.
    if (!workers_) {
        workers_ = sprites_.LendWorkers();
        if (!workers_)
            workers_ = &ownWorkers_.emplace(engine::WorkerPool::DefaultThreads(kMaxRowThreads));
    }
    return *workers_;
}

// Flattens the active canvases of one layer into elements in paint order. `background` selects
// canvases with a negative sorting order, which DrawScene puts under the world; the others go over
// it.
std::vector<SoftwareRenderer::UiElement> SoftwareRenderer::LayOutCanvases(
    const engine::Scene& scene, const ui::Screen& screen, bool background) const {
    struct Root {
        const GameObject* object;
        int order;
    };
    std::vector<Root> roots;
    // Root canvases only: a canvas inside another draws within its parent's tree.
    std::function<void(const GameObject&)> find = [&](const GameObject& o) {
        if (!o.activeSelf()) return;
        // An enabled canvas ends the search here, whichever layer it belongs to. A disabled one
        // does not, so an enabled canvas below it can still become a root.
        if (const auto* canvas = o.GetComponent<ui::Canvas>(); Enabled(canvas)) {
            if ((canvas->sortingOrder < 0) == background)
                roots.push_back({&o, canvas->sortingOrder});
            return;
        }
        for (const auto& c : o.children()) find(*c);
    };
    for (const auto& r : scene.roots()) find(*r);
    // The sort is stable, so canvases of equal order keep their scene order and the later one is
    // painted on top.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Root& x, const Root& y) { return x.order < y.order; });

    std::vector<UiElement> out;
    const float w = float(screen.width), h = float(screen.height);
    for (const Root& root : roots) {
        // Every canvas covers the whole screen; what must keep clear of notches sits in a
        // rectangle the scene anchors to the safe area.
        const float k = CanvasScale(root.object->GetComponent<ui::CanvasScaler>(), w, h);
        // Canvas units (y up) to screen pixels (y down).
        const Map toScreen{k, 0, 0, -k, 0, h};
        // Dividing by k makes the mapped rectangle exactly the screen: at h = 1920 and k = 1.5 the
        // canvas is 1280 units high, and toScreen sends y = 1280 to 0 and y = 0 to 1920.
        const ui::RectTransform::Rect canvasRect{0, 0, w / k, h / k};

        using Viewport = std::shared_ptr<const std::vector<Quad>>;
        std::function<void(const GameObject&, const ui::RectTransform::Rect&, const Map&, float,
                           const Viewport&)>
            walk = [&](const GameObject& o, const ui::RectTransform::Rect& parentRect,
                       const Map& parentMap, float parentScale, const Viewport& parentViewport) {
                if (!o.activeSelf()) return;
                // An object without a RectTransform passes its parent's rectangle, map and scale
                // on unchanged.
                ui::RectTransform::Rect rect = parentRect;
                Map map = parentMap;
                float scale = parentScale;
                if (const auto* rt = o.GetComponent<ui::RectTransform>()) {
                    rect = rt->Resolve(parentRect);
                    const auto& t = o.transform();
                    const float pop = PopScale(o);
                    const float sx = t.localScale().x * pop, sy = t.localScale().y * pop;
                    if (sx != 1 || sy != 1 || t.localRotationZ() != 0) {
                        const Vector2 pivot{rect.x + rect.width * rt->pivot.x,
                                            rect.y + rect.height * rt->pivot.y};
                        // Scale and turn go into the map while rect stays unscaled, so children
                        // resolve their anchors against the plain rectangle and still inherit the
                        // change through the map.
                        map = parentMap.Then(Map::About(pivot, sx, sy, t.localRotationZ()));
                        // Text has a single size, so it takes the geometric mean of both scales: 2
                        // across and 0.5 down leave it as it was. The absolute value keeps the
                        // root defined for a mirrored element.
                        scale *= std::sqrt(std::abs(sx * sy));
                    }
                }
                UiElement e;
                e.object = &o;
                // Three mapped corners describe the turned or scaled rectangle: u runs along its
                // top edge and v down its left side. With y up, the top is at rect.y +
                // rect.height.
                const Vector2 topLeft = map({rect.x, rect.y + rect.height});
                e.quad = {topLeft, map({rect.x + rect.width, rect.y + rect.height}) - topLeft,
                          map({rect.x, rect.y}) - topLeft};
                e.viewport = parentViewport;
                if (auto* img = o.GetComponent<ui::Image>(); Enabled(img)) e.image = img;
                if (auto* text = o.GetComponent<ui::Text>(); Enabled(text)) e.text = text;
                if (auto* button = o.GetComponent<ui::Button>(); Enabled(button)) e.button = button;
                e.textScale = scale;
                // An object with none of the three is not listed, but its children are still
                // walked below.
                if (e.image || e.text || e.button) out.push_back(e);
                // A scroll view shows its content through its own rectangle, moved by the
                // scroll position (1 shows the top of the content, 0 its bottom).
                Viewport viewport = parentViewport;
                ui::RectTransform::Rect childRect = rect;
                if (const auto* scroll = o.GetComponent<ui::ScrollRect>()) {
                    // Taken from the scroll view's own quad and given only to its children; its
                    // own picture was already set to the outer viewport. The list is shared
                    // because the elements outlive this walk.
                    viewport = std::make_shared<const std::vector<Quad>>(1, e.quad);
                    if (!o.children().empty()) {
                        // The first child is taken as the content, and only its height beyond the
                        // view can be scrolled. Content no taller than the view gives 0 and stays
                        // put.
                        const auto* content =
                            o.children().front()->GetComponent<ui::RectTransform>();
                        const float overflow =
                            content ? std::max(0.0f, content->Resolve(rect).height - rect.height)
                                    : 0;
                        // Canvas y points up, so adding to y lifts the content and uncovers its
                        // lower part. Content 900 high in a view of 600 overflows by 300: position
                        // 1 moves it by 0, 0.25 by 225 and 0 by the full 300.
                        if (scroll->vertical)
                            childRect.y += overflow * (1 - scroll->shownVertical());
                    }
                }
                for (const auto& c : o.children()) walk(*c, childRect, map, scale, viewport);
            };
        walk(*root.object, canvasRect, toScreen, k, nullptr);
    }
    return out;
}

namespace {
// The pixel size a sprite drawn at this size is asked for.
int SpritePx(float px) {
    // At least one pixel, so a sprite 0.3 px wide is asked for as 1. DrawSprite uses the same
    // rounding when planning as Sprite does when drawing, so the sizes requested ahead match those
    // looked up later.
    return std::max(int(kMinSpritePx), int(std::lround(px)));
}
}  // namespace

const Image* SoftwareRenderer::Sprite(std::string_view name, float widthPx, float heightPx) {
    const Image* img = sprites_.Find(name, SpritePx(widthPx), SpritePx(heightPx));
    // May return null, which callers must handle. missing_ remembers the name so the warning is
    // logged once and not again at every repaint.
    if (!img && missing_.find(name) == missing_.end()) {
        missing_.emplace(name);
        log_.Warning("renderer: no picture for sprite \"" + std::string(name) + "\"");
    }
    return img;
}

void SoftwareRenderer::Note(const void* data, std::size_t size) {
    // Raw bytes are enough because keys are only compared for equality and, for masks, read back
    // by AddDamage.
    key_.append(static_cast<const char*>(data), size);
}
void SoftwareRenderer::Note(std::string_view text) {
    // The length goes in front so that neighbouring texts cannot run together: "ab" then "c" must
    // differ from "a" then "bc".
    const std::size_t size = text.size();
    Note(&size, sizeof size);
    key_.append(text);
}
void SoftwareRenderer::Note(const Quad& quad) {
    // AddDamage reads masks back from these six floats, so their number and order must match the
    // code there.
    const float f[] = {quad.origin.x, quad.origin.y, quad.u.x, quad.u.y, quad.v.x, quad.v.y};
    Note(f, sizeof f);
}
void SoftwareRenderer::Note(ui::Color colour) {
    const float f[] = {colour.r, colour.g, colour.b, colour.a};
    Note(f, sizeof f);
}

void SoftwareRenderer::Noted(std::size_t keyFrom, const PixelBox& box, std::size_t masksFrom,
                             std::size_t masks) {
    // Closes one drawing: its key is what was appended since keyFrom. Render pairs drawings of two
    // frames by their index in this list.
    drawings_.push_back({keyFrom, key_.size(), box, masksFrom, masks});
}

void SoftwareRenderer::Draw(const Image* picture, const Quad& quad, ui::Color colour,
                            const Clip& clip, const PixelBox& box,
                            std::shared_ptr<const Image> own) {
    Op op;
    // Taken before `own` is moved from. The op shares ownership of such a picture, while any other
    // picture is borrowed and must stay alive until DrawBands has painted it.
    op.picture = own ? own.get() : picture;
    op.own = std::move(own);
    op.quad = quad;
    op.colour = colour;
    op.clip = clip;
    if (clip.insideAny) {
        // The masks are copied because the clip may point into a viewport list that ends with the
        // layout it came from, before DrawBands runs.
        op.masks = *clip.insideAny;
        op.masked = true;
    }
    // The pointer is cleared rather than aimed at op.masks, since the op moves into ops_ and may
    // move again as that grows. DrawBands sets it when painting.
    op.clip.insideAny = nullptr;
    op.box = box;
    ops_.push_back(std::move(op));
}

void SoftwareRenderer::Fill(const Quad& quad, ui::Color colour) {
    const PixelBox box = PixelBox::Around(quad);
    if (recording_) {
        const std::size_t from = key_.size();
        // The tag sets a fill apart from a rounded shape, whose key begins with a different word.
        Note("fill");
        Note(quad);
        Note(colour);
        Noted(from, box);
        return;
    }
    if (!Skips(box)) Draw(nullptr, quad, colour, {}, box);
}

void SoftwareRenderer::DrawSprite(std::string_view name, const Quad& quad, ui::Color tint,
                                  const Clip& clip) {
    if (name.empty()) return;  // a touch area with no picture
    const PixelBox box = PixelBox::Around(quad);
    if (recording_) {
        const std::size_t from = key_.size();
        Note(name);
        Note(quad);
        Note(tint);
        // The fill amounts belong to the key, so a progress bar that only fills further still
        // counts as changed.
        const float fills[] = {clip.radialAmount, clip.maxS};
        Note(fills, sizeof fills);
        const std::size_t masks = clip.insideAny ? clip.insideAny->size() : 0;
        // The count comes before masksFrom and the quads come last. AddDamage can then compare
        // everything but the quads as one prefix and find each mask at a fixed step after it.
        Note(&masks, sizeof masks);
        const std::size_t masksFrom = key_.size();
        for (std::size_t i = 0; i < masks; ++i) Note((*clip.insideAny)[i]);
        Noted(from, box, masksFrom, masks);
        // Drawn wholly off the screen (a list scrolled away), it is never asked for.
        if (planned_ && box.Touches(planArea_))
            planned_->push_back(
                {std::string(name), SpritePx(quad.width()), SpritePx(quad.height())});
        return;
    }
    if (Skips(box)) return;
    if (const Image* img = Sprite(name, quad.width(), quad.height())) {
        Draw(img, quad, tint, clip, box);
    } else if (options_.placeholders) {
        Draw(nullptr, quad, kPlaceholder, clip, box);
    }
}

const Image* SoftwareRenderer::LabelPicture(std::string_view text, const Quad& box, float pixelSize,
                                            bool bold, TextPainter::Align align, Quad& quad) {
    // Renders the text for the box rounded to whole pixels and returns its place in `quad`, which
    // is left untouched when there is no picture.
    const int bw = int(std::lround(box.width())), bh = int(std::lround(box.height()));
    if (!text_) text_ = std::make_unique<TextPainter>(&log_);
    const Image* img = text_->Render(text, pixelSize, bold, align, bw, bh);
    if (!img) return nullptr;
    // Place the text picture in the box (vertically centred), along the box's own axes.
    const float ux = bw > 0 ? 1.0f / float(bw) : 0, vy = bh > 0 ? 1.0f / float(bh) : 0;
    // left and top are pixels inside the box, which ux and vy turn into fractions of its sides. A
    // picture of 120 x 40 centred in a box of 200 x 60 gets left = 40 and top = 10, a fifth along
    // u and a sixth along v. A box side of 0 makes the fraction 0 instead of dividing by zero.
    float left = 0;
    if (align == TextPainter::Align::Center) left = float(bw - img->width) / 2;
    if (align == TextPainter::Align::Right) left = float(bw - img->width);
    const float top = float(bh - img->height) / 2;
    const Vector2 origin = box.origin + box.u * (left * ux) + box.v * (top * vy);
    // The corner is put on a whole pixel, so in an upright box of whole size each pixel of the
    // picture falls on one screen pixel.
    quad = Quad{{std::round(origin.x), std::round(origin.y)},
                box.u * (float(img->width) * ux),
                box.v * (float(img->height) * vy)};
    return img;
}

void SoftwareRenderer::DrawLabel(std::string_view text, const Quad& box, float pixelSize, bool bold,
                                 TextPainter::Align align, ui::Color colour) {
    if (planned_) return;  // planning notes the sprites only: the text waits for the frame
    Quad quad;
    // The text is rendered even while recording, because the area it touches depends on the size
    // of its picture.
    const Image* img = LabelPicture(text, box, pixelSize, bold, align, quad);
    // A text with no picture is still noted, with a default box, so the drawings of two frames
    // stay paired by index.
    const PixelBox touched = img ? PixelBox::Around(quad) : PixelBox{};
    if (recording_) {
        const std::size_t from = key_.size();
        Note(text);
        Note(box);
        const int style[] = {bold ? 1 : 0, static_cast<int>(align)};
        Note(&pixelSize, sizeof pixelSize);
        Note(style, sizeof style);
        Note(colour);
        Noted(from, touched);
        return;
    }
    if (img && !Skips(touched)) Draw(img, quad, colour, {}, touched);
}

void SoftwareRenderer::DrawUi(const std::vector<UiElement>& elements, double /*now*/) {
    for (const UiElement& e : elements) {
        // The picture goes before the text, so a label on the same object is painted over it.
        if (e.image) {
            const ui::Image& img = *e.image;
            Clip clip;
            if (img.fill == ui::Image::Fill::Horizontal) clip.maxS = img.fillAmount;
            if (img.fill == ui::Image::Fill::Radial) clip.radialAmount = img.fillAmount;
            clip.insideAny = e.viewport.get();
            if (img.sprite == ui::Image::kPlain) {
                Fill(e.quad, img.color);
            } else {
                DrawSprite(img.sprite, e.quad, img.color, clip);
            }
        }
        if (e.text && !e.text->text.empty()) {
            const ui::Text& t = *e.text;
            DrawLabel(t.text, e.quad, t.fontSize * e.textScale, t.bold, AlignOf(t.align), t.color);
        }
    }
}

void SoftwareRenderer::DrawWorld(const engine::Scene& scene, const ui::Screen& screen) {
    struct Item {
        const ui::SpriteRenderer* renderer;
        Quad quad;
    };
    std::vector<Item> items;
    masks_.clear();
    const float w = float(screen.width), h = float(screen.height);
    // pixelsPerUnit holds for the design height and scales with the real one: 100 at a design
    // height of 1920 becomes 50 on a screen 960 high.
    float ppu = camera_.pixelsPerUnit * h / camera_.designHeight;
    // On a screen wider than the limit the world is drawn smaller: with maxAspect 0.5, an aspect
    // of 1 halves ppu. A limit of 0 or less turns this off.
    if (const float aspect = w / h; camera_.maxAspect > 0 && aspect > camera_.maxAspect)
        ppu *= camera_.maxAspect / aspect;
    auto toScreen = [&](engine::Vector3 p) {
        return Vector2{w / 2 + (p.x - camera_.center.x) * ppu,
                       h / 2 - (p.y - camera_.center.y) * ppu};
    };
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        // Canvas subtrees are left out here because LayOutCanvases handles them.
        if (!o.activeSelf() || o.GetComponent<ui::Canvas>()) return;
        if (const auto* r = o.GetComponent<ui::SpriteRenderer>(); Enabled(r)) {
            float x0 = -r->pivot.x * r->width, x1 = (1 - r->pivot.x) * r->width;
            const float y0 = -r->pivot.y * r->height, y1 = (1 - r->pivot.y) * r->height;
            // Swapping the edges makes the quad's u axis run leftwards, which mirrors the picture
            // about its pivot. With width 2 and pivot 0.5, x0 becomes 1 and x1 becomes -1.
            if (r->flipX) std::swap(x0, x1);
            const auto& t = o.transform();
            const Vector2 topLeft = toScreen(t.TransformPoint({x0, y1, 0}));
            const Vector2 topRight = toScreen(t.TransformPoint({x1, y1, 0}));
            const Vector2 bottomLeft = toScreen(t.TransformPoint({x0, y0, 0}));
            const Quad quad{topLeft, topRight - topLeft, bottomLeft - topLeft};
            // A mask gives only its outline and is not painted itself. All masks are gathered
            // before the first sprite is drawn, since one may come later in the scene than a
            // sprite it reveals.
            if (Enabled(o.GetComponent<ui::SpriteMask>())) {
                masks_.push_back(quad);
            } else {
                items.push_back({r, quad});
            }
        }
        for (const auto& c : o.children()) walk(*c);
    };
    for (const auto& r : scene.roots()) walk(*r);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
    for (const Item& item : items) {
        Clip clip;
        if (item.renderer->maskInteraction ==
            ui::SpriteRenderer::MaskInteraction::VisibleInsideMask) {
            // With no mask there is nothing to show through. The sprite must be skipped here, as a
            // clip without insideAny would draw it whole.
            if (masks_.empty()) continue;
            clip.insideAny = &masks_;
        }
        DrawSprite(item.renderer->sprite, item.quad, item.renderer->color, clip);
    }
}

void SoftwareRenderer::DrawAds(const ui::Screen& screen) {
    if (!adStage_) return;
    const float w = float(screen.width), h = float(screen.height);
    // Only the scale is needed from this layout, and it does not depend on the ad being rewarded.
    const AdLayout probe(screen, false);
    const float s = probe.unitPx;
    auto shape = [&](const Quad& q, float radius, ui::Color colour) {
        const PixelBox box = PixelBox::Around(q);
        if (recording_) {
            const std::size_t from = key_.size();
            Note("shape");
            Note(q);
            Note(&radius, sizeof radius);
            Note(colour);
            Noted(from, box);
            return;
        }
        if (Skips(box)) return;
        // The picture is made at the size of the quad, and only in the drawing pass; the op keeps
        // it alive until the bands are painted.
        Draw(nullptr, q, colour, {}, box,
             std::make_shared<const Image>(RoundedShape(std::max(1, int(std::lround(q.width()))),
                                                        std::max(1, int(std::lround(q.height()))),
                                                        radius)));
    };
    for (const auto& banner : adStage_->visibleBanners()) {
        const ads::AdStage::PixelRect at = ads::AdStage::BannerRect(banner, screen);
        const float x = at.x, y = at.y, bw = at.width, bh = at.height;
        const Quad strip = Quad::Rect(x, y, bw, bh);
        Fill(strip, ui::Color::Rgb(0xf4f4f4));
        const bool top = banner.position.starts_with("top");
        // The line is at least one pixel thick and lies on the side facing the game: the lower
        // edge of a top banner, the upper edge of any other.
        const float edge = std::max(1.0f, 2 * s);
        Fill(Quad::Rect(x, top ? y + bh - edge : y, bw, edge), ui::Color::Rgb(0x9e9e9e));
        // The label keeps the collapsed banner's size when the banner is expanded.
        const float labelHeight = float(banner.heightDp) * ads::AdStage::PixelsPerDp(screen);
        DrawLabel(std::string(kTestAd) + " \u00b7 " + banner.network + " banner", strip,
                  (banner.expanded && labelHeight > 0 ? labelHeight : bh) * 0.32f, true,
                  TextPainter::Align::Center, ui::Color::Rgb(0x3c4043));
        if (!banner.expanded) continue;
        // The collapse control: a round button with a chevron pointing to the anchored edge.
        const ads::AdStage::PixelRect c = ads::AdStage::CollapseRect(banner, screen);
        const Quad button = Quad::Rect(c.x, c.y, c.width, c.height);
        shape(button, c.width / 2, ui::Color::Rgb(0x5f6368));
        constexpr float kChevronArm = 0.32f;       // of the button's width
        constexpr float kChevronThickness = 0.1f;  // of the button's width
        const Vector2 centre{c.x + c.width / 2, c.y + c.height / 2};
        const float arm = c.width * kChevronArm, thickness = c.width * kChevronThickness;
        // Screen y grows downwards, so 1 points to the bottom edge and -1 to the top one.
        const float down = top ? -1.0f : 1.0f;
        const Vector2 tip = centre + Vector2{0, down * arm * 0.35f};
        // Two bars start at the tip and run back at 45 degrees, one to each side. For a bottom
        // banner d is (-1, -1) and then (1, -1), each divided by the root of 2, which forms a V. n
        // is at right angles to d and centres the thickness on the line.
        for (const float side : {-1.0f, 1.0f}) {
            const Vector2 d = Vector2{side, -down} * (1 / std::sqrt(2.0f));
            const Vector2 n{-d.y, d.x};
            Fill({tip - n * (thickness / 2), d * arm, n * thickness}, ui::Color::White());
        }
    }

    // The full-screen ad comes after the banners, so its veil covers them as well as the game.
    const auto ad = adStage_->onScreen();
    if (!ad) return;
    const bool rewarded = ad->format == "rewarded";
    const AdLayout layout(screen, rewarded);
    Fill(Quad::Rect(0, 0, w, h), ui::Color::Rgb(0x101418, 0.92f));
    // The card with a blue band along its top, rounded with the card's corners: the band is the
    // top of a blue card of twice the corner's height, its lower part white again.
    const float cardRadius = 48 * s, bandHeight = 40 * s;
    shape(layout.card, cardRadius, ui::Color::Rgb(0xffffff));
    const float x0 = layout.card.origin.x, y0 = layout.card.origin.y, cardWidth = layout.card.u.x;
    // At s = 1 this blue shape is 96 px high and the white fill after it covers the lower 56,
    // leaving a band of 40. The order of the three drawings matters.
    shape(Quad::Rect(x0, y0, cardWidth, 2 * cardRadius), cardRadius, ui::Color::Rgb(0x1a73e8));
    Fill(Quad::Rect(x0, y0 + bandHeight, cardWidth, 2 * cardRadius - bandHeight),
         ui::Color::Rgb(0xffffff));
    DrawLabel(kTestAd, layout.title, 110 * s, true, TextPainter::Align::Center,
              ui::Color::Rgb(0x202124));
    DrawLabel(ad->network + " \u00b7 " + ad->format, layout.subtitle, 60 * s, false,
              TextPainter::Align::Center, ui::Color::Rgb(0x1a73e8));
    DrawLabel(ad->unit, layout.unit, 34 * s, false, TextPainter::Align::Center,
              ui::Color::Rgb(0x5f6368));
    DrawLabel(rewarded ? kRewardedHint : kInterstitialHint, layout.hint, 42 * s, false,
              TextPainter::Align::Center, ui::Color::Rgb(0x5f6368));
    if (rewarded) {
        shape(layout.reward, 75 * s, ui::Color::Rgb(0x34a853));
        DrawLabel(kGetReward, layout.rewardLabel, 60 * s, true, TextPainter::Align::Center,
                  ui::Color::White());
    }
    shape(layout.close, layout.close.width() / 2, ui::Color::Rgb(0xffffff, 0.95f));
    // The close cross is drawn, not written: no font of the game has the glyph.
    constexpr float kCrossArm = 0.46f;        // of the button's width, end to end
    constexpr float kCrossThickness = 0.09f;  // of the button's width
    const Vector2 centre =
        layout.closeLabel.origin + layout.closeLabel.u * 0.5f + layout.closeLabel.v * 0.5f;
    const float side = layout.closeLabel.width();
    const float arm = side * kCrossArm, thickness = side * kCrossThickness;
    // Each bar starts half its length before the centre, so the two cross in the middle. On a
    // button 120 px wide they are 55.2 px long and 10.8 px thick.
    for (const Vector2 along : {Vector2{1, 1}, Vector2{1, -1}}) {
        const Vector2 d = along * (1 / std::sqrt(2.0f));
        const Vector2 n{-d.y, d.x};
        Fill({centre - d * (arm / 2) - n * (thickness / 2), d * arm, n * thickness},
             ui::Color::Rgb(0x202124));
    }
}

std::vector<std::string> SoftwareRenderer::OwnTexts() {
    // The banner line and the subtitle are samples with one network filled in; they follow the
    // pattern of the labels in DrawAds and must change along with them.
    return {kTestAd,       std::string(kTestAd) + " \u00b7 Admob banner",
            kRewardedHint, kInterstitialHint,
            kGetReward,    "IronSource \u00b7 interstitial"};
}

void SoftwareRenderer::Render(const engine::Scene& scene, const ui::Screen& screen) {
    // A minimised or empty screen still gets a frame of one pixel.
    const int w = std::max(1, screen.width), h = std::max(1, screen.height);
    if (frame_.width != w || frame_.height != h) {
        frame_.width = w;
        frame_.height = h;
        frame_.rgba.assign(std::size_t(w) * std::size_t(h), 0);
        // The new frame holds nothing yet, so the old key must not be compared with: an empty
        // lastKey_ makes the whole frame count as damaged.
        lastKey_.clear();
    }
    // A first pass only notes what would be drawn; when that is what the frame already shows,
    // nothing is drawn again. Every picture goes through DrawSprite, DrawLabel or Fill.
    key_.clear();
    drawings_.clear();
    // With the size in front, key_ is never empty and so always differs from a cleared lastKey_.
    Note(&w, sizeof w);
    Note(&h, sizeof h);
    recording_ = true;
    DrawScene(scene, screen);
    recording_ = false;
    changed_ = key_ != lastKey_;
    if (!changed_) {
        // Leaves no redrawn area or bands from an earlier frame behind.
        redrawn_ = {};
        bands_.clear();
        return;
    }
    // The same drawings but some changed: only where those were and are is drawn again.
    damage_.Reset(w, h);
    // Pairing by index makes sense only for equal counts. One drawing more or fewer would shift
    // all those after it, so the whole frame is redrawn instead.
    if (!lastKey_.empty() && drawings_.size() == lastDrawings_.size()) {
        for (std::size_t i = 0; i < drawings_.size(); ++i)
            AddDamage(drawings_[i], lastDrawings_[i]);
    } else {
        damage_.Add({0, 0, w, h});
    }
    // AddDamage reads both keys, so they are swapped only after it. Swapping also keeps both
    // buffers for reuse.
    lastKey_.swap(key_);
    lastDrawings_.swap(drawings_);
    redrawn_ = damage_.Hull();
    // The second pass may leave out drawings outside the hull of the damage; everything that
    // touches it has to be queued again, changed or not.
    scissor_ = redrawn_;
    ops_.clear();
    DrawScene(scene, screen);
    DrawBands();
    ops_.clear();
    scissor_ = PixelBox::Everywhere();
    // Comes after painting, because the queued ops held plain pointers to label pictures obtained
    // from text_.
    if (text_) text_->Trim();
}

void SoftwareRenderer::AddDamage(const Drawing& now, const Drawing& before) {
    // Called before the keys swap: key_ holds this frame's drawings, lastKey_ the last one's.
    auto bytes = [](const std::string& key, std::size_t from, std::size_t to) {
        return std::string_view(key.data() + from, to - from);
    };
    if (bytes(key_, now.keyFrom, now.keyTo) == bytes(lastKey_, before.keyFrom, before.keyTo))
        return;
    // The same picture at the same place seen through masks that moved: only where what
    // shows through them may differ, row by row.
    const bool masksAlone = now.masks > 0 && now.masks == before.masks && now.box == before.box &&
                            bytes(key_, now.keyFrom, now.masksFrom) ==
                                bytes(lastKey_, before.keyFrom, before.masksFrom);
    if (!masksAlone) {
        // Both boxes are needed: the new one to show the drawing, the old one to uncover what lay
        // beneath it.
        damage_.Add(now.box);
        damage_.Add(before.box);
        return;
    }
    auto masksOf = [](const std::string& key, const Drawing& d) {
        std::vector<Quad> masks(d.masks);
        for (std::size_t i = 0; i < d.masks; ++i) {
            float f[6];
            // Copied out because floats inside the key have no guaranteed alignment; the order is
            // that of Note(const Quad&).
            std::memcpy(f, key.data() + d.masksFrom + i * sizeof f, sizeof f);
            masks[i] = {{f[0], f[1]}, {f[2], f[3]}, {f[4], f[5]}};
        }
        return masks;
    };
    const std::vector<Quad> masksNow = masksOf(key_, now), masksBefore = masksOf(lastKey_, before);
    // Cut to the frame, so a picture reaching far off the screen costs no extra rows.
    const PixelBox box = now.box.Meet({0, 0, frame_.width, frame_.height});
    for (int y = box.y0; y < box.y1; ++y) {
        const float py = float(y) + 0.5f;
        const MaskRow a = MaskRow::Of(masksNow, py, box.x0, box.x1);
        const MaskRow b = MaskRow::Of(masksBefore, py, box.x0, box.x1);
        // What may show through either, less what surely shows through both.
        int from = std::min(a.maybeFrom, b.maybeFrom), to = std::max(a.maybeTo, b.maybeTo);
        // An empty range has no meaningful ends, so the other one is taken alone instead of being
        // stretched towards it.
        if (a.maybeFrom >= a.maybeTo) from = b.maybeFrom, to = b.maybeTo;
        if (b.maybeFrom >= b.maybeTo) from = a.maybeFrom, to = a.maybeTo;
        const int sureFrom = std::max(a.sureFrom, b.sureFrom),
                  sureTo = std::min(a.sureTo, b.sureTo);
        // Pixels shown in both frames can be dropped only at an end of the row, since one range
        // cannot hold a gap. If a mask from 10 to 50 grows to 60, with exact edges, the sure part
        // 10-50 touches the left end and just 50-60 remains. If it lies in the middle, the whole
        // range stays.
        if (sureFrom < sureTo) {
            if (sureFrom <= from) from = std::max(from, sureTo);
            if (sureTo >= to) to = std::min(to, sureFrom);
        }
        damage_.AddRow(y, from, to);
    }
}

void SoftwareRenderer::DrawBands() {
    bands_ = damage_.Bands(kBandRows);
    const std::vector<PixelBox>& bands = bands_;
    auto drawBand = [&](const PixelBox& band) {
        Painter painter(frame_, nullptr, band);
        // A band is rebuilt from the background up, so every op touching it is painted again in
        // its queued order, unchanged ones included.
        painter.Clear(kClearColour);
        for (const Op& op : ops_) {
            if (!op.box.Touches(band)) continue;
            Clip clip = op.clip;
            // Points at the op's own copy of the masks, now that ops_ no longer changes.
            if (op.masked) clip.insideAny = &op.masks;
            if (op.picture) {
                painter.DrawImage(*op.picture, op.quad, op.colour, clip);
            } else {
                painter.FillQuad(op.quad, op.colour, clip);
            }
        }
    };
    long long area = 0;
    for (const PixelBox& b : bands) area += (long long)(b.x1 - b.x0) * (long long)(b.y1 - b.y0);
    // The limit is 65,536 pixels: a patch of 256 x 256 already goes to the workers, one of 255 x
    // 256 does not.
    if (area < kParallelPixels) {
        for (const PixelBox& b : bands) drawBand(b);
        return;
    }
    // One band at a time to whichever thread is free: the rows under the cup cost several times
    // those under a banner, so equal shares of the rows would leave threads waiting.
    workers().Run(int(bands.size()), [&](int i) { drawBand(bands[std::size_t(i)]); });
}

void SoftwareRenderer::PaintAhead(const engine::Scene& scene, const ui::Screen& screen) {
    std::vector<SpriteSource::Request> planned;
    // Points at a local list, so it must be null again before this returns; it also tells
    // DrawLabel to do nothing.
    planned_ = &planned;
    planArea_ = {0, 0, std::max(1, screen.width), std::max(1, screen.height)};
    recording_ = true;
    DrawScene(scene, screen);
    recording_ = false;
    planned_ = nullptr;
    // Render starts its own notes afresh.
    key_.clear();
    drawings_.clear();
    sprites_.PaintAhead(std::move(planned));
}

void SoftwareRenderer::DrawScene(const engine::Scene& scene, const ui::Screen& screen) {
    const double now = scene.time().time;
    // Later layers cover earlier ones: background canvases, the world, the other canvases, then
    // ads. ButtonAt searches the canvases in the reverse order.
    DrawUi(LayOutCanvases(scene, screen, true), now);
    DrawWorld(scene, screen);
    DrawUi(LayOutCanvases(scene, screen, false), now);
    DrawAds(screen);
}

ui::Button* SoftwareRenderer::ButtonAt(const engine::Scene& scene, const ui::Screen& screen,
                                       float x, float y) const {
    // A full-screen ad hides the buttons from every caller, whatever lies beneath it.
    if (adStage_ && adStage_->fullScreenOnScreen()) return nullptr;
    for (bool background : {false, true}) {
        const auto elements = LayOutCanvases(scene, screen, background);
        // Backwards through the paint order, so the topmost element is met first.
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            // A picture that is a raycast target stops the press even without a button, which lets
            // a panel shield what lies under it.
            const bool target = it->button || (it->image && it->image->raycastTarget);
            if (!target || !it->quad.Contains({x, y})) continue;
            // Parts of a list scrolled out of its viewport are not visible and must not take the
            // press.
            if (it->viewport && !it->viewport->front().Contains({x, y})) continue;
            // The nearest button at or above the picture takes the click.
            for (const GameObject* o = it->object; o; o = o->parent()) {
                auto* button = o->GetComponent<ui::Button>();
                if (!button) continue;
                const bool usable = button->interactable && button->isActiveAndEnabled();
                // A button that cannot be used still swallows the press: the search does not go on
                // to a parent's button or to elements below.
                return usable ? button : nullptr;
            }
            return nullptr;  // a panel takes the click and does nothing with it
        }
    }
    return nullptr;
}

std::vector<SoftwareRenderer::Placed> SoftwareRenderer::Layout(const engine::Scene& scene,
                                                               const ui::Screen& screen) const {
    std::vector<Placed> out;
    // The same order as painting, background canvases first. The last field says whether the
    // element is inside a scroll view.
    for (bool background : {true, false}) {
        for (const UiElement& e : LayOutCanvases(scene, screen, background))
            out.push_back({e.object, e.quad, e.viewport != nullptr});
    }
    return out;
}

ui::ScrollRect* SoftwareRenderer::ScrollViewAt(const engine::Scene& scene, const ui::Screen& screen,
                                               float x, float y) const {
    const auto elements = LayOutCanvases(scene, screen, false);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->quad.Contains({x, y})) continue;
        if (it->viewport && !it->viewport->front().Contains({x, y})) continue;
        // The nearest scroll view at or above the element wins, so an inner list scrolls before an
        // outer one. An element with none above it does not end the search; the next one down is
        // tried.
        for (const GameObject* o = it->object; o; o = o->parent()) {
            if (auto* scroll = o->GetComponent<ui::ScrollRect>()) return scroll;
        }
    }
    return nullptr;
}

SoftwareRenderer::AdControl SoftwareRenderer::AdControlAt(const ui::Screen& screen, float x,
                                                          float y) const {
    if (!adStage_) return AdControl::None;
    const auto ad = adStage_->onScreen();
    if (!ad) return AdControl::None;
    const AdLayout layout(screen, ad->format == "rewarded");
    // The buttons are tested before the body, which stands for every other point on the screen.
    // While a full-screen ad is showing the result is therefore never None, and PointerRouter
    // keeps the press from the game.
    if (layout.close.Contains({x, y})) return AdControl::Close;
    if (ad->format == "rewarded" && layout.reward.Contains({x, y})) return AdControl::Reward;
    return AdControl::Body;
}

}  // namespace teavora::desktop
