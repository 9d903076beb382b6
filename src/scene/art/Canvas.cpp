/*
 * Paints into rows of premultiplied float pixels whose memory starts uninitialised, so each row
 * carries one span saying which stretch holds real values. The painting calls here first grow that
 * span, zeroing what a blend will read, and only then write. Compositing and copying out read
 * inside the spans alone, so a stretch outside them costs nothing and counts as transparent. Row
 * numbers are those of the whole picture; the band's start is subtracted when memory is indexed.
 */
#include "scene/art/Canvas.h"

#include <algorithm>
#include <cstring>

#include "scene/art/Lanes.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace teavora::art {

namespace {
// Rounds to nearest: 0.5 becomes 127.5, and the added half makes it 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// Members are set in declaration order, so each clamp can use the one before it. A band wholly
// outside the picture, as Layer may ask for, ends up with no rows. The pixels stay uninitialised,
// while the spans start empty.
Canvas::Canvas(int width, int height, int rowFrom, int rowTo)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      rowFrom_(std::clamp(rowFrom, 0, height_)),
      rowTo_(std::clamp(rowTo, rowFrom_, height_)),
      px_(new float[static_cast<std::size_t>(width_) * (rowTo_ - rowFrom_) * 4]),
      spans_(new Span[static_cast<std::size_t>(rowTo_ - rowFrom_)]) {}

// A row has only one span, so a gap between old and new paint joins it and must be zeroed too.
// With [10, 20) painted and [30, 40) added, 20 to 30 is cleared, and 30 to 40 as well unless the
// caller will overwrite it.
void Canvas::Widen(int y, int x0, int x1, bool clearInside) {
    Span& s = spans_[static_cast<std::size_t>(y - rowFrom_)];
    if (s.from >= s.to) {
        if (clearInside) Clear(x0, x1, y);
        s = {x0, x1};
        return;
    }
    if (x0 < s.from) {
        Clear(clearInside ? x0 : std::min(x1, s.from), s.from, y);
        s.from = x0;
    }
    if (x1 > s.to) {
        Clear(s.to, clearInside ? x1 : std::max(x0, s.to), y);
        s.to = x1;
    }
}

void Canvas::Clear(int x0, int x1, int y) {
    if (x0 < x1) std::fill(Pixel(x0, y), Pixel(x1, y), 0.0f);
}

// Row r here is row r - atY of the layer: a band of [100, 200) with atY 150 gives [-50, 50), which
// the constructor trims to [0, 50).
Canvas Canvas::Layer(int width, int height, int atY) const {
    return Canvas(width, height, rowFrom_ - atY, rowTo_ - atY);
}

void Canvas::BlendRun(int x0, int x1, int y, const ArtColor& colour) {
    const float a = colour.a;
    if (a <= 0 || x0 >= x1) return;
    // An opaque run covers its pixels whatever they were: they need no clearing first.
    Reach(y, x0, x1, a != 1);
    float* p = Pixel(x0, y);
    float* const end = p + static_cast<std::size_t>(x1 - x0) * 4;
    const Lanes covered{colour.r, colour.g, colour.b, 1};
    if (a == 1) {
        for (; p < end; p += 4) Store(p, covered);
        return;
    }
    const Lanes over = covered * a;
    const float keep = 1 - a;
    for (; p < end; p += 4) Store(p, over + Load(p) * keep);
}

void Canvas::BlendRun(int x0, int x1, int y, const Over* colours) {
    if (x0 >= x1) return;
    // Cleared even where entries may be opaque: a skipped entry leaves its pixel as it is, yet the
    // span now counts it as painted.
    Reach(y, x0, x1, true);
    float* p = Pixel(x0, y);
    for (const Over* end = colours + (x1 - x0); colours < end; ++colours, p += 4) {
        // BlendAt's steps with coverage 1 (a colour times 1 is itself).
        if (colours->alpha <= 0) continue;
        if (colours->alpha == 1) {
            Store(p, colours->premultiplied);
            continue;
        }
        Store(p, colours->premultiplied + Load(p) * colours->keep);
    }
}

void Canvas::Composite(const Canvas& source, int x, int y, bool mirrored) {
    const int from = std::max(source.rowFrom_, rowFrom_ - y);
    const int to = std::min(source.rowTo_, rowTo_ - y);
    for (int sy = from; sy < to; ++sy) {
        const int ty = y + sy;
        // Only the source's painted stretch shows: over the rest (transparent) nothing changes.
        const Span& painted = source.spans_[static_cast<std::size_t>(sy - source.rowFrom_)];
        if (painted.from >= painted.to) continue;
        // Mirroring swaps the ends: [10, 30) of a source 100 wide lands on [70, 90), and column 70
        // then reads source column 29.
        const int sxFrom = mirrored ? source.width_ - painted.to : painted.from;
        const int sxTo = mirrored ? source.width_ - painted.from : painted.to;
        const int txFrom = std::max(x + sxFrom, 0), txTo = std::min(x + sxTo, width_);
        Reach(ty, txFrom, txTo, true);
        for (int tx = txFrom; tx < txTo; ++tx) {
            const int sx = tx - x;
            const float* s = source.Pixel(mirrored ? source.width_ - 1 - sx : sx, sy);
            float* d = Pixel(tx, ty);
            const float keep = 1 - s[3];
            for (int k = 0; k < 4; ++k) d[k] = s[k] + d[k] * keep;
        }
    }
}

ui::Bitmap Canvas::ToImage() const {
    ui::Bitmap image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<std::size_t>(width_) * height_);
    CopyRowsTo(image);
    return image;
}

