/*
 * Pictures are queued in order and turned into pixels only when the sheet is written. Writing
 * sizes the canvas from the picture count, paints the checkerboard, blends each picture into its
 * cell and hands the RGB buffer to the encoder. The encoder wraps the rows in a zlib stream and
 * emits the PNG chunks itself, so no image library is needed.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/SpriteSource.h"

namespace teavora::test {

// Lays pictures out on a grid over a checkerboard (so transparency shows) and writes a plain
// uncompressed PNG, for looking at the art by eye.
class PngSheet {
  public:
    // Both values must be positive: columns_ is a divisor and cell_ is the side of a square cell
    // in pixels.
    PngSheet(int columns, int cell) : columns_(columns), cell_(cell) {}

    void Add(const desktop::Image& image) { images_.push_back(image); }

    bool Write(const std::string& path) const {
        // Rounds up so a part-filled last row counts: 5 pictures in 4 columns give (5 + 3) / 4 = 2
        // rows. With no pictures, the max below still leaves one blank row.
        const int rows = (static_cast<int>(images_.size()) + columns_ - 1) / columns_;
        const int w = columns_ * cell_, h = std::max(rows, 1) * cell_;
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint8_t c = ((x / 16 + y / 16) % 2) ? 0xE6 : 0xFF;
                std::fill_n(&rgb[(static_cast<std::size_t>(y) * w + x) * 3], 3, c);
            }
        }
        for (std::size_t i = 0; i < images_.size(); ++i) {
            const auto& img = images_[i];
            // Centres the picture in its cell: a width of 40 in a cell of 64 starts 12 pixels in.
            // A larger picture gets a negative offset and overlaps its neighbours; only the
            // sheet's edges clip it.
            const int ox = static_cast<int>(i % columns_) * cell_ + (cell_ - img.width) / 2;
            const int oy = static_cast<int>(i / columns_) * cell_ + (cell_ - img.height) / 2;
            for (int y = 0; y < img.height; ++y) {
                for (int x = 0; x < img.width; ++x) {
                    const int tx = ox + x, ty = oy + y;
                    if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                    const auto p = img.At(x, y);
                    std::uint8_t* d = &rgb[(static_cast<std::size_t>(ty) * w + tx) * 3];
                    const int keep = 255 - desktop::PixelA(p);
                    // The source colour is added unscaled, so it must be premultiplied by alpha.
                    // Half-transparent red (128, 0, 0, alpha 128) over white gives 128 + 127 = 255
                    // red and 127 green.
                    d[0] = static_cast<std::uint8_t>(desktop::PixelR(p) + d[0] * keep / 255);
                    d[1] = static_cast<std::uint8_t>(desktop::PixelG(p) + d[1] * keep / 255);
                    d[2] = static_cast<std::uint8_t>(desktop::PixelB(p) + d[2] * keep / 255);
                }
            }
        }
        return WritePng(path, w, h, rgb);
    }

  private:
    static std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
        crc = ~crc;
        for (std::size_t i = 0; i < n; ++i) {
            crc ^= data[i];
            // The subtraction yields all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
        return ~crc;
    }
    static void Be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
    }
    // The length field counts the data alone, while the checksum also covers the four type
    // letters.
    static void Chunk(std::ofstream& f, const char* type, const std::vector<std::uint8_t>& data) {
        std::vector<std::uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        std::vector<std::uint8_t> head;
        Be32(head, static_cast<std::uint32_t>(data.size()));
        std::vector<std::uint8_t> tail;
        Be32(tail, Crc(body.data(), body.size()));
        f.write(reinterpret_cast<const char*>(head.data()), 4);
        f.write(reinterpret_cast<const char*>(body.data()),
                static_cast<std::streamsize>(body.size()));
        f.write(reinterpret_cast<const char*>(tail.data()), 4);
    }
    static bool WritePng(const std::string& path, int w, int h,
                         const std::vector<std::uint8_t>& rgb) {
        std::vector<std::uint8_t> raw;
        for (int y = 0; y < h; ++y) {
            raw.push_back(0);  // no filter
            const auto* row = &rgb[static_cast<std::size_t>(y) * w * 3];
            raw.insert(raw.end(), row, row + w * 3);
        }
        // zlib with stored (uncompressed) blocks.
        std::vector<std::uint8_t> z{0x78, 0x01};
        constexpr std::size_t kBlock = 65535;
        // A stored block's length has 16 bits, so longer data is split: 70000 bytes become blocks
        // of 65535 and 4465, and only the last carries the final flag.
        for (std::size_t at = 0; at < raw.size() || at == 0; at += kBlock) {
            const std::size_t n = std::min(kBlock, raw.size() - at);
            z.push_back(at + n >= raw.size() ? 1 : 0);
            z.push_back(static_cast<std::uint8_t>(n));
            z.push_back(static_cast<std::uint8_t>(n >> 8));
            // The length is repeated inverted, low byte first: 5 is written as 05 00 FA FF.
            z.push_back(static_cast<std::uint8_t>(~n));
            z.push_back(static_cast<std::uint8_t>(~n >> 8));
            z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                     raw.begin() + static_cast<std::ptrdiff_t>(at + n));
            if (raw.empty()) break;
        }
        // Adler-32 runs over the unpacked rows, not the block headers. The modulus keeps both sums
        // within 16 bits, so they pack into one word.
        std::uint32_t a = 1, b = 0;
        for (std::uint8_t v : raw) {
            a = (a + v) % 65521;
            b = (b + a) % 65521;
        }
        Be32(z, (b << 16) | a);
        std::ofstream f(path, std::ios::binary);
        if (!f) return false;
        const std::uint8_t sig[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        f.write(reinterpret_cast<const char*>(sig), sizeof sig);
        std::vector<std::uint8_t> ihdr;
        Be32(ihdr, static_cast<std::uint32_t>(w));
        Be32(ihdr, static_cast<std::uint32_t>(h));
        // Eight bits per channel, RGB without alpha, default compression and filtering, no
        // interlace.
        ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
        Chunk(f, "IHDR", ihdr);
        Chunk(f, "IDAT", z);
        Chunk(f, "IEND", {});
        return static_cast<bool>(f);
    }

    int columns_, cell_;
    std::vector<desktop::Image> images_;
};

}  // namespace teavora::test
