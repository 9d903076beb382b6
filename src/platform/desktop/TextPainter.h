#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/LabelCache.h"
#include "platform/desktop/SpriteSource.h"
#include "platform/desktop/TextFit.h"

namespace teavora::engine {
class Logger;
}

namespace teavora::desktop {

// Turns text labels into pictures with SDL_ttf (HarfBuzz shaping): the font is chosen by the
// text's script (Noto Sans, Noto Sans Devanagari / Bengali / Arabic, Nanum Gothic for Hangul),
// Arabic is laid out right to left. Needs no video device. Pictures are white with coverage in
// alpha (premultiplied), to be tinted with the label's colour; they are cached by everything
// that shapes them. Main thread only.
class TextPainter {
  public:
    enum class Script { Latin, Devanagari, Bengali, Arabic, Hangul };
    enum class Align { Left, Center, Right };

    // Where the fonts live; the defaults are Debian's fonts-noto-core and fonts-nanum.
    struct FontFiles {
        std::filesystem::path notoDir = "/usr/share/fonts/truetype/noto";
        std::filesystem::path hangulDir = "/usr/share/fonts/truetype/nanum";
    };

    TextPainter(engine::Logger* log, FontFiles files);
    explicit TextPainter(engine::Logger* log = nullptr);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Whether SDL_ttf started and the Latin font opened (otherwise Render returns nullptr).
    bool ready() const { return ready_; }

    // The first non-Latin script in the text decides (labels are written in one language).
    static Script ScriptOf(std::string_view utf8);

    // The text wrapped to boxWidth and shrunk (never below a readable minimum) until it fits
    // boxWidth x boxHeight; nullptr for empty text or when no font is available. The picture
    // stays valid until the painter is destroyed or Trim drops it.
    const Image* Render(std::string_view utf8, float pixelSize, bool bold, Align align,
                        int boxWidth, int boxHeight);

    // How Render fits the text to its box: the size it is drawn at and its lines; nothing when
    // no font is available.
    std::optional<TextFit::Lines> Fit(std::string_view utf8, float pixelSize, bool bold,
                                      int boxWidth, int boxHeight);

    // The characters of the text that the font chosen for it cannot draw (they would show as
    // empty boxes); spaces, line breaks and zero-width joiners are not looked at. All of them
    // when no font is available.
    std::u32string MissingGlyphs(std::string_view utf8, bool bold);

    // Drops cached pictures not used since the previous Trim (call once per frame).
    void Trim();

  private:
    struct Font;
    // A label not in the cache, wrapped and shrunk by TextFit and drawn by this build's text
    // engine (SDL_ttf in the window, the canvas in the page); nothing when it cannot be drawn.
    std::optional<Image> Paint(std::string_view utf8, int pixelSize, bool bold, Align align,
                               int boxWidth, int boxHeight);
    Font* FontFor(Script script, bool bold);
    // Decodes one UTF-8 code point at `i`, advancing it; malformed bytes read as U+FFFD.
    static char32_t NextCodePoint(std::string_view s, std::size_t& i);

    engine::Logger* log_;
    FontFiles files_;
    bool ready_ = false;
    std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts_;
    LabelCache cache_;
};

}  // namespace teavora::desktop
