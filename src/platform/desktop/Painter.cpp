#include "platform/desktop/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace teavora::desktop {

// The painter's own helpers (named in Painter.h only to declare its private members).
namespace detail {

constexpr float kOneToOneSlack = 0.5f;  // px: a picture this close to its size samples nearest
constexpr float kAxisSlack = 1e-3f;     // an axis this close to horizontal/vertical is aligned
constexpr int kFixedOne = 256;          // tint factors in 8.8 fixed point
// Pictures covering at least this many pixels are drawn in bands on the row workers.
constexpr long long kParallelPixels = 64 * 1024;

// x * y / 255, rounded, for bytes.
inline std::uint32_t MulDiv255(std::uint32_t x, std::uint32_t y) {
    std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Premultiplied "over": src on top of dst.
inline Pixel Over(Pixel src, Pixel dst) {
    const std::uint32_t sa = PixelA(src);
    if (sa == 255) return src;
    if (sa == 0 && src == 0) return dst;
    const std::uint32_t keep = 255 - sa;
    const std::uint32_t r = PixelR(src) + MulDiv255(PixelR(dst), keep);
    const std::uint32_t g = PixelG(src) + MulDiv255(PixelG(dst), keep);
    const std::uint32_t b = PixelB(src) + MulDiv255(PixelB(dst), keep);
    const std::uint32_t a = sa + MulDiv255(PixelA(dst), keep);
    return PackPixel(std::uint8_t(std::min(r, 255u)), std::uint8_t(std::min(g, 255u)),
                     std::uint8_t(std::min(b, 255u)), std::uint8_t(std::min(a, 255u)));
}

// Runs of pixels blended four at a time in 16-bit lanes (SSE2 natively, SIMD128 in the
// browser): exactly Over per channel, src + MulDiv255(dst, 255 - srcAlpha) held to 255, which is
// also what Over's two shortcuts give.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Lanes8 = std::uint16_t __attribute__((vector_size(16)));
constexpr int kRunStep = 4;  // pixels per vector step
// Without vector instructions the lanes would be emulated one by one: plain Over is quicker.
#if defined(__SSE2__) || defined(__wasm_simd128__) || defined(__ARM_NEON)
constexpr bool kVectorLanes = true;
#else
constexpr bool kVectorLanes = false;
#endif

// SSE2 widens and narrows bytes in one instruction each (the portable shuffles become several).
inline Lanes8 Low(Bytes16 v) {
#ifdef __SSE2__
    return (Lanes8)_mm_unpacklo_epi8((__m128i)v, _mm_setzero_si128());
#else
    return __builtin_convertvector(__builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7), Lanes8);
#endif
}
inline Lanes8 High(Bytes16 v) {
#ifdef __SSE2__
    return (Lanes8)_mm_unpackhi_epi8((__m128i)v, _mm_setzero_si128());
#else
    return __builtin_convertvector(__builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15),
                                   Lanes8);
#endif
}
// The lanes as bytes, each held to 255 (every lane is at most 510: a byte plus a byte).
inline Bytes16 JoinHeld(Lanes8 low, Lanes8 high) {
#ifdef __SSE2__
    return (Bytes16)_mm_packus_epi16((__m128i)low, (__m128i)high);  // saturates to 0..255
#else
    const Lanes8 limit = Lanes8{} + 255;
    auto held = [&](Lanes8 v) {
        const Lanes8 over = (Lanes8)(v > limit);
        return (v & ~over) | (limit & over);
    };
    const Bytes8 l = __builtin_convertvector(held(low), Bytes8),
                 h = __builtin_convertvector(held(high), Bytes8);
    return __builtin_shufflevector(l, h, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
#endif
}
// Over's sum per channel before it is held to 255 (JoinHeld does that).
inline Lanes8 OverLanes(Lanes8 src, Lanes8 dst) {
    const Lanes8 alpha = __builtin_shufflevector(src, src, 3, 3, 3, 3, 7, 7, 7, 7);
    const Lanes8 t = dst * (Lanes8{} + 255 - alpha) + 128;
    return src + ((t + (t >> 8)) >> 8);
}
// Premultiplied tint factors (0..kFixedOne) per channel, two pixels wide.
inline Lanes8 TintLanes(Lanes8 p, Lanes8 factors) {
    return (p * factors) >> 8;
}
inline Bytes16 Load(const Pixel* p) {
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(Pixel* p, Bytes16 v) {
    std::memcpy(p, &v, sizeof v);
}

struct Tint {
    std::uint32_t r, g, b, a;  // 0..kFixedOne, applied to premultiplied channels
    explicit Tint(ui::Color c) {
        auto fixed = [](float f) {
            return std::uint32_t(std::lround(std::clamp(f, 0.0f, 1.0f) * kFixedOne));
        };
        const float alpha = std::clamp(c.a, 0.0f, 1.0f);
        r = fixed(c.r * alpha);
        g = fixed(c.g * alpha);
        b = fixed(c.b * alpha);
        a = fixed(alpha);
    }
    bool identity() const { return r == kFixedOne && g == kFixedOne && b == kFixedOne && a == r; }
    Pixel Apply(Pixel p) const {
        return PackPixel(std::uint8_t((PixelR(p) * r) >> 8), std::uint8_t((PixelG(p) * g) >> 8),
                         std::uint8_t((PixelB(p) * b) >> 8), std::uint8_t((PixelA(p) * a) >> 8));
    }
};

// dst[i] = Over(tint(src[i]), dst[i]) for i < n.
void OverRun(Pixel* dst, const Pixel* src, int n, const Tint& tint) {
    int i = 0;
    if (tint.identity()) {
        for (; i + kRunStep <= n; i += kRunStep) {
            // Most of a picture is wholly opaque or wholly clear: copied or skipped as it is.
            const Pixel* s4 = src + i;
#ifdef __SSE2__
            // The four alphas' bytes compared at once (bits 3, 7, 11, 15 of the byte mask).
            constexpr int kAlphaBytes = 0x8888, kAllBytes = 0xFFFF;
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s4));
            if ((_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(-1))) & kAlphaBytes) ==
                kAlphaBytes) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == kAllBytes) continue;
