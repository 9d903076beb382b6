#include "platform/desktop/TextPainter.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "platform/desktop/RtlNumbers.h"
#include "platform/desktop/TextFit.h"
#include "platform/engine/Logger.h"

namespace teavora::desktop {

namespace {

struct ScriptFonts {
    const char* regular;
    const char* bold;
    const char* harfBuzzScript;  // ISO 15924
    bool hangulDir;
};
// Indexed by TextPainter::Script.
constexpr ScriptFonts kFonts[] = {
    {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "Latn", false},
    {"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf", "Deva", false},
    {"NotoSansBengali-Regular.ttf", "NotoSansBengali-Bold.ttf", "Beng", false},
    {"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", "Arab", false},
    {"NanumGothic.ttf", "NanumGothicBold.ttf", "Hang", true},
};

}  // namespace

struct TextPainter::Font {
    // The font file, read whole: SDL_ttf reads a font from a file with a seek and a read for
    // each piece it needs (some two thousand calls into the system for the first labels),
    // from memory without any. It outlives the font (members go after the body).
    std::vector<char> file;
    TTF_Font* font = nullptr;
    int size = 0;
    ~Font() {
        if (font) TTF_CloseFont(font);
    }
    // False when the file cannot be read or is not a font.
    bool Open(const std::filesystem::path& path, int pointSize) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const std::streamoff length = in ? std::streamoff(in.tellg()) : -1;
        if (length <= 0) return false;
        file.resize(std::size_t(length));
        in.seekg(0);
        if (!in.read(file.data(), length)) return false;
        SDL_RWops* source = SDL_RWFromConstMem(file.data(), int(file.size()));
        constexpr int kFontClosesSource = 1;
        font = source ? TTF_OpenFontRW(source, kFontClosesSource, pointSize) : nullptr;
        size = pointSize;
        return font != nullptr;
    }
};

TextPainter::TextPainter(engine::Logger* log, FontFiles files)
    : log_(log), files_(std::move(files)) {
    if (TTF_Init() != 0) {
        if (log_) log_->Error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    ready_ = FontFor(Script::Latin, false) != nullptr;
}

TextPainter::~TextPainter() {
    cache_.Clear();
    const bool started = ready_ || !fonts_.empty();
    fonts_.clear();
    if (started || TTF_WasInit()) TTF_Quit();
}

std::u32string TextPainter::MissingGlyphs(std::string_view utf8, bool bold) {
    Font* font = FontFor(ScriptOf(utf8), bold);
    std::u32string missing;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        // Spaces, line breaks and the joiners that steer shaping draw nothing of their own.
        constexpr char32_t kZeroWidthNonJoiner = 0x200C, kZeroWidthJoiner = 0x200D;
        if (c == U' ' || c == U'\n' || c == kZeroWidthNonJoiner || c == kZeroWidthJoiner) continue;
        if (!font || !TTF_GlyphIsProvided32(font->font, static_cast<Uint32>(c)))
            missing.push_back(c);
    }
    return missing;
}

TextPainter::Font* TextPainter::FontFor(Script script, bool bold) {
    auto key = std::make_pair(int(script), bold);
    // A missing font falls back to the Latin one of the same weight, then to regular Latin.
    auto fallback = [&]() -> Font* {
        if (script != Script::Latin) return FontFor(Script::Latin, bold);
        return bold ? FontFor(Script::Latin, false) : nullptr;
    };
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second ? found->second.get() : fallback();
    const ScriptFonts& f = kFonts[int(script)];
    const auto path =
        (f.hangulDir ? files_.hangulDir : files_.notoDir) / (bold ? f.bold : f.regular);
    auto font = std::make_unique<Font>();
    constexpr int kOpenSize = 32;
    if (!font->Open(path, kOpenSize)) {
        if (log_) log_->Warning("text: font missing: " + path.string());
        fonts_[key] = nullptr;
        return fallback();
    }
    TTF_SetFontScriptName(font->font, f.harfBuzzScript);
    TTF_SetFontDirection(font->font,
                         script == Script::Arabic ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontHinting(font->font, TTF_HINTING_LIGHT);
    Font* raw = font.get();
    fonts_[key] = std::move(font);
    return raw;
}

namespace {

// A line as the font is given it: right-to-left lines with their numbers prepared.
std::string Shaped(std::string_view line, bool rightToLeft) {
    return rightToLeft ? RtlNumbers::PrepareForShaping(line) : std::string(line);
}

// A line drawn white on transparent, as ARGB (the caller frees it), or null.
SDL_Surface* DrawLine(TTF_Font* font, std::string_view line, bool rightToLeft) {
    const std::string text = Shaped(line, rightToLeft);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb =
        surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    return argb;
}

std::uint8_t Alpha(const SDL_Surface* argb, int x, int y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch);
    return std::uint8_t(row[x] >> 24);
}

}  // namespace

