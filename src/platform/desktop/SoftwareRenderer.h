#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/Camera.h"
#include "platform/desktop/DamageRows.h"
#include "platform/desktop/Painter.h"
#include "platform/desktop/SpriteSource.h"
#include "platform/desktop/TextPainter.h"
#include "platform/ui/Screen.h"

namespace teavora::engine {
class GameObject;
class Logger;
class Scene;
}  // namespace teavora::engine
namespace teavora::ads {
class AdStage;
}
namespace teavora::ui {
class Button;
}

namespace teavora::ui {
class ScrollRect;
}

namespace teavora::desktop {

// Draws one frame of a scene into an RGBA framebuffer of the screen's size, in this order:
// canvases with a negative sortingOrder (the background), the world's sprites (by
// sortingOrder, then scene order; VisibleInsideMask pictures clipped to the active sprite
// masks), the other canvases in sortingOrder (each tree parents first, children in order), then
// the banners and the full-screen test ad of the ad stage. Only objects active in the hierarchy
// and enabled behaviours are drawn; an image with no sprite name is a touch area and shows
// nothing. Every canvas covers the whole screen, scaled by its CanvasScaler; the world is seen
// through the Camera.
//
// Pure software: needs no video device, so headless runs can take screenshots. Main thread only;
// Render reads the scene and never changes it.
class SoftwareRenderer {
  public:
    // Where the full-screen test ad's controls are, for the window's clicks.
    enum class AdControl { None, Close, Reward, Body };
    // Debug mode draws a grey placeholder for sprites the source does not know.
    struct Options {
        bool placeholders = false;
    };

    SoftwareRenderer(SpriteSource& sprites, engine::Logger& log, Options options);
    SoftwareRenderer(SpriteSource& sprites, engine::Logger& log)
        : SoftwareRenderer(sprites, log, Options{}) {}

    void SetCamera(const Camera& camera) { camera_ = camera; }
    // The ad stage to draw on top (nullptr: none). Must outlive the renderer or be reset.
    void SetAdStage(const ads::AdStage* stage) { adStage_ = stage; }

    // Draws the frame; the framebuffer takes the screen's size. When nothing on screen changed
    // since the last call (the same pictures, texts and shapes at the same places in the same
    // colours), the framebuffer is left as it is; when only some drawings changed (the same
    // number of them), only where they were and are is drawn again (for a drawing whose masks
    // alone moved, only the rows' stretches where what shows through them may differ), every
    // pixel of it as a whole new frame would have it. The frame is drawn in bands of rows, each
    // through every layer while it is in the cache, the bands shared out to the row workers.
    void Render(const engine::Scene& scene, const ui::Screen& screen);
    const Image& frame() const { return frame_; }
    // Forgets what the frame shows: the next Render draws all of it (as after a resize).
    void Invalidate() { lastKey_.clear(); }
    // Tells the sprite source which pictures Render would ask for now (from a pass that only
    // notes what it would draw), so it can paint them ahead, say while the window opens.
    void PaintAhead(const engine::Scene& scene, const ui::Screen& screen);
    // Whether the last Render drew anything new.
    bool changed() const { return changed_; }
    // The box around what the last Render drew anew (empty when nothing changed).
    const PixelBox& redrawn() const { return redrawn_; }
    // What the last Render drew anew, as boxes that never overlap, top to bottom (their hull is
    // redrawn()).
    const std::vector<PixelBox>& redrawnBands() const { return bands_; }

    // The button a click at (x, y) (screen pixels, y down) lands on: the topmost picture that
    // takes clicks decides, through the nearest button at or above it; nullptr when that is no
    // active, interactable button, or nothing is there. A full-screen ad covers everything.
    ui::Button* ButtonAt(const engine::Scene& scene, const ui::Screen& screen, float x,
                         float y) const;
    // The test ad's control at (x, y), or None when no full-screen ad is on screen.
    AdControl AdControlAt(const ui::Screen& screen, float x, float y) const;
    // The topmost shown scroll view under the point (x, y), or null.
    ui::ScrollRect* ScrollViewAt(const engine::Scene& scene, const ui::Screen& screen, float x,
                                 float y) const;

    // The texts the renderer writes itself (the test ads' labels, with sample network names), so
    // they can be checked for glyphs the fonts lack.
    static std::vector<std::string> OwnTexts();

    // Where each shown UI element lies (pixels, y down), background canvases first, in drawing
    // order: the layout frames are drawn and clicks are found by. `scrolled` marks elements
    // inside a scroll view (they show only through its viewport).
    struct Placed {
        const engine::GameObject* object = nullptr;
        Quad quad;
        bool scrolled = false;
    };
    std::vector<Placed> Layout(const engine::Scene& scene, const ui::Screen& screen) const;