#else
            if (PixelA(s4[0] & s4[1] & s4[2] & s4[3]) == 255) {
                std::memcpy(dst + i, s4, sizeof(Pixel) * kRunStep);
                continue;
            }
            if ((s4[0] | s4[1] | s4[2] | s4[3]) == 0) continue;
#endif
            if constexpr (kVectorLanes) {
                const Bytes16 sv = Load(s4), dv = Load(dst + i);
                Store(dst + i,
                      JoinHeld(OverLanes(Low(sv), Low(dv)), OverLanes(High(sv), High(dv))));
            } else {
                for (int k = 0; k < kRunStep; ++k) dst[i + k] = Over(s4[k], dst[i + k]);
            }
        }
        for (; i < n; ++i) dst[i] = Over(src[i], dst[i]);
        return;
    }
    if constexpr (kVectorLanes) {
        const Lanes8 factors{std::uint16_t(tint.r), std::uint16_t(tint.g), std::uint16_t(tint.b),
                             std::uint16_t(tint.a), std::uint16_t(tint.r), std::uint16_t(tint.g),
                             std::uint16_t(tint.b), std::uint16_t(tint.a)};
        for (; i + kRunStep <= n; i += kRunStep) {
            const Bytes16 sv = Load(src + i), dv = Load(dst + i);
            Store(dst + i, JoinHeld(OverLanes(TintLanes(Low(sv), factors), Low(dv)),
                                    OverLanes(TintLanes(High(sv), factors), High(dv))));
        }
    }
    for (; i < n; ++i) dst[i] = Over(tint.Apply(src[i]), dst[i]);
}

// dst[i] = Over(colour, dst[i]) for i < n.
void OverRun(Pixel* dst, Pixel colour, int n) {
    int i = 0;
    if (PixelA(colour) == 255) {
        std::fill(dst, dst + n, colour);
        return;
    }
    if constexpr (kVectorLanes) {
        const Pixel four[kRunStep] = {colour, colour, colour, colour};
        const Lanes8 c = Low(Load(four));
        for (; i + kRunStep <= n; i += kRunStep) {
            const Bytes16 dv = Load(dst + i);
            Store(dst + i, JoinHeld(OverLanes(c, Low(dv)), OverLanes(c, High(dv))));
        }
    }
    for (; i < n; ++i) dst[i] = Over(colour, dst[i]);
}

