#include "platform/desktop/Painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace teavora::desktop {

namespace {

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

Pixel Bilinear(const Image& img, float fx, float fy) {
    fx = std::clamp(fx, 0.0f, float(img.width - 1));
    fy = std::clamp(fy, 0.0f, float(img.height - 1));
    const int x0 = int(fx), y0 = int(fy);
    const int x1 = std::min(x0 + 1, img.width - 1), y1 = std::min(y0 + 1, img.height - 1);
    const std::uint32_t wx = std::uint32_t((fx - float(x0)) * kFixedOne);
    const std::uint32_t wy = std::uint32_t((fy - float(y0)) * kFixedOne);
    const Pixel p00 = img.At(x0, y0), p10 = img.At(x1, y0);
    const Pixel p01 = img.At(x0, y1), p11 = img.At(x1, y1);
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

}  // namespace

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
    const std::size_t width = std::size_t(std::max(0, target_.width));
    if (!workers_ || target_.rgba.size() < std::size_t(kParallelPixels) || width == 0) {
        std::fill(target_.rgba.begin(), target_.rgba.end(), opaque);
        return;
    }
    workers_->Run(target_.height, [&](int from, int to) {
        std::fill(target_.rgba.begin() + std::ptrdiff_t(std::size_t(from) * width),
                  target_.rgba.begin() + std::ptrdiff_t(std::size_t(to) * width), opaque);
    });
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
    const int y0 = std::max(0, int(std::floor(minY)));
    const int y1 = std::min(target_.height - 1, int(std::ceil(maxY)));
    const int xLo = std::max(0, int(std::floor(minX)));
    const int xHi = std::min(target_.width - 1, int(std::ceil(maxX)));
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
        workers_->Run(y1 - y0 + 1, [&](int from, int to) { scanRows(y0 + from, y0 + to); });
    } else {
        scanRows(y0, y1 + 1);
    }
}

void Painter::FillQuad(const Quad& quad, ui::Color color, const Clip& clip) {
    const Pixel p = Tint(color).Apply(PackPixel(255, 255, 255, 255));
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