    // The row helpers, idle between frames: for work over the finished frame (packing a
    // screenshot), on the renderer's thread only. The sprite source's own when it lends them.
    engine::WorkerPool& workers();

    // Sprite names the source did not know (each logged once).
    const std::set<std::string, std::less<>>& missingSprites() const { return missing_; }

  private:
    static constexpr const char* kTestAd = "Test Ad";
    static constexpr const char* kRewardedHint = "Watch to the end for your reward";
    static constexpr const char* kInterstitialHint = "Close the ad to go on playing";
    static constexpr const char* kGetReward = "Get reward";

    struct UiElement;
    std::vector<UiElement> LayOutCanvases(const engine::Scene& scene, const ui::Screen& screen,
                                          bool background) const;
    void DrawUi(const std::vector<UiElement>& elements, double now);
    void DrawWorld(const engine::Scene& scene, const ui::Screen& screen);
    void DrawAds(const ui::Screen& screen);
    void DrawScene(const engine::Scene& scene, const ui::Screen& screen);
    void Fill(const Quad& quad, ui::Color colour);
    // While recording_, the drawing calls only note what they would draw into key_.
    void Note(const void* data, std::size_t size);
    void Note(std::string_view text);
    void Note(const Quad& quad);
    void Note(ui::Color colour);
    // Closes the drawing noted since `keyFrom`; it touches at most `box`. A drawing seen through
    // masks notes their `masks` quads last, from the key's byte `masksFrom`.
    void Noted(std::size_t keyFrom, const PixelBox& box, std::size_t masksFrom = 0,
               std::size_t masks = 0);
    // Whether a drawing within `box` has pixels to change in this pass.
    bool Skips(const PixelBox& box) const { return !recording_ && !box.Touches(scissor_); }
    // One drawing of the frame, kept until the bands are drawn.
    struct Op {
        const Image* picture = nullptr;    // nullptr: a fill
        std::shared_ptr<const Image> own;  // a picture made for this frame alone
        Quad quad;
        ui::Color colour;
        Clip clip;
        std::vector<Quad> masks;  // the clip's insideAny, when it has one
        bool masked = false;
        PixelBox box;
    };
    void Draw(const Image* picture, const Quad& quad, ui::Color colour, const Clip& clip,
              const PixelBox& box, std::shared_ptr<const Image> own = nullptr);
    // The pixels the change from drawing `before` to `now` can touch, into damage_.
    struct Drawing;
    void AddDamage(const Drawing& now, const Drawing& before);
    void DrawBands();
    // The label's picture and where it goes (nullptr: nothing to draw).
    const Image* LabelPicture(std::string_view text, const Quad& box, float pixelSize, bool bold,
                              TextPainter::Align align, Quad& quad);
    const Image* Sprite(std::string_view name, float widthPx, float heightPx);
    void DrawSprite(std::string_view name, const Quad& quad, ui::Color tint, const Clip& clip);
    void DrawLabel(std::string_view text, const Quad& box, float pixelSize, bool bold,
                   TextPainter::Align align, ui::Color colour);

    SpriteSource& sprites_;
    engine::Logger& log_;
    Options options_;
    Camera camera_;
    const ads::AdStage* adStage_ = nullptr;
    // Made at the first text drawn: starting the font library takes milliseconds, which a
    // first frame spends painting its pictures ahead on other threads.
    std::unique_ptr<TextPainter> text_;
    Image frame_;
    std::set<std::string, std::less<>> missing_;
    std::vector<Quad> masks_;
    bool recording_ = false;
    std::vector<SpriteSource::Request>* planned_ = nullptr;  // sprites noted while recording
    PixelBox planArea_;                                      // ... on this screen
    bool changed_ = true;
    std::string key_, lastKey_;        // what this and the last drawn frame show
    struct Drawing {                   // one drawing call of a frame
        std::size_t keyFrom, keyTo;    // its bytes in the key
        PixelBox box;                  // the pixels it can touch
        std::size_t masksFrom, masks;  // where its mask quads are in the key (0 masks: none)
    };
    std::vector<Drawing> drawings_, lastDrawings_;
    PixelBox scissor_ = PixelBox::Everywhere();  // what the drawing pass may change
    PixelBox redrawn_;
    DamageRows damage_;
    std::vector<PixelBox> bands_;  // damage_ in bands
    std::vector<Op> ops_;
    // The sprite source's helpers, borrowed once its pictures are painted (one set of threads
    // per game), or, from a source with none to lend, threads of its own started at the first
    // frame that draws enough (a run that never draws needs none).
    engine::WorkerPool* workers_ = nullptr;
    std::optional<engine::WorkerPool> ownWorkers_;
};

}  // namespace teavora::desktop
