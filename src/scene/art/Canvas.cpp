#include "scene/art/Canvas.h"

#include <algorithm>

namespace teavora::art {

namespace {
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      px_(static_cast<std::size_t>(width_) * height_ * 4, 0.0f) {}

void Canvas::Composite(const Canvas& source, int x, int y, bool mirrored) {
    for (int sy = 0; sy < source.height_; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        for (int sx = 0; sx < source.width_; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= width_) continue;
            const int from = mirrored ? source.width_ - 1 - sx : sx;
            const float* s = &source.px_[(static_cast<std::size_t>(sy) * source.width_ + from) * 4];
            float* d = &px_[(static_cast<std::size_t>(ty) * width_ + tx) * 4];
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
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
        const float* p = &px_[i * 4];
        // Premultiplied colour never exceeds its alpha, even after rounding.
        const std::uint8_t a = ToByte(p[3]);
        image.rgba[i] = ui::PackPixel(std::min(ToByte(p[0]), a), std::min(ToByte(p[1]), a),
                                      std::min(ToByte(p[2]), a), a);
    }
    return image;
}

}  // namespace teavora::art
