#include "platform/desktop/TextFit.h"

#include <algorithm>
#include <cmath>

namespace teavora::desktop {

int TextFit::RequestedSize(float pixelSize) {
    return std::max(kMinPixelSize, int(std::lround(pixelSize)));
}

TextFit::Lines TextFit::Wrap(std::string_view utf8, int pixelSize, int boxWidth,
                             const Measure& measure) {
    Lines out;
    out.pixelSize = pixelSize;
    out.lineHeight = measure.lineHeight(pixelSize);
    auto finish = [&](std::string line) {
        out.width = std::max(out.width, line.empty() ? 0 : measure.width(line, pixelSize));
        out.lines.push_back(std::move(line));
    };
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        const std::string_view paragraph = utf8.substr(start, end - start);
        std::string line;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string_view word = paragraph.substr(at, space - at);
            std::string candidate =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (!line.empty() && measure.width(candidate, pixelSize) > boxWidth) {
                finish(std::move(line));
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
            at = space + 1;
        }
        finish(std::move(line));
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
        if (lines.Fits(boxWidth, boxHeight) || size <= kMinPixelSize) break;
        size = std::max(kMinPixelSize, int(float(size) * kShrinkStep));
        lines = Wrap(utf8, size, boxWidth, measure);
    }
    return lines;
}

}  // namespace teavora::desktop