// Where a bilinear sample falls along one axis of a picture `size` pixels long: the two
// neighbours and the second one's weight (0..kFixedOne).
struct Tap {
    int first, second;
    std::uint32_t weight;
    Tap(float f, int size) {
        f = std::clamp(f, 0.0f, float(size - 1));
        first = int(f);
        second = std::min(first + 1, size - 1);
        weight = std::uint32_t((f - float(first)) * kFixedOne);
    }
};

Pixel Bilinear(const Image& img, const Tap& x, const Tap& y) {
    const std::uint32_t wx = x.weight, wy = y.weight;
    const Pixel p00 = img.At(x.first, y.first), p10 = img.At(x.second, y.first);
    const Pixel p01 = img.At(x.first, y.second), p11 = img.At(x.second, y.second);
    auto lerp = [&](int shift) {
        const std::uint32_t c00 = (p00 >> shift) & 0xFF, c10 = (p10 >> shift) & 0xFF;
        const std::uint32_t c01 = (p01 >> shift) & 0xFF, c11 = (p11 >> shift) & 0xFF;
        const std::uint32_t top = c00 * (kFixedOne - wx) + c10 * wx;
        const std::uint32_t bottom = c01 * (kFixedOne - wx) + c11 * wx;
        return ((top * (kFixedOne - wy) + bottom * wy) >> 16) & 0xFF;
    };
    return Pixel(lerp(0)) | (Pixel(lerp(8)) << 8) | (Pixel(lerp(16)) << 16) |
           (Pixel(lerp(24)) << 24);
}

Pixel Bilinear(const Image& img, float fx, float fy) {
    return Bilinear(img, Tap(fx, img.width), Tap(fy, img.height));
}

