#pragma once
#include <vector>

#include "platform/desktop/Painter.h"

namespace teavora::desktop {

// The pixels of a frame that must be drawn again: per row one stretch of columns (what is added
// to a row joins the stretch it has into the smallest one holding both). A turning mask changes
// a slanted band of rows, which a single box would cover whole.
class DamageRows {
  public:
    // Nothing damaged on a frame of this size.
    void Reset(int width, int height);
    void Add(const PixelBox& box);
    // Columns [x0, x1) of row y (clipped to the frame).
    void AddRow(int y, int x0, int x1);
    // The smallest box holding every damaged pixel (empty when none).
    PixelBox Hull() const;
    // The damage cut into bands of `rows` rows (from row 0), each band's stretches joined into
    // one box: boxes that never overlap, top to bottom, empty bands left out.
    std::vector<PixelBox> Bands(int rows) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<int> from_, to_;  // per row; from_ >= to_: nothing
};

}  // namespace teavora::desktop
