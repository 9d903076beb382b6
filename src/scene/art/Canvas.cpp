#include "scene/art/Canvas.h"

#include <algorithm>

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
      px_(static_cast<std::size_t>(width_) * (rowTo_ - rowFrom_) * 4, 0.0f) {}

Canvas Canvas::Layer(int width, int height, int atY) const {
    return Canvas(width, height, rowFrom_ - atY, rowTo_ - atY);
}

void Canvas::Composite(const Canvas& source, int x, int y, bool mirrored) {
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
    for (std::size_t i = 0; i < count; ++i) {
        const float* p = &px_[i * 4];
        // Premultiplied colour never exceeds its alpha, even after rounding.
        const std::uint8_t a = ToByte(p[3]);
        image.rgba[first + i] = ui::PackPixel(std::min(ToByte(p[0]), a), std::min(ToByte(p[1]), a),
                                              std::min(ToByte(p[2]), a), a);
    }
}

}  // namespace teavora::art
