#include "scene/art/Canvas.h"

#include <algorithm>
#include <cstring>

#include "scene/art/Lanes.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace teavora::art {

namespace {
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Canvas::Canvas(int width, int height, int rowFrom, int rowTo)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      rowFrom_(std::clamp(rowFrom, 0, height_)),
      rowTo_(std::clamp(rowTo, rowFrom_, height_)),
      px_(new float[static_cast<std::size_t>(width_) * (rowTo_ - rowFrom_) * 4]) {}

void Canvas::ClearRows(int from, int to) {
    std::fill(Pixel(0, from), Pixel(0, to), 0.0f);
}

Canvas Canvas::Layer(int width, int height, int atY) const {
    return Canvas(width, height, rowFrom_ - atY, rowTo_ - atY);
}

void Canvas::BlendRun(int x0, int x1, int y, const ArtColor& colour) {
    const float a = colour.a;
    if (a <= 0 || x0 >= x1) return;
    Prepare();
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
    Prepare();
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
    if (source.blank_) return;  // nothing to show
    Prepare();
    const int from = std::max(source.rowFrom_, rowFrom_ - y);
    const int to = std::min(source.rowTo_, rowTo_ - y);
    for (int sy = from; sy < to; ++sy) {
        const int ty = y + sy;
        for (int sx = 0; sx < source.width_; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= width_) continue;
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
    const std::size_t first = static_cast<std::size_t>(rowFrom_) * width_;
    const std::size_t count = static_cast<std::size_t>(rowTo_ - rowFrom_) * width_;
    if (blank_) {
        std::fill_n(&image.rgba[first], count, ui::Pixel{});
        return;
    }
    std::size_t i = 0;
#ifdef __SSE2__
    // Four pixels at a time with the same steps as ToByte below (clamp, scale, add a half,
    // truncate), so the bytes are the same.
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1), scale = _mm_set1_ps(255.0f),
                 half = _mm_set1_ps(0.5f);
    auto bytes = [&](std::size_t at) {
        const __m128 v = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&px_[at * 4]), zero), one);
        return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, scale), half));
    };
    for (; i + 4 <= count; i += 4) {
        __m128i lanes = _mm_packs_epi32(bytes(i), bytes(i + 1));
        __m128i more = _mm_packs_epi32(bytes(i + 2), bytes(i + 3));
        // Premultiplied colour never exceeds its alpha, even after rounding.
        constexpr int kAlphas = _MM_SHUFFLE(3, 3, 3, 3);
        lanes =
            _mm_min_epi16(lanes, _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, kAlphas), kAlphas));
        more =
            _mm_min_epi16(more, _mm_shufflehi_epi16(_mm_shufflelo_epi16(more, kAlphas), kAlphas));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&image.rgba[first + i]),
                         _mm_packus_epi16(lanes, more));
    }
#endif
    for (; i < count; ++i) {
        const float* p = &px_[i * 4];
        // Premultiplied colour never exceeds its alpha, even after rounding.
        const std::uint8_t a = ToByte(p[3]);
        image.rgba[first + i] = ui::PackPixel(std::min(ToByte(p[0]), a), std::min(ToByte(p[1]), a),
                                              std::min(ToByte(p[2]), a), a);
    }
}

}  // namespace teavora::art
