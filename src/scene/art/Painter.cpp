#include "scene/art/Painter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace teavora::art {

namespace {
constexpr float kGlossTop = 0.08f;    // of the shape's height: where the sheen starts
constexpr float kGlossBottom = 0.5f;  // ... and where it has faded out
constexpr float kGlossInset = 0.06f;  // of the shape's smaller side: kept off the edge
// How a fill's colour varies: one per row, one per column, or one per pixel.
enum class ColourMode { kRow, kColumn, kEach };
}  // namespace

void Painter::Fill(const Shape& shape, const Paint& paint, float softness) {
    const float reach = std::max(softness, 0.5f) + 1;
    const Box b = shape.Bounds();
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0 - reach)));
    const int y0 = std::max(canvas_.RowFrom(), static_cast<int>(std::floor(b.y0 - reach)));
    const int x1 = std::min(canvas_.Width(), static_cast<int>(std::ceil(b.x1 + reach)));
    const int y1 = std::min(canvas_.RowTo(), static_cast<int>(std::ceil(b.y1 + reach)));
    if (x0 >= x1 || y0 >= y1) return;
    canvas_.Prepare(x0, x1, y0, y1);
    const bool rowColour = paint.IsSameAlongRows();
    // A left-to-right gradient is looked up once per column, not once per pixel.
    const bool columnColour = !rowColour && paint.IsSameAlongColumns() && y0 < y1;
    if (columnColour) {
        columns_.resize(static_cast<std::size_t>(std::max(0, x1 - x0)));
        columnsOver_.clear();
        for (int x = x0; x < x1; ++x) {
            columns_[x - x0] = paint.At(x + 0.5f, y0 + 0.5f);
            columnsOver_.emplace_back(columns_[x - x0]);
        }
    }
    // The rows, written once for each way of colouring and of edging the pixels, so that the
    // loop over a row decides neither per pixel.
    auto fillRows = [&](auto colouring, auto softEdge) {
        constexpr ColourMode kMode = decltype(colouring)::value;
        constexpr bool kSoft = decltype(softEdge)::value;
        // Four pixels' coverage from their distances: a one-pixel edge, or a smooth step over
        // the softness.
        auto lanesCoverageOf = [&](Lanes d) {
            if constexpr (!kSoft) {
                return Clamp(0.5f - d, Splat(0), Splat(1));
            } else {
                const Lanes t = Clamp(0.5f - d / (2 * softness), Splat(0), Splat(1));
                return t * t * (3 - 2 * t);
            }
        };
        const Lanes laneOffsets{0.5f, 1.5f, 2.5f, 3.5f};
        // With an exact distance, the other lanes of a batch lengthen a skip or a run that
        // reaches them: each tells the pixels within its own distance (an ellipse's
        // approximation keeps to the first lane's, as it always did).
        const bool lanesReach = shape.IsDistanceExact();
        for (int y = y0; y < y1; ++y) {
            const float cy = y + 0.5f;
            const ArtColor row = kMode == ColourMode::kRow ? paint.At(0, cy) : ArtColor{};
            auto colourAt = [&](int x) {
                if constexpr (kMode == ColourMode::kRow) return row;
                if constexpr (kMode == ColourMode::kColumn) return columns_[x - x0];
                return paint.At(x + 0.5f, cy);
            };
            // Distances are worked out four pixels at a time (the lanes give each pixel's exact
            // distance), even where a skip leaves three unused: four cost less than two alone.
            int batchAt = x0 - kLanes;
            Lanes batch{}, batchCoverage{};
            for (int x = x0; x < x1; ++x) {
                float d;
                if (x - batchAt < kLanes) {
                    d = batch[x - batchAt];
                } else {
                    batchAt = x;
                    batch = shape.Distance(Splat(static_cast<float>(x)) + laneOffsets, Splat(cy));
                    batchCoverage = lanesCoverageOf(batch);
                    d = batch[0];
                }
                // A distance is never more than the true one, so the pixels within it along the
                // row are all outside (skipped) or all inside (full coverage, no distance needed).
                if (d > reach) {
                    int last = x + static_cast<int>(d - reach);  // the last pixel skipped
                    for (int k = x - batchAt + 1;
                         lanesReach && k < kLanes && batchAt + k <= last + 1; ++k) {
                        if (batch[k] > reach)
                            last = std::max(last, batchAt + k + static_cast<int>(batch[k] - reach));
                    }
                    x = last;
                    continue;
                }
                if (d < -reach) {
                    int run = std::min(x1, x + 1 + static_cast<int>(-d - reach));
                    for (int k = x - batchAt + 1; lanesReach && k < kLanes && batchAt + k <= run;
                         ++k) {
                        if (batch[k] < -reach) {
                            run = std::max(run,
                                           std::min(x1, batchAt + k + 1 +
                                                            static_cast<int>(-batch[k] - reach)));
                        }
                    }
                    if constexpr (kMode == ColourMode::kRow) {
                        canvas_.BlendRun(x, run, y, row);
                    } else if constexpr (kMode == ColourMode::kColumn) {
                        canvas_.BlendRun(x, run, y, &columnsOver_[x - x0]);
                    } else {
                        for (int at = x; at < run; ++at) canvas_.Blend(at, y, colourAt(at), 1);
                    }
                    x = run - 1;
                    continue;
                }
                const float coverage = batchCoverage[x - batchAt];
                if (coverage > 0) canvas_.Blend(x, y, colourAt(x), coverage);
            }
        }
    };
    auto withEdge = [&](auto colouring) {
        if (softness <= 0) {
            fillRows(colouring, std::false_type{});
        } else {
            fillRows(colouring, std::true_type{});
        }
    };
    if (rowColour) {
        withEdge(std::integral_constant<ColourMode, ColourMode::kRow>{});
    } else if (columnColour) {
        withEdge(std::integral_constant<ColourMode, ColourMode::kColumn>{});
    } else {
        withEdge(std::integral_constant<ColourMode, ColourMode::kEach>{});
    }
}

void Painter::Gloss(const Shape& shape, float strength) {
    const Box b = shape.Bounds();
    const float h = b.y1 - b.y0;
    const float inset = std::min(b.x1 - b.x0, h) * kGlossInset;
    const ArtColor white{1, 1, 1, strength};
    Fill(shape.Grown(-inset), Paint::Linear({0, b.y0 + h * kGlossTop}, {0, b.y0 + h * kGlossBottom},
                                            white, white.Alpha(0)));
}

void Painter::FillAll(const Paint& paint) {
    if (paint.IsSameAlongRows()) {
        canvas_.BlendRows([&](int y) { return paint.At(0, y + 0.5f); });
        return;
    }
    canvas_.Prepare(0, canvas_.Width(), canvas_.RowFrom(), canvas_.RowTo());
    for (int y = canvas_.RowFrom(); y < canvas_.RowTo(); ++y) {
        const float cy = y + 0.5f;
        for (int x = 0; x < canvas_.Width(); ++x) canvas_.Blend(x, y, paint.At(x + 0.5f, cy), 1);
    }
}

}  // namespace teavora::art
