// The browser's desktop::TextPainter: the page's canvas shapes and draws each label (the
// browser's own fonts and shaping engine cover every script the game's twelve languages use,
// Arabic right to left), and the pictures are cached and drawn like any other image. Same
// header, same fitting rules as the SDL_ttf painter: wrapped to the box, shrunk in steps until
// it fits, never below a readable minimum.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/desktop/TextPainter.h"
#include "platform/engine/Logger.h"

namespace {

constexpr int kMinPixelSize = 10;  // never shrink a label below this
// The label's coverage as one byte per pixel (malloc'd; the caller frees it), or null.
// The canvas fits the text as the desktop painter does: wrap at spaces to the box width, shrink
// by kShrinkStep until it fits (at most kMaxFitAttempts times).
EM_JS(unsigned char*, teavora_text_raster,
      (const char* utf8, int size, int bold, int align, int boxWidth, int boxHeight, int rtl,
       int minSize, int* outWidth, int* outHeight),
      {
          var text = UTF8ToString(utf8);
          var kShrinkStep = 0.9;
          var kMaxFitAttempts = 24;
          var kLineSpacing = 1.36;  // the Noto fonts' line height, as SDL_ttf spaces lines
          var families = '"Noto Sans", "Noto Sans Devanagari", "Noto Sans Bengali", ' +
                         '"Noto Sans Arabic", "Noto Naskh Arabic", "NanumGothic", ' +
                         '"Nanum Gothic", "Apple SD Gothic Neo", "Malgun Gothic", sans-serif';
          if (!Module.teavoraText) {
              var canvas = document.createElement('canvas');
              Module.teavoraText = canvas.getContext('2d', {willReadFrequently : true});
          }
          var ctx = Module.teavoraText;
          function layout(px) {
              ctx.font = (bold ? "bold " : "") + px + 'px ' + families;
              ctx.direction = rtl ? 'rtl' : 'ltr';
              var lines = [];
              var paragraphs = text.split('\n');
              for (var p = 0; p < paragraphs.length; ++p) {
                  var words = paragraphs[p].split(' ');
                  var line = "";
                  for (var w = 0; w < words.length; ++w) {
                      var candidate = line.length ? line + ' ' + words[w] : words[w];
                      if (line.length && ctx.measureText(candidate).width > boxWidth) {
                          lines.push(line);
                          line = words[w];
                      } else {
                          line = candidate;
                      }
                  }
                  lines.push(line);
              }
              var width = 0;
              for (var i = 0; i < lines.length; ++i)
                  width = Math.max(width, Math.ceil(ctx.measureText(lines[i]).width));
              var lineHeight = Math.ceil(px * kLineSpacing);
              return {
                  lines : lines,
                  width : width,
                  height : lineHeight * lines.length,
                  lineHeight : lineHeight,
                  px : px
              };
          }
          var px = size;
          var fit = layout(px);
          for (var attempt = 0; attempt < kMaxFitAttempts; ++attempt) {
              if ((fit.width <= boxWidth && fit.height <= boxHeight) || px <= minSize) break;
              px = Math.max(minSize, Math.floor(px * kShrinkStep));
              fit = layout(px);
          }
          var width = Math.max(1, Math.min(fit.width, boxWidth));
          var height = Math.max(1, fit.height);
          var canvas = ctx.canvas;
          if (canvas.width < width || canvas.height < height) {
              canvas.width = Math.max(canvas.width, width);
              canvas.height = Math.max(canvas.height, height);
          }
          ctx.clearRect(0, 0, width, height);
          fit = layout(px);  // resizing the canvas reset its state
          ctx.fillStyle = '#fff';
          ctx.textBaseline = 'alphabetic';
          ctx.textAlign = align == 0 ? 'left' : align == 2 ? 'right' : 'center';
          var x = align == 0 ? 0 : align == 2 ? width : width / 2;
          for (var i = 0; i < fit.lines.length; ++i) {
              var m = ctx.measureText(fit.lines[i]);
              var ascent = m.fontBoundingBoxAscent || px * 0.8;
              var descent = m.fontBoundingBoxDescent || px * 0.25;
              var top = i * fit.lineHeight + (fit.lineHeight - ascent - descent) / 2;
              ctx.fillText(fit.lines[i], x, top + ascent);
          }
          var pixels = ctx.getImageData(0, 0, width, height).data;
          var out = _malloc(width * height);
          if (!out) return 0;
          for (var k = 0, n = width * height; k < n; ++k) HEAPU8[out + k] = pixels[k * 4 + 3];
          HEAP32[outWidth >> 2] = width;
          HEAP32[outHeight >> 2] = height;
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
    const int requested = std::max(kMinPixelSize, int(std::lround(pixelSize)));
    auto key = std::make_tuple(std::string(utf8), requested, bold, int(align), boxWidth, boxHeight);
    auto found = cache_.find(key);
    if (found != cache_.end()) {
        found->second.used = true;
        return &found->second.image;
    }
    const std::string text(utf8);
    int width = 0, height = 0;
    unsigned char* coverage =
        teavora_text_raster(text.c_str(), requested, bold, int(align), boxWidth, boxHeight,
                            ScriptOf(utf8) == Script::Arabic, kMinPixelSize, &width, &height);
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
