/*
 * Reverses each number in a UTF-8 line so that right-to-left shaping turns it back to reading
 * order. The line is cut into whole characters first, then each run of digits and inner separators
 * is written out backwards and the rest is copied unchanged.
 */
#include "platform/desktop/RtlNumbers.h"

#include <vector>

namespace teavora::desktop {

namespace {

// The byte length of the UTF-8 sequence starting with this byte (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool IsDigit(std::string_view c) {
    if (c.size() == 1) return c[0] >= '0' && c[0] <= '9';
    if (c.size() != 2) return false;
    // U+0660-U+0669 (Arabic-Indic) and U+06F0-U+06F9 (Extended Arabic-Indic) in UTF-8.
    const auto a = static_cast<unsigned char>(c[0]), b = static_cast<unsigned char>(c[1]);
    return (a == 0xD9 && b >= 0xA0 && b <= 0xA9) || (a == 0xDB && b >= 0xB0 && b <= 0xB9);
}

bool IsSeparator(std::string_view c) {
    return c == "." || c == "," || c == ":" || c == "/";
}

}  // namespace

std::string RtlNumbers::PrepareForShaping(std::string_view utf8Line) {
    std::vector<std::string_view> chars;
    for (std::size_t i = 0; i < utf8Line.size();) {
        // A sequence cut short by the end of the line is taken as far as it goes.
        const std::size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(utf8Line[i])), utf8Line.size() - i);
        chars.push_back(utf8Line.substr(i, n));
        i += n;
    }
    std::string out;
    out.reserve(utf8Line.size());
    for (std::size_t i = 0; i < chars.size();) {
        if (!IsDigit(chars[i])) {
            out += chars[i++];
            continue;
        }
        std::size_t end = i + 1;
        // A separator joins only when a digit follows: "12.5," becomes "5.21,", its last comma
        // left in place.
        while (end < chars.size() &&
               (IsDigit(chars[end]) ||
                (IsSeparator(chars[end]) && end + 1 < chars.size() && IsDigit(chars[end + 1]))))
            ++end;
        // Whole characters are reversed, not bytes, so two-byte digits stay valid.
        for (std::size_t k = end; k > i; --k) out += chars[k - 1];
        i = end;
    }
    return out;
}

}  // namespace teavora::desktop