float Cross(engine::Vector2 a, engine::Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

bool RadialShows(const Quad& quad, float amount, float px, float py) {
    if (amount >= 1) return true;
    if (amount <= 0) return false;
    const engine::Vector2 c = quad.At(0.5f, 0.5f);
    // Clockwise from the top on a y-down target: atan2 of (dx, -dy).
    float angle = std::atan2(px - c.x, -(py - c.y));
    if (angle < 0) angle += 2 * std::numbers::pi_v<float>;
    return angle <= amount * 2 * std::numbers::pi_v<float>;
}

// Where along one row of pixel centres (at height py) a quad can contain a centre: the centre px
// is surely inside for sureFrom <= px <= sureTo, surely outside below maybeFrom or above maybeTo,
// and only between those is the exact test needed. The margin dwarfs float rounding, so the
// answer is always the one Quad::Contains gives.
struct RowSpan {
    static constexpr float kMargin = 1.0f;  // px
    float maybeFrom = 0, maybeTo = -1, sureFrom = 0, sureTo = -1;
    bool exactOnly = false;  // nearly degenerate quad: test every centre

    RowSpan(const Quad& q, float py) {
        const float det = Cross(q.u, q.v);
        if (std::abs(det) < kMinDet) {
            exactOnly = true;
            return;
        }
        // s(px) and t(px) are linear along the row: value = at0 + slope * (px - origin.x).
        const float dy = py - q.origin.y;
        float from = -std::numeric_limits<float>::infinity();
        float to = std::numeric_limits<float>::infinity();
        auto narrow = [&](float at0, float slope) {
            if (std::abs(slope) < kMinSlope) {
                // Constant along the row: decided here, unless it sits on the edge.
                if (std::abs(at0) < kEdge || std::abs(at0 - 1) < kEdge) {
                    exactOnly = true;
                } else if (at0 < 0 || at0 >= 1) {
                    to = from - 2 * kMargin - 1;
                }
                return;
            }
            float a = q.origin.x + (0 - at0) / slope, b = q.origin.x + (1 - at0) / slope;
            if (a > b) std::swap(a, b);
            from = std::max(from, a);
            to = std::min(to, b);
        };
        narrow((-dy * q.v.x) / det, q.v.y / det);
        narrow((q.u.x * dy) / det, -q.u.y / det);
        maybeFrom = from - kMargin;
        maybeTo = to + kMargin;
        sureFrom = from + kMargin;
        sureTo = to - kMargin;
    }
    // A slope this flat, or a determinant this small, leaves the margin no longer safe.
    static constexpr float kMinDet = 1e-2f;
    static constexpr float kMinSlope = 1e-6f;
    static constexpr float kEdge = 1e-3f;
};

// A quad whose axes lie exactly along the target's, u along +x and v along +y: s and t, computed
// as Scan computes them, then depend on the column or the row alone, so a row shows in runs.
struct AlignedGrid {
    float det, ds, originX, originY, uX;
    int rowFrom = 0, rowTo = 0, colFrom = 0, colTo = 0;  // [from, to): centres with s, t inside

    static bool Fits(const Quad& q) { return q.u.y == 0 && q.v.x == 0 && q.u.x > 0 && q.v.y > 0; }
    // `within`: the pixels that may change (inside the target).
    AlignedGrid(const Quad& q, const Clip& clip, const PixelBox& within)
        : det(Cross(q.u, q.v)),
          ds(q.v.y / det),
          originX(q.origin.x),
          originY(q.origin.y),
          uX(q.u.x) {
        if (std::abs(det) < kMinDet || within.empty()) return;
        // The same candidate rows and columns as Scan: the quad's bounds on the target.
        const int y0 = std::max(within.y0, int(std::floor(q.origin.y)));
        const int y1 = std::min(within.y1 - 1, int(std::ceil(q.origin.y + q.v.y)));
        const int x0 = std::max(within.x0, int(std::floor(q.origin.x)));
        const int x1 = std::min(within.x1 - 1, int(std::ceil(q.origin.x + q.u.x)));
        // s grows with x and t with y, so the centres inside are one range each way.
        const float maxS = std::min(clip.maxS, 1.0f);
        auto tInside = [&](int y) {
            const float t = T(y);
            return t >= 0 && t < 1;
        };
        // S never falls as x grows (each step of its sums keeps order), so the inside columns
        // are one stretch: its ends are found by halving, the same columns as walking each.
        // (Rows are a band's few: walked.)
        colFrom = colTo = x0;
        if (x0 <= x1) {
            const int first = FirstWhere(x0, x1 + 1, [&](int x) { return S(x) >= 0; });
            if (first <= x1 && S(first) < maxS) {
                colFrom = first;
                colTo = FirstWhere(first, x1 + 1, [&](int x) { return !(S(x) < maxS); });
            } else {
                colFrom = colTo = x1 + 1;
            }
        }
        rowFrom = y0;
        while (rowFrom <= y1 && !tInside(rowFrom)) ++rowFrom;
        rowTo = rowFrom;
        while (rowTo <= y1 && tInside(rowTo)) ++rowTo;
    }
    float S(int x) const { return ds * (float(x) + 0.5f - originX); }
    // The first x in [from, to) where `holds` does (or `to`), `holds` being false then true.
    template <class Holds>
    static int FirstWhere(int from, int to, Holds&& holds) {
        while (from < to) {
            const int mid = from + (to - from) / 2;
            if (holds(mid)) {
                to = mid;
            } else {
                from = mid + 1;
            }
        }
        return from;
    }
    float T(int y) const { return (uX * (float(y) + 0.5f - originY)) / det; }
    bool empty() const { return colFrom >= colTo || rowFrom >= rowTo; }
    static constexpr float kMinDet = 1e-6f;  // as Scan: a flatter quad draws nothing
};

// Marks inside[x - from] for the columns [from, to) of row centre py that some mask quad
// contains, exactly as Scan decides each pixel.
void MarkInsideMasks(const std::vector<Quad>& masks, float py, int from, int to,
                     std::vector<std::uint8_t>& inside) {
    inside.assign(std::size_t(std::max(0, to - from)), 0);
    auto centre = [](int x) { return float(x) + 0.5f; };
    // The column `at` falls in, held within [lo - 1, hi] before it becomes an int: a span may
    // end at infinity (a row the mask misses) or more columns away than an int holds (a mask
    // turned by a hair), and every column beyond the row answers as its end column does.
    auto columnOf = [](float at, int lo, int hi) {
        return int(std::floor(std::clamp(at, float(lo - 1), float(hi))));
    };
    // The first column in [lo, hi) whose centre is at least `at`, and the last at most `at`.
    auto firstAtLeast = [&](float at, int lo, int hi) {
        int x = std::clamp(columnOf(at, lo, hi), lo, hi);
        while (x > lo && centre(x - 1) >= at) --x;
        while (x < hi && centre(x) < at) ++x;
        return x;
    };
    auto lastAtMost = [&](float at, int lo, int hi) {
        int x = std::clamp(columnOf(at, lo, hi), lo - 1, hi - 1);
        while (x < hi - 1 && centre(x + 1) <= at) ++x;
        while (x >= lo && centre(x) > at) --x;
        return x;
    };
    for (const Quad& m : masks) {
        const RowSpan span(m, py);
        const bool bounded = !std::isnan(span.maybeFrom) && !std::isnan(span.maybeTo) &&
                             !std::isnan(span.sureFrom) && !std::isnan(span.sureTo);
        int maybeA = from, maybeB = to - 1, sureA = to, sureB = to - 1;
        if (!span.exactOnly && bounded) {
            maybeA = firstAtLeast(std::max(span.maybeFrom, float(from)), from, to);
            maybeB = lastAtMost(std::min(span.maybeTo, float(to)), from, to);
            sureA = std::max(maybeA, firstAtLeast(std::max(span.sureFrom, float(from)), from, to));
            sureB = std::min(maybeB, lastAtMost(std::min(span.sureTo, float(to)), from, to));
        }
        for (int x = maybeA; x <= maybeB; ++x) {
            std::uint8_t& flag = inside[std::size_t(x - from)];
            if (flag) continue;
            if (x >= sureA && x <= sureB) {
                flag = 1;
            } else if (m.Contains({centre(x), py})) {
                flag = 1;
            }
        }
    }
}

}  // namespace detail

