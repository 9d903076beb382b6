#pragma once
#include <vector>

#include "platform/ui/Bitmap.h"
#include "scene/art/ArtColor.h"

namespace teavora::art {

// A picture being painted: premultiplied float RGBA, rows from the top, starting transparent.
// Painting composites "source over"; the result is handed to the renderer as an Image.
class Canvas {
  public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Composites colour over the pixel with the given coverage in [0, 1].
    void Blend(int x, int y, const ArtColor& colour, float coverage) {
        const float a = colour.a * coverage;
        if (a <= 0) return;
        float* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        const float keep = 1 - a;
        p[0] = colour.r * a + p[0] * keep;
        p[1] = colour.g * a + p[1] * keep;
        p[2] = colour.b * a + p[2] * keep;
        p[3] = a + p[3] * keep;
    }
    // The alpha painted so far at a pixel (for tests and masks).
    float AlphaAt(int x, int y) const {
        return px_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3];
    }

    // Composites another canvas over this one, its top-left corner at (x, y); `mirrored` flips
    // it left to right first.
    void Composite(const Canvas& source, int x, int y, bool mirrored = false);

    // The renderer's picture: premultiplied 8-bit pixels.
    ui::Bitmap ToImage() const;

  private:
    int width_, height_;
    std::vector<float> px_;
};

}  // namespace teavora::art
