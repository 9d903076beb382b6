// The part of TextPainter both builds share (the window's SDL_ttf painter and the page's canvas
// painter): which script a label is written in, so both pick the same font for it, and the
// cache of the pictures drawn.
#include <cstdint>

#include "platform/desktop/TextFit.h"
#include "platform/desktop/TextPainter.h"

namespace teavora::desktop {

TextPainter::TextPainter(engine::Logger* log) : TextPainter(log, FontFiles{}) {}

const Image* TextPainter::Render(std::string_view utf8, float pixelSize, bool bold, Align align,
                                 int boxWidth, int boxHeight) {
    if (!ready_ || utf8.empty() || boxWidth <= 0 || boxHeight <= 0) return nullptr;
    // The key holds the rounded size, so a label asked for at 19.6 and at 20.4 pixels shares one
    // picture, fitted from size 20.
    LabelCache::Key key{
        std::string(utf8), TextFit::RequestedSize(pixelSize), bold, int(align), boxWidth,
        boxHeight};
    if (const Image* cached = cache_.Find(key)) return cached;
    std::optional<Image> image = Paint(utf8, key.pixelSize, bold, align, boxWidth, boxHeight);
    // A failed paint is not stored, so the next call for the same label tries again.
    if (!image) return nullptr;
    return cache_.Store(std::move(key), std::move(*image));
}

void TextPainter::Trim() {
    cache_.Trim();
}

// The lead byte tells how many continuation bytes follow, and each adds six bits. E0 A4 85 has
// two: E0 leaves 0, A4 makes it 0x24, 85 makes it 0x905, a Devanagari letter.
char32_t TextPainter::NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = std::uint8_t(s[i++]);
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
    if (b0 >= 0x80 && extra == 0) return U'\uFFFD';
    char32_t cp = extra == 0 ? b0 : (b0 & (0x3F >> extra));
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is left unread, so the next call starts on it and a
        // valid character there is not lost.
        if (i >= s.size() || (std::uint8_t(s[i]) & 0xC0) != 0x80) return U'\uFFFD';
        cp = (cp << 6) | (std::uint8_t(s[i++]) & 0x3F);
    }
    return cp;
}

TextPainter::Script TextPainter::ScriptOf(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        if (c >= 0x0900 && c <= 0x097F) return Script::Devanagari;
        if (c >= 0x0980 && c <= 0x09FF) return Script::Bengali;
        if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
            (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
            return Script::Arabic;
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
            (c >= 0x3130 && c <= 0x318F))
            return Script::Hangul;
    }
    // ASCII, U+FFFD and scripts without a range above pass through the loop and end here.
    return Script::Latin;
}

}  // namespace teavora::desktop
