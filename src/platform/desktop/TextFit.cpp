#include "platform/desktop/TextFit.h"

#include <algorithm>
#include <cmath>

namespace teavora::desktop {

int TextFit::RequestedSize(float pixelSize) {
    return std::max(kMinPixelSize, int(std::lround(pixelSize)));
}

namespace {

// One paragraph broken greedily: each line takes words while it stays within `width`.
std::vector<std::string> Greedy(std::string_view paragraph, int pixelSize, int width,
                                const TextFit::Measure& measure) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
        const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
        const std::string_view word = paragraph.substr(at, space - at);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && measure.width(candidate, pixelSize) > width) {
            lines.push_back(std::move(line));
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
        at = space + 1;
    }
    lines.push_back(std::move(line));
    return lines;
}

// The paragraph on as few lines as greedy breaking at `boxWidth` gives, but as even as they
// can be: broken at the narrowest width that still needs no more lines (the greedy count only
// grows as the width shrinks), so no word is left alone on a last line the others could share.
std::vector<std::string> Balanced(std::string_view paragraph, int pixelSize, int boxWidth,
                                  const TextFit::Measure& measure) {
    std::vector<std::string> lines = Greedy(paragraph, pixelSize, boxWidth, measure);
    if (lines.size() < 2) return lines;
    int narrow = 0, wide = boxWidth;  // too narrow for that count / narrow enough for it
    while (wide - narrow > 1) {
        const int mid = narrow + (wide - narrow) / 2;
        if (Greedy(paragraph, pixelSize, mid, measure).size() <= lines.size()) {
            wide = mid;
        } else {
            narrow = mid;
        }
    }
    return Greedy(paragraph, pixelSize, wide, measure);
}

// One line taller than the box whose glyphs lie within it, the line centred on the box: the
// picture becomes the box's height, cut from the line's middle as centring would place it.
bool FitsByInk(TextFit::Lines& lines, int boxHeight, const TextFit::Measure& measure) {
    if (!measure.ink || boxHeight <= 0 || lines.height <= boxHeight) return false;
    if (lines.lines.size() != 1 || lines.lines[0].empty()) return false;
    const int cut = (lines.height - boxHeight) / 2;
    const TextFit::Ink ink = measure.ink(lines.lines[0], lines.pixelSize);
    if (ink.bottom > ink.top && (ink.top < cut || ink.bottom > cut + boxHeight)) return false;
    lines.top = cut;
    lines.height = boxHeight;
    return true;
}

}  // namespace

TextFit::Lines TextFit::Wrap(std::string_view utf8, int pixelSize, int boxWidth,
                             const Measure& measure) {
    Lines out;
    out.pixelSize = pixelSize;
    out.lineHeight = measure.lineHeight(pixelSize);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        for (std::string& line :
             Balanced(utf8.substr(start, end - start), pixelSize, boxWidth, measure)) {
            out.width = std::max(out.width, line.empty() ? 0 : measure.width(line, pixelSize));
            out.lines.push_back(std::move(line));
        }
        if (end >= utf8.size()) break;
        start = end + 1;
    }
    out.height = out.lineHeight * int(out.lines.size());
    return out;
}

TextFit::Lines TextFit::Fit(std::string_view utf8, float pixelSize, int boxWidth, int boxHeight,
                            const Measure& measure) {
    int size = RequestedSize(pixelSize);
    Lines lines = Wrap(utf8, size, boxWidth, measure);
    for (int attempt = 0; attempt < kMaxFitAttempts; ++attempt) {
        if (lines.width <= boxWidth && FitsByInk(lines, boxHeight, measure)) break;
        if (lines.Fits(boxWidth, boxHeight) || size <= kMinPixelSize) break;
        size = std::max(kMinPixelSize, int(float(size) * kShrinkStep));
        lines = Wrap(utf8, size, boxWidth, measure);
    }
    return lines;
}

}  // namespace teavora::desktop
