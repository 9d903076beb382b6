// The browser's desktop::TextPainter: the page's canvas shapes and draws each label (the
// browser's own fonts and shaping engine cover every script the game's twelve languages use,
// Arabic right to left), and the pictures are cached and drawn like any other image. Same
// header as the SDL_ttf painter, the same cache (TextScript.cpp) and the same fitting (TextFit):
// the page measures and draws the lines, the wrapping and shrinking are decided here.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/desktop/TextFit.h"
#include "platform/desktop/TextPainter.h"
#include "platform/engine/Logger.h"

namespace {

// The canvas the labels are measured and drawn on, set to a label's font: the script's own font
// first (Script order: Latin, Devanagari, Bengali, Arabic, Hangul), the window's choice, so the
// line height and the baseline come from the same font as there; the others after it for any
// character it lacks. The baseline lies the font's ascent below a line's top and a line is its
// ascent and descent high, each at this size rounded up as SDL_ttf does (the browser rounds the
// box it reports to the nearest pixel, so the font's proportions are read once at a large size).
EM_JS(void, teavora_text_font, (int size, int bold, int script), {
    if (!Module.teavoraText) {
        var canvas = document.createElement('canvas');
        Module.teavoraText = canvas.getContext('2d', {willReadFrequently : true});
        Module.teavoraMetrics = {};
    }
    var own =
        [
            '"Noto Sans"', '"Noto Sans Devanagari"', '"Noto Sans Bengali"', '"Noto Sans Arabic"',
            '"NanumGothic", "Nanum Gothic"'
        ][script] ||
        '"Noto Sans"';
    var families = own + ', "Noto Sans", "Noto Sans Devanagari", "Noto Sans Bengali", ' +
                   '"Noto Sans Arabic", "Noto Naskh Arabic", "NanumGothic", ' +
                   '"Nanum Gothic", "Apple SD Gothic Neo", "Malgun Gothic", sans-serif';
    var ctx = Module.teavoraText;
    var weight = bold ? "bold " : "";
    var kProbe = 1000;  // pixels: the font's box at this size gives its proportions closely
    var key = weight + script;
    var em = Module.teavoraMetrics[key];
    if (!em) {
        ctx.font = weight + kProbe + 'px ' + families;
        var probe = ctx.measureText('');
        // A browser without the font's box: the Latin font's proportions.
        em = Module.teavoraMetrics[key] = {
            ascent : (probe.fontBoundingBoxAscent || 1069) / kProbe,
            descent : (probe.fontBoundingBoxDescent || 293) / kProbe
        };
    }
    var kRoundingSlack = 1e-6;  // a product that is a whole number stays one
    Module.teavoraFont = weight + size + 'px ' + families;
    Module.teavoraRtl = script == 3;
    Module.teavoraAscent = Math.ceil(em.ascent * size - kRoundingSlack);
    Module.teavoraLineHeight = Math.ceil((em.ascent + em.descent) * size - kRoundingSlack);
    ctx.font = Module.teavoraFont;
    ctx.direction = Module.teavoraRtl ? 'rtl' : 'ltr';
});

// One line's width in pixels, as the browser shapes it in the font last set.
EM_JS(int, teavora_text_width, (const char* utf8),
      { return Math.ceil(Module.teavoraText.measureText(UTF8ToString(utf8)).width); });

// The height of a line in the font last set.
EM_JS(int, teavora_text_line_height, (), { return Module.teavoraLineHeight; });

// The rows of its line box one line's glyphs cover, as the browser shapes it in the font last
// set: the first in `*top`, the one after the last in `*bottom` (the line's top is row 0; kept
// within the line, as the window's painter draws no glyph beyond it).
EM_JS(void, teavora_text_ink, (const char* utf8, int* top, int* bottom), {
    var m = Module.teavoraText.measureText(UTF8ToString(utf8));
    var ascent = Module.teavoraAscent, height = Module.teavoraLineHeight;
    var up = Math.ceil(m.actualBoundingBoxAscent || 0),
        down = Math.ceil(m.actualBoundingBoxDescent || 0);
    HEAP32[top >> 2] = Math.max(0, Math.min(height, ascent - up));
    HEAP32[bottom >> 2] = Math.max(0, Math.min(height, ascent + down));
});

// Draws the lines (one per '\n') in the font last set, each placed by the alignment in a picture
// of width x height, one every lineHeight pixels from `top` pixels above the picture, the
// baseline the font's ascent below the line's top. The coverage as one byte per pixel (malloc'd;
// the caller frees it), or null.
EM_JS(unsigned char*, teavora_text_draw,
      (const char* utf8, int align, int width, int height, int lineHeight, int top), {
          var lines = UTF8ToString(utf8).split('\n');
          var ctx = Module.teavoraText;
          var canvas = ctx.canvas;
          if (canvas.width < width || canvas.height < height) {
              canvas.width = Math.max(canvas.width, width);
              canvas.height = Math.max(canvas.height, height);
              ctx.font = Module.teavoraFont;  // resizing the canvas reset its state
              ctx.direction = Module.teavoraRtl ? 'rtl' : 'ltr';
          }
          ctx.clearRect(0, 0, width, height);
          ctx.fillStyle = '#fff';
          ctx.textBaseline = 'alphabetic';
          ctx.textAlign = align == 0 ? 'left' : align == 2 ? 'right' : 'center';
          var x = align == 0 ? 0 : align == 2 ? width : width / 2;
          for (var i = 0; i < lines.length; ++i)
              ctx.fillText(lines[i], x, i * lineHeight - top + Module.teavoraAscent);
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

TextPainter::~TextPainter() = default;

std::optional<TextFit::Lines> TextPainter::Fit(std::string_view utf8, float pixelSize, bool bold,
                                               int boxWidth, int boxHeight) {
    const Script script = ScriptOf(utf8);
    int fontSize = 0;
    auto sized = [&](int size) {
        if (fontSize != size) teavora_text_font(size, bold, int(script));
        fontSize = size;
    };
    TextFit::Measure measure;
    measure.width = [&](std::string_view line, int size) {
        sized(size);
        return teavora_text_width(std::string(line).c_str());
    };
    measure.lineHeight = [&](int size) {
        sized(size);
        return teavora_text_line_height();
    };
    measure.ink = [&](std::string_view line, int size) {
        sized(size);
        TextFit::Ink ink;
        teavora_text_ink(std::string(line).c_str(), &ink.top, &ink.bottom);
        return ink;
    };
    return TextFit::Fit(utf8, pixelSize, boxWidth, boxHeight, measure);
}

std::optional<Image> TextPainter::Paint(std::string_view utf8, int pixelSize, bool bold,
                                        Align align, int boxWidth, int boxHeight) {
    const TextFit::Lines fit = *Fit(utf8, float(pixelSize), bold, boxWidth, boxHeight);
    std::string lines;
    for (const std::string& line : fit.lines) lines += (lines.empty() ? "" : "\n") + line;
    const int width = std::max(1, std::min(fit.width, boxWidth));
    const int height = std::max(1, fit.height);
    teavora_text_font(fit.pixelSize, bold, int(ScriptOf(utf8)));
    unsigned char* coverage =
        teavora_text_draw(lines.c_str(), int(align), width, height, fit.lineHeight, fit.top);
    if (!coverage) {
        if (log_) log_->Warning("text: the canvas could not draw a label");
        return std::nullopt;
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
    return image;
}

}  // namespace teavora::desktop
