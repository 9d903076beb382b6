#include "platform/desktop/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/engine/WorkerPool.h"

namespace teavora::desktop {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourRgba = 6;
constexpr std::uint8_t kColourRgb = 2;
constexpr std::size_t kIhdrSize = 13;
constexpr int kMaxDimension = 1 << 14;  // refuse absurd sizes from a damaged file
constexpr int kCompressionLevel = Z_BEST_SPEED;
constexpr int kWindowBits = 15;
constexpr int kMemLevel = 8;
constexpr std::uint8_t kZlibMethod = 0x78;   // deflate, a 32 KB window
constexpr std::uint8_t kZlibFastest = 0x01;  // the fastest level, with the header's check bits
constexpr int kRowsPerBand = 64;             // a band packed on its own
constexpr std::size_t kMaxPackers = 7;       // helper threads for a large picture
constexpr std::size_t kFlushSlack = 16;      // room for the sync flush's empty block

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}
std::uint32_t Get32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4],
              const std::vector<std::uint8_t>& data) {
    Put32(out, std::uint32_t(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, uInt(4 + data.size()));
    Put32(out, std::uint32_t(crc));
}

std::uint8_t Unpremultiply(std::uint8_t c, std::uint8_t a) {
    if (a == 0) return 0;
    return std::uint8_t(std::min(255, (int(c) * 255 + a / 2) / a));
}

// One row as the file has it: filter type 0, then straight RGBA, or RGB for a wholly opaque
// picture (a screenshot: a quarter less to pack).
void FilterRow(const Image& image, int y, bool opaque, std::uint8_t* row) {
    row[0] = 0;
    std::uint8_t* px = row + 1;
    for (int x = 0; x < image.width; ++x) {
        const Pixel p = image.At(x, y);
        const std::uint8_t a = PixelA(p);
        if (a == 255) {  // the most of a screen: the colour is its own straight colour
            px[0] = PixelR(p);
            px[1] = PixelG(p);
            px[2] = PixelB(p);
        } else {
            px[0] = Unpremultiply(PixelR(p), a);
            px[1] = Unpremultiply(PixelG(p), a);
            px[2] = Unpremultiply(PixelB(p), a);
        }
        if (opaque) {
            px += 3;
        } else {
            px[3] = a;
            px += 4;
        }
    }
}

bool Opaque(const Image& image) {
    return std::all_of(image.rgba.begin(), image.rgba.end(),
                       [](Pixel p) { return PixelA(p) == 255; });
}

struct PackedBand {
    std::vector<std::uint8_t> bytes;  // raw deflate blocks
    uLong adler = 0;                  // of the band's unpacked bytes
    std::size_t rawSize = 0;
};

// Deflates one band's rows on its own; all but the last band end with an empty stored block
// (a sync flush), which leaves the next band's blocks starting on a byte boundary.
PackedBand PackBand(const std::vector<std::uint8_t>& raw, bool last) {
    PackedBand band;
    band.rawSize = raw.size();
    band.adler = adler32(adler32(0L, Z_NULL, 0), raw.data(), uInt(raw.size()));
    z_stream zs{};
    deflateInit2(&zs, kCompressionLevel, Z_DEFLATED, -kWindowBits, kMemLevel, Z_DEFAULT_STRATEGY);
    band.bytes.resize(deflateBound(&zs, uLong(raw.size())) + kFlushSlack);
    zs.next_in = const_cast<Bytef*>(raw.data());
    zs.avail_in = uInt(raw.size());
    zs.next_out = band.bytes.data();
    zs.avail_out = uInt(band.bytes.size());
    deflate(&zs, last ? Z_FINISH : Z_SYNC_FLUSH);
    band.bytes.resize(zs.total_out);
    deflateEnd(&zs);
    return band;
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::vector<std::uint8_t> PngFile::Encode(const Image& image) {
    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, std::uint32_t(image.width));
    Put32(ihdr, std::uint32_t(image.height));
    const bool opaque = Opaque(image);
    ihdr.insert(ihdr.end(), {kBitDepth, opaque ? kColourRgb : kColourRgba, 0, 0, 0});
    PutChunk(out, "IHDR", ihdr);

    // Filter type 0 on every row: simple, and zlib still shrinks flat colours well. The fastest
    // level: the game's flat colours pack almost as small, in a fraction of the time. Bands of
    // rows are packed on their own threads, each its own run of deflate blocks ending on a byte
    // boundary, joined into one zlib stream; the bands depend on the picture's size alone, so
    // the file's bytes do not depend on the machine.
    const std::size_t rowBytes = 1 + std::size_t(image.width) * (opaque ? 3 : 4);
    const int bands = std::max(1, (image.height + kRowsPerBand - 1) / kRowsPerBand);
    std::vector<PackedBand> packed(static_cast<std::size_t>(bands));
    auto pack = [&](int band) {
        const int from = band * kRowsPerBand;
        const int to = std::min(image.height, from + kRowsPerBand);
        std::vector<std::uint8_t> raw(rowBytes * std::size_t(std::max(0, to - from)));
        for (int y = from; y < to; ++y)
            FilterRow(image, y, opaque, raw.data() + std::size_t(y - from) * rowBytes);
        packed[std::size_t(band)] = PackBand(raw, band == bands - 1);
    };
    if (bands > 1) {
        engine::WorkerPool workers(engine::WorkerPool::DefaultThreads(kMaxPackers));
        workers.Run(bands, pack);
    } else {
        pack(0);
    }

    std::vector<std::uint8_t> stream = {kZlibMethod, kZlibFastest};
    uLong adler = adler32(0L, Z_NULL, 0);
    for (const PackedBand& band : packed) {
        stream.insert(stream.end(), band.bytes.begin(), band.bytes.end());
        adler = adler32_combine(adler, band.adler, z_off_t(band.rawSize));
    }
    Put32(stream, std::uint32_t(adler));
    PutChunk(out, "IDAT", stream);
    PutChunk(out, "IEND", {});
    return out;
}

bool PngFile::Write(const std::filesystem::path& path, const Image& image, std::string& error) {
    const std::vector<std::uint8_t> bytes = Encode(image);
    std::filesystem::path temporary = path;
    temporary += ".partial";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = "cannot write " + path.string();
            return false;
        }
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!file) {
            error = "write failed: " + path.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<Image> PngFile::Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        error = "not a PNG file";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> packed;
    bool ended = false;
    for (std::size_t at = kSignature.size(); !ended;) {
        if (at + 12 > bytes.size()) {
            error = "truncated chunk";
            return std::nullopt;
        }
        const std::uint32_t length = Get32(&bytes[at]);
        if (length > bytes.size() - at - 12) {
            error = "truncated chunk";
            return std::nullopt;
        }
        const std::uint8_t* type = &bytes[at + 4];
        const std::uint8_t* data = type + 4;
        if (std::uint32_t(crc32(0L, type, uInt(4 + length))) != Get32(data + length)) {
            error = "bad chunk CRC";
            return std::nullopt;
        }
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (name == "IHDR") {
            if (length != kIhdrSize || data[8] != kBitDepth ||
                (data[9] != kColourRgba && data[9] != kColourRgb) || data[12] != 0) {
                error = "unsupported PNG layout";
                return std::nullopt;
            }
            width = int(Get32(data));
            height = int(Get32(data + 4));
            channels = data[9] == kColourRgba ? 4 : 3;
            if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
                error = "bad image size";
                return std::nullopt;
            }
        } else if (name == "IDAT") {
            packed.insert(packed.end(), data, data + length);
        } else if (name == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (channels == 0) {
        error = "no IHDR chunk";
        return std::nullopt;
    }
    const std::size_t stride = std::size_t(width) * std::size_t(channels);
    std::vector<std::uint8_t> raw((stride + 1) * std::size_t(height));
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        error = "bad image data stream";
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * std::size_t(height));
    std::vector<std::uint8_t> previous(stride, 0), current(stride);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = raw.data() + std::size_t(y) * (stride + 1);
        const std::uint8_t filter = row[0];
        for (std::size_t i = 0; i < stride; ++i) {
            const int left = i >= std::size_t(channels) ? current[i - channels] : 0;
            const int up = previous[i];
            const int upLeft = i >= std::size_t(channels) ? previous[i - channels] : 0;
            int predictor = 0;
            switch (filter) {
                case 0:
                    predictor = 0;
                    break;
                case 1:
                    predictor = left;
                    break;
                case 2:
                    predictor = up;
                    break;
                case 3:
                    predictor = (left + up) / 2;
                    break;
                case 4:
                    predictor = Paeth(left, up, upLeft);
                    break;
                default:
                    error = "bad row filter";
                    return std::nullopt;
            }
            current[i] = std::uint8_t(row[1 + i] + predictor);
        }
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* px = current.data() + std::size_t(x) * std::size_t(channels);
            const std::uint8_t a = channels == 4 ? px[3] : 255;
            image.rgba[std::size_t(y) * std::size_t(width) + x] =
                PremultipliedPixel(px[0], px[1], px[2], a);
        }
        std::swap(previous, current);
    }
    return image;
}

std::optional<Image> PngFile::Read(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    return Decode(bytes, error);
}

}  // namespace teavora::desktop
