#pragma once
#include <vector>

#include "platform/desktop/SpriteSource.h"
#include "platform/engine/Vector.h"
#include "platform/engine/WorkerPool.h"
#include "platform/ui/Color.h"

namespace teavora::desktop {

namespace detail {
struct AlignedGrid;
struct Tint;
}  // namespace detail

// A parallelogram on the target, in pixels (y down): the picture's top-left corner goes to
// `origin`, its top edge runs along `u` and its left edge along `v`. Rotation, scale and
// mirroring are all just different axes.
struct Quad {
    engine::Vector2 origin, u, v;

    static Quad Rect(float x, float y, float width, float height) {
        return {{x, y}, {width, 0}, {0, height}};
    }
    // The point at fractions (s, t) of the quad (0,0 top-left, 1,1 bottom-right).
    engine::Vector2 At(float s, float t) const { return origin + u * s + v * t; }
    bool Contains(engine::Vector2 p) const;
    float width() const;   // length of u
    float height() const;  // length of v
};

// A rectangle of whole pixels: columns [x0, x1), rows [y0, y1).
struct PixelBox {
    static constexpr int kFar = 1 << 28;  // px: beyond any screen
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static PixelBox Everywhere() { return {-kFar, -kFar, kFar, kFar}; }
    // Every pixel whose centre the quad can contain.
    static PixelBox Around(const Quad& quad);
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    PixelBox Meet(const PixelBox& o) const;  // the overlap (empty when none)
    PixelBox Join(const PixelBox& o) const;  // the smallest box holding both (an empty one adds
                                             // nothing)
    bool Touches(const PixelBox& o) const { return !Meet(o).empty(); }
    bool operator==(const PixelBox&) const = default;
};

// Extra limits on where a picture may show, tested at each pixel centre.
struct Clip {
    // When set, the pixel must lie inside at least one of these quads (a sprite mask).
    const std::vector<Quad>* insideAny = nullptr;
    // Radial fill: only the share `radialAmount` of a full turn shows, clockwise from the top,
    // measured about the quad's centre. 1 shows everything.
    float radialAmount = 1;
    // Horizontal fill: only the left share `maxS` of the quad (along u) shows.
    float maxS = 1;
};

// Where a set of mask quads (Clip::insideAny) shows along one row of pixel centres, as the
// painter decides it: columns outside [maybeFrom, maybeTo) show nothing through any quad,
// columns in [sureFrom, sureTo) show through one of them; between, it takes the exact test.
struct MaskRow {
    int maybeFrom = 0, maybeTo = 0, sureFrom = 0, sureTo = 0;
    // The row of pixel centres at height py, looked at within the columns [from, to).
    static MaskRow Of(const std::vector<Quad>& masks, float py, int from, int to);
};

// Draws into a premultiplied RGBA image (the framebuffer): filled quads, pictures with a tint,
// alpha blending ("over"), nearest sampling where a picture lands one to one on the pixels,
// bilinear otherwise. Given row workers, large pictures are drawn in bands on them (the same
// pixels as on one thread). Given a scissor box, only the pixels inside it change, and each of
// them exactly as without the scissor.
class Painter {
  public:
    explicit Painter(Image& target, engine::WorkerPool* workers = nullptr,
                     PixelBox scissor = PixelBox::Everywhere())
        : target_(target),
          workers_(workers),
          scissor_(scissor.Meet({0, 0, target.width, target.height})) {}

    void Clear(Pixel opaque);
    void FillQuad(const Quad& quad, ui::Color color, const Clip& clip = {});
    void DrawImage(const Image& picture, const Quad& quad, ui::Color tint, const Clip& clip = {});

  private:
    template <class Shade>
    void Scan(const Quad& quad, const Clip& clip, Shade&& shade);
    // A quad lying along the target's axes: each row drawn in runs by run(row, y, from, to).
    template <class Run>
    void ScanAligned(const detail::AlignedGrid& grid, const Clip& clip, Run&& run);
    void DrawAligned(const Image& picture, const detail::AlignedGrid& grid,
                     const detail::Tint& tint, bool oneToOne, const Clip& clip);
    Image& target_;
    engine::WorkerPool* workers_;
    PixelBox scissor_;  // within the target
};

}  // namespace teavora::desktop
