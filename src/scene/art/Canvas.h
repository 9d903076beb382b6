#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>

#include "platform/ui/Bitmap.h"
#include "scene/art/ArtColor.h"
#include "scene/art/Lanes.h"

namespace teavora::art {

// A picture being painted: premultiplied float RGBA, rows from the top, starting transparent.
// Painting composites "source over"; the result is handed to the renderer as an Image.
//
// A canvas may keep only a band of its rows (from, to): painting is row by row, so each band of
// a picture can be painted alone, on its own thread, and comes out with exactly the pixels the
// whole picture has there. Painting outside the band is skipped (the painter clips to it).
class Canvas {
  public:
    Canvas(int width, int height) : Canvas(width, height, 0, height) {}
    Canvas(int width, int height, int rowFrom, int rowTo);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The rows kept: [RowFrom, RowTo).
    int RowFrom() const { return rowFrom_; }
    int RowTo() const { return rowTo_; }

    // A canvas of the given size to be composited onto this one with its top at row `atY`:
    // it keeps only the rows that land in this one's band.
    Canvas Layer(int width, int height, int atY) const;

    // Makes the pixels of the box x0 <= x < x1, y0 <= y < y1 (within the band) ready for Blend.
    // Each row's memory is cleared only along the stretch painted on so far: the rest of the
    // row counts as transparent and is never touched, nor read when the picture is copied out.
    void Prepare(int x0, int x1, int y0, int y1) {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, width_);
        for (int y = std::max(y0, rowFrom_), end = std::min(y1, rowTo_); y < end; ++y)
            Reach(y, x0, x1, true);
    }
    // Composites colour over the pixel (within the band) with the given coverage in [0, 1],
    // after Prepare.
    void Blend(int x, int y, const ArtColor& colour, float coverage) {
        BlendAt(Pixel(x, y), colour, coverage);
    }
    // Blend(x, y, colour, 1) along the row from x0 to x1 (exclusive), the same pixels.
    void BlendRun(int x0, int x1, int y, const ArtColor& colour);
    // A colour made ready to blend whole pixels with, again and again.
    struct Over {
        explicit Over(const ArtColor& colour)
            : premultiplied(Lanes{colour.r, colour.g, colour.b, 1} * colour.a),
              alpha(colour.a),
              keep(Splat(1 - colour.a)) {}
        Lanes premultiplied;  // the colour times its alpha (the alpha's own lane: the alpha)
        float alpha;
        Lanes keep;  // what is left of the pixel under it, in every lane
    };
    // Blend(x, y, the colour of colours[x - x0], 1) along the row from x0 to x1 (exclusive).
    void BlendRun(int x0, int x1, int y, const Over* colours);
    // BlendRun across each whole row of the band, in the colour colourOf(y) gives it (a
    // background).
    template <class ColourOf>
    void BlendRows(ColourOf&& colourOf) {
        for (int y = rowFrom_; y < rowTo_; ++y) BlendRun(0, width_, y, colourOf(y));
    }
    // The alpha painted so far at a pixel within the band (for tests and masks).
    float AlphaAt(int x, int y) const {
        const Span& s = spans_[static_cast<std::size_t>(y - rowFrom_)];
        return x >= s.from && x < s.to ? Pixel(x, y)[3] : 0;
    }

    // Composites another canvas over this one, its top-left corner at (x, y); `mirrored` flips
    // it left to right first. Rows outside either band are left alone.
    void Composite(const Canvas& source, int x, int y, bool mirrored = false);

    // The renderer's picture: premultiplied 8-bit pixels (a canvas keeping every row).
    ui::Bitmap ToImage() const;
    // Writes this band's rows into a picture of the canvas's whole size whose pixels start
    // transparent (zero, as a new picture's do): only the painted stretches are written.
    void CopyRowsTo(ui::Bitmap& image) const;

  private:
    // The stretch of a row painted on so far, [from, to) (empty while from >= to); outside it
    // the row is transparent, its memory uncleared.
    struct Span {
        int from = 0, to = 0;
    };
    // Makes the row's stretch take in [x0, x1) (within the width), clearing what it adds, or
    // (clearInside false: a caller about to cover [x0, x1) opaquely) only what it adds outside
    // [x0, x1).
    void Reach(int y, int x0, int x1, bool clearInside) {
        const Span& s = spans_[static_cast<std::size_t>(y - rowFrom_)];
        if (x0 >= x1 || (x0 >= s.from && x1 <= s.to)) return;  // the most calls: nothing to do
        Widen(y, x0, x1, clearInside);
    }
    void Widen(int y, int x0, int x1, bool clearInside);
    void Clear(int x0, int x1, int y);
    // Converts `count` float pixels to the renderer's bytes.
    static void CopyPixels(const float* px, int count, ui::Pixel* out);
    // Blend on a pixel found already.
    static void BlendAt(float* p, const ArtColor& colour, float coverage) {
        const float a = colour.a * coverage;
        if (a <= 0) return;
        const Lanes covered{colour.r, colour.g, colour.b, 1};
        if (a == 1) {
            Store(p, covered);  // what "over" works out to exactly, without the sums
            return;
        }
        // The four sums of "over" side by side: colour * a + pixel * (1 - a), the alpha's
        // colour being 1 (and 1 * a is a).
        Store(p, covered * a + Load(p) * (1 - a));
    }
    float* Pixel(int x, int y) {
        return &px_[(static_cast<std::size_t>(y - rowFrom_) * width_ + x) * 4];
    }
    const float* Pixel(int x, int y) const {
        return &px_[(static_cast<std::size_t>(y - rowFrom_) * width_ + x) * 4];
    }

    int width_, height_;
    int rowFrom_, rowTo_;
    std::unique_ptr<float[]> px_;
    std::unique_ptr<Span[]> spans_;  // one per row of the band
};

}  // namespace teavora::art