using namespace detail;

MaskRow MaskRow::Of(const std::vector<Quad>& masks, float py, int from, int to) {
    // A column more on each side than the spans give, so rounding to whole columns never
    // narrows what may show nor widens what surely shows.
    constexpr int kSlack = 1;
    MaskRow row{to, from, from, from};
    auto column = [&](float at) {
        return std::clamp(at, float(from - kSlack), float(to + kSlack)) - 0.5f;
    };
    for (const Quad& m : masks) {
        const RowSpan span(m, py);
        const bool bounded = !std::isnan(span.maybeFrom) && !std::isnan(span.maybeTo) &&
                             !std::isnan(span.sureFrom) && !std::isnan(span.sureTo);
        if (span.exactOnly || !bounded) {
            row.maybeFrom = from;
            row.maybeTo = to;
            continue;
        }
        if (span.maybeFrom > span.maybeTo) continue;  // the quad misses the row
        row.maybeFrom = std::min(row.maybeFrom, int(std::floor(column(span.maybeFrom))) - kSlack);
        row.maybeTo = std::max(row.maybeTo, int(std::ceil(column(span.maybeTo))) + 1 + kSlack);
        // One quad's sure stretch is sure for the set: the widest one is kept.
        const int sureFrom = int(std::ceil(column(span.sureFrom))) + kSlack;
        const int sureTo = int(std::floor(column(span.sureTo))) + 1 - kSlack;
        if (sureTo - sureFrom > row.sureTo - row.sureFrom) {
            row.sureFrom = sureFrom;
            row.sureTo = sureTo;
        }
    }
    row.maybeFrom = std::max(row.maybeFrom, from);
    row.maybeTo = std::min(row.maybeTo, to);
    row.sureFrom = std::max(row.sureFrom, from);
    row.sureTo = std::min(row.sureTo, to);
    if (row.sureFrom >= row.sureTo) row.sureFrom = row.sureTo = from;
    return row;
}