void Canvas::CopyRowsTo(ui::Bitmap& image) const {
    for (int y = rowFrom_; y < rowTo_; ++y) {
        const Span& s = spans_[static_cast<std::size_t>(y - rowFrom_)];
        if (s.from >= s.to) continue;
        CopyPixels(Pixel(s.from, y), s.to - s.from,
                   &image.rgba[static_cast<std::size_t>(y) * width_ + s.from]);
    }
}

void Canvas::CopyPixels(const float* px, int count, ui::Pixel* out) {
    int i = 0;
#ifdef __SSE2__
    // Four pixels at a time with the same steps as ToByte below (clamp, scale, add a half,
    // truncate), so the bytes are the same.
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1), scale = _mm_set1_ps(255.0f),
                 half = _mm_set1_ps(0.5f);
    auto bytes = [&](int at) {
        const __m128 v = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&px[at * 4]), zero), one);
        return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, scale), half));
    };
    for (; i + 4 <= count; i += 4) {
        // Two pixels become eight 16-bit lanes; values of 0 to 255 fit without saturating.
        __m128i lanes = _mm_packs_epi32(bytes(i), bytes(i + 1));
        __m128i more = _mm_packs_epi32(bytes(i + 2), bytes(i + 3));
        // Premultiplied colour never exceeds its alpha, even after rounding.
        constexpr int kAlphas = _MM_SHUFFLE(3, 3, 3, 3);
        lanes =
            _mm_min_epi16(lanes, _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, kAlphas), kAlphas));
        more =
            _mm_min_epi16(more, _mm_shufflehi_epi16(_mm_shufflelo_epi16(more, kAlphas), kAlphas));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lanes, more));
    }
#endif
    // The last one to three pixels, or the whole run without SSE2.
    for (; i < count; ++i) {
        const float* p = &px[i * 4];
        // Premultiplied colour never exceeds its alpha, even after rounding.
        const std::uint8_t a = ToByte(p[3]);
        out[i] = ui::PackPixel(std::min(ToByte(p[0]), a), std::min(ToByte(p[1]), a),
                               std::min(ToByte(p[2]), a), a);
    }
}

}  // namespace teavora::art
