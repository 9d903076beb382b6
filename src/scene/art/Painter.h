#pragma once
#include <vector>

#include "scene/art/Canvas.h"
#include "scene/art/Paint.h"
#include "scene/art/Shape.h"

namespace teavora::art {

// Fills shapes on a canvas with anti-aliased edges, plus the few effects every sprite uses:
// soft-edged fills (glows), drop shadows, strokes and a glossy top highlight. Coordinates are
// the canvas's pixels, y down. Only the canvas's band of rows is painted.
class Painter {
  public:
    explicit Painter(Canvas& canvas) : canvas_(canvas) {}

    float W() const { return static_cast<float>(canvas_.Width()); }
    float H() const { return static_cast<float>(canvas_.Height()); }
    float Min() const { return std::min(W(), H()); }
    Canvas& canvas() { return canvas_; }

    // softness 0: a one-pixel anti-aliased edge; larger: the edge fades over that many pixels
    // each side of the outline.
    void Fill(const Shape& shape, const Paint& paint, float softness = 0);
    void Stroke(const Shape& shape, float width, const Paint& paint) {
        Fill(shape.Outline(width / 2), paint);
    }
    void Shadow(const Shape& shape, float dx, float dy, float blur, ArtColor colour) {
        Fill(shape.Moved(dx, dy), colour, blur);
    }
    // A white sheen over the top part of a shape, fading downwards: the glossy look.
    void Gloss(const Shape& shape, float strength = 0.55f);
    // Fills the whole canvas (backgrounds) without the distance work.
    void FillAll(const Paint& paint);

  private:
    Canvas& canvas_;
    // A fill's colour per column, when it has one, and the same made ready for inside pixels.
    std::vector<ArtColor> columns_;
    std::vector<Canvas::Over> columnsOver_;
};

}  // namespace teavora::art