bool Quad::Contains(engine::Vector2 p) const {
    const float det = Cross(u, v);
    if (det == 0) return false;
    const engine::Vector2 d = p - origin;
    const float s = Cross(d, v) / det;
    const float t = Cross(u, d) / det;
    return s >= 0 && s < 1 && t >= 0 && t < 1;
}
float Quad::width() const {
    return std::hypot(u.x, u.y);
}
float Quad::height() const {
    return std::hypot(v.x, v.y);
}

void Painter::Clear(Pixel opaque) {
    if (scissor_.empty()) return;
    const std::size_t width = std::size_t(target_.width);
    const std::size_t x0 = std::size_t(scissor_.x0), x1 = std::size_t(scissor_.x1);
    auto clearRows = [&](int from, int to) {
        Pixel* base = target_.rgba.data();
        if (x0 == 0 && x1 == width) {  // whole rows: one stretch of memory
            std::fill(base + std::size_t(from) * width, base + std::size_t(to) * width, opaque);
            return;
        }
        for (int y = from; y < to; ++y)
            std::fill(base + std::size_t(y) * width + x0, base + std::size_t(y) * width + x1,
                      opaque);
    };
    const int rows = scissor_.y1 - scissor_.y0;
    if (!workers_ || (long long)rows * (long long)(x1 - x0) < kParallelPixels) {
        clearRows(scissor_.y0, scissor_.y1);
        return;
    }
    workers_->RunBands(rows,
                       [&](int from, int to) { clearRows(scissor_.y0 + from, scissor_.y0 + to); });
}

PixelBox PixelBox::Around(const Quad& quad) {
    const engine::Vector2 corners[] = {quad.At(0, 0), quad.At(1, 0), quad.At(0, 1), quad.At(1, 1)};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // The rows and columns Scan looks at, held within kFar.
    auto at = [](float f) { return int(std::clamp(f, -float(kFar), float(kFar))); };
    return {at(std::floor(minX)), at(std::floor(minY)), at(std::ceil(maxX)) + 1,
            at(std::ceil(maxY)) + 1};
}

PixelBox PixelBox::Meet(const PixelBox& o) const {
    const PixelBox m{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1),
                     std::min(y1, o.y1)};
    return m.empty() ? PixelBox{} : m;
}

