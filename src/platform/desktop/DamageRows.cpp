/*
 * Collects damage as one column stretch per row and hands it back as boxes, either one for all
 * rows or one per band. Until a reset gives the frame a size, everything added is clipped away.
 */
#include "platform/desktop/DamageRows.h"

#include <algorithm>

namespace teavora::desktop {

void DamageRows::Reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // An inverted stretch marks an empty row, and lets the first min and max take over the added
    // columns unchanged.
    from_.assign(std::size_t(height_), width_);
    to_.assign(std::size_t(height_), 0);
}

void DamageRows::Add(const PixelBox& box) {
    const PixelBox b = box.Meet({0, 0, width_, height_});
    for (int y = b.y0; y < b.y1; ++y) AddRow(y, b.x0, b.x1);
}

void DamageRows::AddRow(int y, int x0, int x1) {
    if (y < 0 || y >= height_) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    // An empty stretch must not reach the min and max, which would widen the row.
    if (x0 >= x1) return;
    // [10, 20) and then [50, 60) leave [10, 60).
    from_[std::size_t(y)] = std::min(from_[std::size_t(y)], x0);
    to_[std::size_t(y)] = std::max(to_[std::size_t(y)], x1);
}

PixelBox DamageRows::Hull() const {
    PixelBox hull;
    for (int y = 0; y < height_; ++y) {
        if (from_[std::size_t(y)] < to_[std::size_t(y)])
            hull = hull.Join({from_[std::size_t(y)], y, to_[std::size_t(y)], y + 1});
    }
    return hull;
}

std::vector<PixelBox> DamageRows::Bands(int rows) const {
    // With a step of 0 the loop below would never advance.
    rows = std::max(rows, 1);
    std::vector<PixelBox> bands;
    for (int top = 0; top < height_; top += rows) {
        PixelBox band;
        for (int y = top; y < std::min(top + rows, height_); ++y) {
            if (from_[std::size_t(y)] < to_[std::size_t(y)])
                band = band.Join({from_[std::size_t(y)], y, to_[std::size_t(y)], y + 1});
        }
        if (!band.empty()) bands.push_back(band);
    }
    return bands;
}

}  // namespace teavora::desktop
