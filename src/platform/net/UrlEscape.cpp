/*
 * Escapes text byte by byte through one table of unreserved characters. The mail variant reuses
 * the query escaper on the pieces between "@" signs, then adjusts how spaces are written.
 */
#include "platform/net/UrlEscape.h"

namespace teavora::platform {

namespace {
constexpr const char* kHexDigits = "0123456789ABCDEF";
constexpr unsigned kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0xF;

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}
}  // namespace

std::string EscapeURL(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, a byte above 0x7F would be negative and the shift below would
        // index outside the digit table.
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // For 0xC3 the high half is 12, "C", and the low half 3, giving "%C3".
            out += kHexDigits[c >> kNibbleBits];
            out += kHexDigits[c & kNibbleMask];
        }
    }
    return out;
}

std::string EscapeMailAddress(std::string_view address) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = address.find('@', start);
        std::string part = EscapeURL(address.substr(
            start, at == std::string_view::npos ? std::string_view::npos : at - start));
        // A plus sign in the address is already "%2B" here, so each "+" found stands for a space.
        for (std::size_t i = part.find('+'); i != std::string::npos; i = part.find('+', i)) {
            part.replace(i, 1, "%20");
        }
        out += part;
        if (at == std::string_view::npos) return out;
        out += '@';
        start = at + 1;
    }
}

}  // namespace teavora::platform