PixelBox PixelBox::Join(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

template <class Shade>
void Painter::Scan(const Quad& quad, const Clip& clip, Shade&& shade) {
    const float det = Cross(quad.u, quad.v);
    if (std::abs(det) < 1e-6f || target_.width <= 0 || target_.height <= 0) return;
    const engine::Vector2 corners[] = {quad.At(0, 0), quad.At(1, 0), quad.At(0, 1), quad.At(1, 1)};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    const int y0 = std::max(scissor_.y0, int(std::floor(minY)));
    const int y1 = std::min(scissor_.y1 - 1, int(std::ceil(maxY)));
    const int xLo = std::max(scissor_.x0, int(std::floor(minX)));
    const int xHi = std::min(scissor_.x1 - 1, int(std::ceil(maxX)));
    if (y0 > y1 || xLo > xHi) return;
    // Along a row s and t are linear in x.
    const float ds = quad.v.y / det, dt = -quad.u.y / det;
    auto scanRows = [&](int rowFrom, int rowTo) {
        std::vector<RowSpan> maskSpans;
        if (clip.insideAny) maskSpans.reserve(clip.insideAny->size());
        for (int y = rowFrom; y < rowTo; ++y) {
            if (clip.insideAny) {
                maskSpans.clear();
                for (const Quad& m : *clip.insideAny) maskSpans.emplace_back(m, float(y) + 0.5f);
            }
            const float py = float(y) + 0.5f - quad.origin.y;
            const float sRow = (-py * quad.v.x) / det;  // s and t at px = origin.x
            const float tRow = (quad.u.x * py) / det;
            // Narrow the row to where 0 <= s, t < 1.
            float from = float(xLo), to = float(xHi) + 1;
            auto narrow = [&](float at0, float slope) {
                // value(px) = at0 + slope * (px - origin.x), px the pixel centre
                if (std::abs(slope) < 1e-9f) {
                    if (at0 < 0 || at0 >= 1) to = from - 1;
                    return;
                }
                float a = quad.origin.x + (0 - at0) / slope, b = quad.origin.x + (1 - at0) / slope;
                if (a > b) std::swap(a, b);
                from = std::max(from, a - 1.0f);
                to = std::min(to, b + 1.0f);
            };
            narrow(sRow, ds);
            narrow(tRow, dt);
            const int xa = std::max(xLo, int(std::floor(from)));
            const int xb = std::min(xHi, int(std::ceil(to)));
            Pixel* row = target_.rgba.data() + std::size_t(y) * std::size_t(target_.width);
            for (int x = xa; x <= xb; ++x) {
                const float px = float(x) + 0.5f;
                const float s = sRow + ds * (px - quad.origin.x);
                const float t = tRow + dt * (px - quad.origin.x);
                if (s < 0 || s >= clip.maxS || s >= 1 || t < 0 || t >= 1) continue;
                if (clip.radialAmount < 1 &&
                    !RadialShows(quad, clip.radialAmount, px, float(y) + 0.5f))
                    continue;
                if (clip.insideAny) {
                    bool inside = false;
                    for (std::size_t k = 0; k < maskSpans.size() && !inside; ++k) {
                        const RowSpan& span = maskSpans[k];
                        if (!span.exactOnly && (px < span.maybeFrom || px > span.maybeTo)) continue;
                        inside = (!span.exactOnly && px >= span.sureFrom && px <= span.sureTo) ||
                                 (*clip.insideAny)[k].Contains({px, float(y) + 0.5f});
                    }
                    if (!inside) continue;
                }
                row[x] = Over(shade(s, t), row[x]);
            }
        }
    };
    // Rows are independent: a large picture is drawn in bands at once, the same pixels.
    const long long area = (long long)(y1 - y0 + 1) * (long long)(xHi - xLo + 1);
    if (workers_ && area >= kParallelPixels) {
        workers_->RunBands(y1 - y0 + 1, [&](int from, int to) { scanRows(y0 + from, y0 + to); });
    } else {
        scanRows(y0, y1 + 1);
    }
}

template <class Run>
void Painter::ScanAligned(const AlignedGrid& grid, const Clip& clip, Run&& run) {
    if (grid.empty()) return;
    auto scanRows = [&](int rowFrom, int rowTo) {
        std::vector<std::uint8_t> inside;
        for (int y = rowFrom; y < rowTo; ++y) {
            Pixel* row = target_.rgba.data() + std::size_t(y) * std::size_t(target_.width);
            if (!clip.insideAny) {
                run(row, y, grid.colFrom, grid.colTo);
                continue;
            }
            MarkInsideMasks(*clip.insideAny, float(y) + 0.5f, grid.colFrom, grid.colTo, inside);
            // Each stretch of marked columns, found a word of marks at a time.
            const std::uint8_t* marks = inside.data();
            const int count = grid.colTo - grid.colFrom;
            for (int i = 0; i < count;) {
                std::uint64_t word;
                while (i + int(sizeof word) <= count &&
                       (std::memcpy(&word, marks + i, sizeof word), word == 0))
                    i += int(sizeof word);
                while (i < count && !marks[i]) ++i;
                if (i >= count) break;
                const int start = i;
                const void* unmarked = std::memchr(marks + i, 0, std::size_t(count - i));
                i = unmarked ? int(static_cast<const std::uint8_t*>(unmarked) - marks) : count;
                run(row, y, grid.colFrom + start, grid.colFrom + i);
            }
        }
    };
    const long long area =
        (long long)(grid.rowTo - grid.rowFrom) * (long long)(grid.colTo - grid.colFrom);
    if (workers_ && area >= kParallelPixels) {
        workers_->RunBands(grid.rowTo - grid.rowFrom, [&](int from, int to) {
            scanRows(grid.rowFrom + from, grid.rowFrom + to);
        });
    } else {
        scanRows(grid.rowFrom, grid.rowTo);
    }
}

void Painter::FillQuad(const Quad& quad, ui::Color color, const Clip& clip) {
    const Pixel p = Tint(color).Apply(PackPixel(255, 255, 255, 255));
    if (AlignedGrid::Fits(quad) && clip.radialAmount >= 1) {
        const AlignedGrid grid(quad, clip, scissor_);
        ScanAligned(grid, clip,
                    [p](Pixel* row, int, int from, int to) { OverRun(row + from, p, to - from); });
        return;
    }
    Scan(quad, clip, [p](float, float) { return p; });
}

void Painter::DrawImage(const Image& picture, const Quad& quad, ui::Color tint, const Clip& clip) {
    if (picture.width <= 0 || picture.height <= 0) return;
    const Tint t(tint);
    const bool plain = t.identity();
    const bool aligned = std::abs(quad.u.y) < kAxisSlack && std::abs(quad.v.x) < kAxisSlack &&
                         quad.u.x > 0 && quad.v.y > 0;
    const bool oneToOne = aligned && std::abs(quad.u.x - float(picture.width)) < kOneToOneSlack &&
                          std::abs(quad.v.y - float(picture.height)) < kOneToOneSlack;
    const float w = float(picture.width), h = float(picture.height);
    if (AlignedGrid::Fits(quad) && clip.radialAmount >= 1) {
        DrawAligned(picture, AlignedGrid(quad, clip, scissor_), t, oneToOne, clip);
        return;
    }
    if (oneToOne) {
        Scan(quad, clip, [&](float s, float tt) {
            const int x = std::min(int(s * w), picture.width - 1);
            const int y = std::min(int(tt * h), picture.height - 1);
            const Pixel p = picture.At(x, y);
            return plain ? p : t.Apply(p);
        });
    } else {
        Scan(quad, clip, [&](float s, float tt) {
            const Pixel p = Bilinear(picture, s * w - 0.5f, tt * h - 0.5f);
            return plain ? p : t.Apply(p);
        });
    }
}

}  // namespace teavora::desktop

