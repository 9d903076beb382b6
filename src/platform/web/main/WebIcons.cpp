// The page's home-screen icons, painted by the game's own art when the page is built. A node
// program of the web build: `node icons.js FOLDER` writes the PNG files the manifest and the
// page name (scripts/web runs it).
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "scene/art/GameArt.h"

namespace {

struct IconFile {
    const char* art;   // the art's name
    int size;          // pixels, square
    const char* file;  // as the manifest and index.html name it
};
// What an installable page needs: 192 and 512 for the launcher, a maskable one the launcher may
// crop to its own shape, and iOS's home-screen icon (opaque; iOS rounds it itself).
constexpr IconFile kIcons[] = {
    {"icon", 192, "icon-192.png"},
    {"icon", 512, "icon-512.png"},
    {"icon_full", 512, "icon-maskable-512.png"},
    {"icon_full", 180, "apple-touch-icon.png"},
};
constexpr int kOpaque = 255;

// Writes straight-alpha RGBA rows as an 8-bit RGBA PNG (no filter, zlib at its best), with
// node's zlib and file system. 0 written; otherwise the page build fails with the reason.
EM_JS(int, teavora_write_png, (const char* path, const std::uint8_t* rgba, int width, int height), {
    var fs = require('fs');
    var zlib = require('zlib');
    var crcTable = [];
    for (var n = 0; n < 256; ++n) {
        var c = n;
        for (var k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
        crcTable.push(c >>> 0);
    }
    function chunk(type, body) {
        var head = Buffer.alloc(8);
        head.writeUInt32BE(body.length, 0);
        head.write(type, 4, 'latin1');
        var crc = 0xFFFFFFFF;
        var typed = Buffer.concat([ head.subarray(4), body ]);
        for (var i = 0; i < typed.length; ++i) crc = crcTable[(crc ^ typed[i]) & 255] ^ (crc >>> 8);
        var tail = Buffer.alloc(4);
        tail.writeUInt32BE((crc ^ 0xFFFFFFFF) >>> 0, 0);
        return Buffer.concat([ head, body, tail ]);
    }
    var stride = width * 4;
    var raw = Buffer.alloc((stride + 1) * height);
    for (var y = 0; y < height; ++y) {
        raw[y * (stride + 1)] = 0;  // no filter
        Buffer.from(HEAPU8.buffer, rgba + y * stride, stride).copy(raw, y * (stride + 1) + 1);
    }
    var header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    var png = Buffer.concat([
        Buffer.from([ 137, 80, 78, 71, 13, 10, 26, 10 ]), chunk('IHDR', header),
        chunk('IDAT', zlib.deflateSync(raw, {level : 9})), chunk('IEND', Buffer.alloc(0))
    ]);
    try {
        fs.writeFileSync(UTF8ToString(path), png);
        return 0;
    } catch (e) {
        console.error('icons: ' + e.message);
        return 1;
    }
});

std::uint8_t Unpremultiply(std::uint8_t c, std::uint8_t a) {
    return a == 0 ? 0 : std::uint8_t(std::min(kOpaque, (c * kOpaque + a / 2) / a));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: node icons.js FOLDER\n");
        return 2;
    }
    for (const IconFile& icon : kIcons) {
        teavora::ui::Bitmap image;
        if (!teavora::art::GameArt::Paint(icon.art, icon.size, icon.size, image)) {
            std::fprintf(stderr, "icons: the art has no '%s'\n", icon.art);
            return 1;
        }
        std::vector<std::uint8_t> rgba(image.rgba.size() * 4);
        for (std::size_t i = 0; i < image.rgba.size(); ++i) {
            const teavora::ui::Pixel p = image.rgba[i];
            const std::uint8_t a = teavora::ui::PixelA(p);
            rgba[i * 4] = Unpremultiply(teavora::ui::PixelR(p), a);
            rgba[i * 4 + 1] = Unpremultiply(teavora::ui::PixelG(p), a);
            rgba[i * 4 + 2] = Unpremultiply(teavora::ui::PixelB(p), a);
            rgba[i * 4 + 3] = a;
        }
        const std::string path = std::string(argv[1]) + "/" + icon.file;
        if (teavora_write_png(path.c_str(), rgba.data(), image.width, image.height) != 0) return 1;
    }
    return 0;
}