std::optional<TextFit::Lines> TextPainter::Fit(std::string_view utf8, float pixelSize, bool bold,
                                               int boxWidth, int boxHeight) {
    Font* font = FontFor(ScriptOf(utf8), bold);
    if (!font) return std::nullopt;
    auto sized = [font](int size) {
        if (font->size != size) {
            TTF_SetFontSize(font->font, size);
            font->size = size;
        }
        return font->font;
    };
    const bool rightToLeft = ScriptOf(utf8) == Script::Arabic;
    TextFit::Measure measure;
    measure.width = [&](std::string_view line, int size) {
        int w = 0, h = 0;
        const std::string text(line);
        return TTF_SizeUTF8(sized(size), text.c_str(), &w, &h) == 0 ? w : 0;
    };
    measure.lineHeight = [&](int size) {
        TTF_Font* f = sized(size);
        return std::max(TTF_FontLineSkip(f), TTF_FontHeight(f));  // no line cuts the next
    };
    // The rows the drawn line covers (its picture is one line high, from the line's top).
    measure.ink = [&](std::string_view line, int size) {
        TextFit::Ink ink;
        SDL_Surface* argb = DrawLine(sized(size), line, rightToLeft);
        if (!argb) return ink;
        SDL_LockSurface(argb);
        bool any = false;
        for (int y = 0; y < argb->h; ++y) {
            bool covered = false;
            for (int x = 0; x < argb->w && !covered; ++x) covered = Alpha(argb, x, y) > 0;
            if (!covered) continue;
            if (!any) ink.top = y;
            ink.bottom = y + 1;
            any = true;
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        return ink;
    };
    return TextFit::Fit(utf8, pixelSize, boxWidth, boxHeight, measure);
}

std::optional<Image> TextPainter::Paint(std::string_view utf8, int pixelSize, bool bold,
                                        Align align, int boxWidth, int boxHeight) {
    const std::optional<TextFit::Lines> fitted =
        Fit(utf8, float(pixelSize), bold, boxWidth, boxHeight);
    Font* font = FontFor(ScriptOf(utf8), bold);
    if (!fitted || !font) return std::nullopt;
    const TextFit::Lines& fit = *fitted;

    // Each line shaped and drawn on its own, placed by the alignment in the widest line's width
    // (what lies beyond the box at the smallest size is cut), the lines' rows above the picture
    // cut off where only their glyphs fit the box.
    Image image;
    image.width = std::max(1, std::min(fit.width, boxWidth));
    image.height = std::max(1, fit.height);
    image.rgba.assign(std::size_t(image.width) * std::size_t(image.height), 0);
    if (font->size != fit.pixelSize) {
        TTF_SetFontSize(font->font, fit.pixelSize);
        font->size = fit.pixelSize;
    }
    const bool rightToLeft = ScriptOf(utf8) == Script::Arabic;
    for (std::size_t i = 0; i < fit.lines.size(); ++i) {
        if (fit.lines[i].empty()) continue;
        SDL_Surface* argb = DrawLine(font->font, fit.lines[i], rightToLeft);
        if (!argb) {
            if (log_) log_->Warning(std::string("text: could not render: ") + TTF_GetError());
            return std::nullopt;
        }
        const int left = align == Align::Left    ? 0
                         : align == Align::Right ? image.width - argb->w
                                                 : (image.width - argb->w) / 2;
        const int top = int(i) * fit.lineHeight - fit.top;
        SDL_LockSurface(argb);
        for (int y = std::max(0, -top); y < argb->h && top + y < image.height; ++y) {
            for (int x = std::max(0, -left); x < argb->w && left + x < image.width; ++x) {
                const std::uint8_t a = Alpha(argb, x, y);
                Pixel& to = image.rgba[std::size_t(top + y) * std::size_t(image.width) +
                                       std::size_t(left + x)];
                if (a > PixelA(to)) to = PackPixel(a, a, a, a);
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    return image;
}

}  // namespace teavora::desktop