namespace teavora::desktop {

void Painter::DrawAligned(const Image& picture, const AlignedGrid& grid, const Tint& tint,
                          bool oneToOne, const Clip& clip) {
    if (grid.empty()) return;
    const float w = float(picture.width), h = float(picture.height);
    const bool plain = tint.identity();
    if (oneToOne) {
        // Nearest sampling: the picture column of each target column, the same for every row;
        // one to one they follow each other, and a row is a run of the picture's row.
        std::vector<int> columns;
        columns.reserve(std::size_t(grid.colTo - grid.colFrom));
        bool consecutive = true;
        for (int x = grid.colFrom; x < grid.colTo; ++x) {
            columns.push_back(std::min(int(grid.S(x) * w), picture.width - 1));
            if (columns.size() > 1 && columns.back() != columns[columns.size() - 2] + 1)
                consecutive = false;
        }
        ScanAligned(grid, clip, [&](Pixel* row, int y, int from, int to) {
            const int sy = std::min(int(grid.T(y) * h), picture.height - 1);
            const Pixel* source =
                picture.rgba.data() + std::size_t(sy) * std::size_t(picture.width);
            const int* column = columns.data() + (from - grid.colFrom);
            if (consecutive) {
                OverRun(row + from, source + column[0], to - from, tint);
                return;
            }
            for (int x = from; x < to; ++x, ++column) {
                const Pixel p = source[*column];
                row[x] = Over(plain ? p : tint.Apply(p), row[x]);
            }
        });
        return;
    }
    // Bilinear: the horizontal taps of each column worked out once for every row.
    std::vector<Tap> columns;
    columns.reserve(std::size_t(grid.colTo - grid.colFrom));
    for (int x = grid.colFrom; x < grid.colTo; ++x)
        columns.emplace_back(grid.S(x) * w - 0.5f, picture.width);
    ScanAligned(grid, clip, [&](Pixel* row, int y, int from, int to) {
        const Tap sy(grid.T(y) * h - 0.5f, picture.height);
        const Tap* column = columns.data() + (from - grid.colFrom);
        for (int x = from; x < to; ++x, ++column) {
            const Pixel p = Bilinear(picture, *column, sy);
            row[x] = Over(plain ? p : tint.Apply(p), row[x]);
        }
    });
}

}  // namespace teavora::desktop
