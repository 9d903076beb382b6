// The browser's desktop::TextPainter: the page's canvas shapes and draws each label (the
// browser's own fonts and shaping engine cover every script the game's twelve languages use,
// Arabic right to left), and the pictures are cached and drawn like any other image. Same
// header as the SDL_ttf painter, and the same fitting (TextFit): the page measures and draws
// the lines, the wrapping and shrinking are decided here.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/desktop/TextFit.h"
#include "platform/desktop/TextPainter.h"
#include "platform/engine/Logger.h"

namespace {

constexpr float kLineSpacing = 1.36f;  // the Noto fonts' line height, as SDL_ttf spaces lines

// The canvas the labels are measured and drawn on, set to a label's font.
EM_JS(void, teavora_text_font, (int size, int bold, int rtl), {
    if (!Module.teavoraText) {
        var canvas = document.createElement('canvas');
        Module.teavoraText = canvas.getContext('2d', {willReadFrequently : true});
    }
    var families = '"Noto Sans", "Noto Sans Devanagari", "Noto Sans Bengali", ' +
                   '"Noto Sans Arabic", "Noto Naskh Arabic", "NanumGothic", ' +
                   '"Nanum Gothic", "Apple SD Gothic Neo", "Malgun Gothic", sans-serif';
    Module.teavoraFont = (bold ? "bold " : "") + size + 'px ' + families;
    Module.teavoraText.font = Module.teavoraFont;
    Module.teavoraText.direction = rtl ? 'rtl' : 'ltr';
});

// One line's width in pixels, as the browser shapes it in the font last set.
EM_JS(int, teavora_text_width, (const char* utf8),
      { return Math.ceil(Module.teavoraText.measureText(UTF8ToString(utf8)).width); });

// Draws the lines (one per '\n') in the font last set, each placed by the alignment in a picture
// of width x height, one every lineHeight pixels. The coverage as one byte per pixel
// (malloc'd; the caller frees it), or null.
EM_JS(unsigned char*, teavora_text_draw,
      (const char* utf8, int size, int rtl, int align, int width, int height, int lineHeight), {
          var lines = UTF8ToString(utf8).split('\n');
          var ctx = Module.teavoraText;
          var canvas = ctx.canvas;
          if (canvas.width < width || canvas.height < height) {
              canvas.width = Math.max(canvas.width, width);
              canvas.height = Math.max(canvas.height, height);
              ctx.font = Module.teavoraFont;  // resizing the canvas reset its state
              ctx.direction = rtl ? 'rtl' : 'ltr';
          }
          ctx.clearRect(0, 0, width, height);
          ctx.fillStyle = '#fff';
          ctx.textBaseline = 'alphabetic';
          ctx.textAlign = align == 0 ? 'left' : align == 2 ? 'right' : 'center';
          var x = align == 0 ? 0 : align == 2 ? width : width / 2;
          for (var i = 0; i < lines.length; ++i) {
              var m = ctx.measureText(lines[i]);
              var ascent = m.fontBoundingBoxAscent || size * 0.8;
              var descent = m.fontBoundingBoxDescent || size * 0.25;
              var top = i * lineHeight + (lineHeight - ascent - descent) / 2;
              ctx.fillText(lines[i], x, top + ascent);
          }
          var pixels = ctx.getImageData(0, 0, width, height).data;
          var out = _malloc(width * height);
          if (!out) return 0;
          for (var k = 0, n = width * height; k < n; ++k) HEAPU8[out + k] = pixels[k * 4 + 3];
          return out;
      });

}  // namespace

namespace teavora::desktop {

struct TextPainter::Font {};

TextPainter::TextPainter(engine::Logger* log, FontFiles files)
    : log_(log), files_(std::move(files)), ready_(true) {}

TextPainter::TextPainter(engine::Logger* log) : TextPainter(log, FontFiles{}) {}

TextPainter::~TextPainter() = default;

TextPainter::Script TextPainter::ScriptOf(std::string_view utf8) {
    // Only right to left matters to the canvas; the browser picks each script's font itself.
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
        const auto b0 = std::uint8_t(utf8[i]), b1 = std::uint8_t(utf8[i + 1]);
        // U+0600..U+06FF and U+0750..U+077F are D8..DB and DD lead bytes.
        if ((b0 >= 0xD8 && b0 <= 0xDB) || (b0 == 0xDD && b1 >= 0x90)) return Script::Arabic;
    }
    return Script::Latin;
}

TextPainter::Font* TextPainter::FontFor(Script, bool) {
    return nullptr;
}

const Image* TextPainter::Render(std::string_view utf8, float pixelSize, bool bold, Align align,
                                 int boxWidth, int boxHeight) {
    if (!ready_ || utf8.empty() || boxWidth <= 0 || boxHeight <= 0) return nullptr;
    const int requested = TextFit::RequestedSize(pixelSize);
    auto key = std::make_tuple(std::string(utf8), requested, bold, int(align), boxWidth, boxHeight);
    auto found = cache_.find(key);
    if (found != cache_.end()) {
        found->second.used = true;
        return &found->second.image;
    }
    const bool rtl = ScriptOf(utf8) == Script::Arabic;
    int fontSize = 0;
    auto sized = [&](int size) {
        if (fontSize != size) teavora_text_font(size, bold, rtl);
        fontSize = size;
    };
    TextFit::Measure measure;
    measure.width = [&](std::string_view line, int size) {
        sized(size);
        return teavora_text_width(std::string(line).c_str());
    };
    measure.lineHeight = [](int size) { return int(std::ceil(float(size) * kLineSpacing)); };
    const TextFit::Lines fit = TextFit::Fit(utf8, float(requested), boxWidth, boxHeight, measure);
    std::string lines;
    for (const std::string& line : fit.lines) lines += (lines.empty() ? "" : "\n") + line;
    const int width = std::max(1, std::min(fit.width, boxWidth));
    const int height = std::max(1, fit.height);
    sized(fit.pixelSize);
    unsigned char* coverage = teavora_text_draw(lines.c_str(), fit.pixelSize, rtl, int(align),
                                                width, height, fit.lineHeight);
    if (!coverage) {
        if (log_) log_->Warning("text: the canvas could not draw a label");
        return nullptr;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
        const std::uint8_t a = coverage[i];
        image.rgba[i] = PackPixel(a, a, a, a);
    }
    std::free(coverage);
    auto& cached = cache_[std::move(key)];
    cached.image = std::move(image);
    cached.used = true;
    return &cached.image;
}

void TextPainter::Trim() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.used) {
            it = cache_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace teavora::desktop
