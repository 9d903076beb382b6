#include "platform/desktop/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/desktop/Deflater.h"
#include "platform/engine/WorkerPool.h"

namespace teavora::desktop {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourRgba = 6;
constexpr std::uint8_t kColourRgb = 2;
constexpr std::size_t kIhdrSize = 13;
constexpr int kMaxDimension = 1 << 14;  // refuse absurd sizes from a damaged file
constexpr std::uint8_t kFilterSub = 1;
constexpr std::uint8_t kFilterUp = 2;
constexpr std::uint8_t kZlibMethod = 0x78;   // deflate, a 32 KB window
constexpr std::uint8_t kZlibFastest = 0x01;  // the fastest level, with the header's check bits
constexpr int kRowsPerBand = 64;             // a band packed on its own
constexpr std::size_t kMaxPackers = 7;       // helper threads for a large picture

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

// One row's straight colour as the file has it: RGBA, or RGB for a wholly opaque picture (a
// screenshot: a quarter less to pack). `out` has a byte of room past the row.
void StraightRow(const Image& image, int y, bool opaque, std::uint8_t* out) {
    const int width = image.width;
    const Pixel* row = image.rgba.data() + std::size_t(y) * std::size_t(width);
    if (opaque) {
        if constexpr (std::endian::native == std::endian::little) {
            // A pixel's bytes are R, G, B, A in memory: each stored whole three bytes on from
            // the last, the next one writing over its alpha.
            for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, &row[x], 4);
        } else {
            for (int x = 0; x < width; ++x, out += 3) {
                out[0] = PixelR(row[x]);
                out[1] = PixelG(row[x]);
                out[2] = PixelB(row[x]);
            }
        }
        return;
    }
    for (int x = 0; x < width; ++x, out += 4) {
        const Pixel p = row[x];
        const std::uint8_t a = PixelA(p);
        if (a == 255) {  // the most of a picture: the colour is its own straight colour
            out[0] = PixelR(p);
            out[1] = PixelG(p);
            out[2] = PixelB(p);
        } else {
            out[0] = Unpremultiply(PixelR(p), a);
            out[1] = Unpremultiply(PixelG(p), a);
            out[2] = Unpremultiply(PixelB(p), a);
        }
        out[3] = a;
    }
}

// Whether rows [from, to) are wholly opaque.
bool Opaque(const Image& image, int from, int to) {
    const std::size_t w = std::size_t(image.width);
    Pixel all = ~Pixel(0);
    for (std::size_t i = std::size_t(from) * w; i < std::size_t(to) * w; ++i)
        all &= image.rgba[i];  // a loop the compiler widens
    return PixelA(all) == 255;
}

// How far a filtered byte is from zero, read as signed (the usual guess at which filter packs
// smaller is the row with the smaller sum).
std::uint32_t Cost(std::uint8_t v) {
    return std::min(v, std::uint8_t(-v));
}

// Writes a row with the cheaper of two filters: "up" (the row above subtracted: flat columns
// and vertical gradients become zeros) or "sub" (the pixel to the left: flat rows).
void FilterRow(const std::uint8_t* above, const std::uint8_t* row, std::size_t size, int channels,
               std::uint8_t* up, std::uint8_t* sub, std::uint8_t* out) {
    const std::size_t c = std::min(std::size_t(channels), size);
    std::uint64_t upCost = 0, subCost = 0;
    std::size_t i = 0;
    for (; i < c; ++i) {
        up[i] = std::uint8_t(row[i] - above[i]);
        sub[i] = row[i];
        upCost += Cost(up[i]);
        subCost += Cost(sub[i]);
    }
#ifdef __SSE2__
    // Sixteen bytes at a time, the same sums.
    const __m128i zero = _mm_setzero_si128();
    __m128i upSum = zero, subSum = zero;
    auto cost = [&](__m128i v) {
        return _mm_sad_epu8(_mm_min_epu8(v, _mm_sub_epi8(zero, v)), zero);
    };
    for (; i + 16 <= size; i += 16) {
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i u =
            _mm_sub_epi8(r, _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i)));
        const __m128i s =
            _mm_sub_epi8(r, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i - c)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(up + i), u);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sub + i), s);
        upSum = _mm_add_epi64(upSum, cost(u));
        subSum = _mm_add_epi64(subSum, cost(s));
    }
    auto total = [](__m128i v) {
        return std::uint64_t(_mm_cvtsi128_si32(v)) +
               std::uint64_t(_mm_cvtsi128_si32(_mm_unpackhi_epi64(v, v)));
    };
    upCost += total(upSum);
    subCost += total(subSum);
#endif
    for (; i < size; ++i) {
        up[i] = std::uint8_t(row[i] - above[i]);
        sub[i] = std::uint8_t(row[i] - row[i - c]);
        upCost += Cost(up[i]);
        subCost += Cost(sub[i]);
    }
    const bool useUp = upCost <= subCost;
    out[0] = useUp ? kFilterUp : kFilterSub;
    std::memcpy(out + 1, useUp ? up : sub, size);
}

// zlib's Adler-32 of the bytes; sixteen at a time where the machine can.
uLong Adler32(const std::uint8_t* p, std::size_t n) {
    constexpr std::uint32_t kModulus = 65521;
    constexpr std::size_t kMostBeforeModulus = 5552;  // zlib's NMAX: no sum overflows 32 bits
    std::uint32_t a = 1, b = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    // Each byte of a block of sixteen counts into the second sum 16, 15, ... 1 times.
    const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    auto total = [](__m128i v) {
        alignas(16) std::uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
        return std::uint64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
    };
    while (n >= 16) {
        const std::size_t length = std::min(n, kMostBeforeModulus) / 16 * 16;
        __m128i sum = zero, weighted = zero, sumsBefore = zero;
        for (std::size_t k = 0; k < length; k += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
            sumsBefore = _mm_add_epi32(sumsBefore, sum);
            sum = _mm_add_epi32(sum, _mm_sad_epu8(v, zero));
            weighted =
                _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), firstWeights));
            weighted =
                _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), lastWeights));
        }
        // Every block's sum counts sixteen times more for each block after it.
        weighted = _mm_add_epi32(weighted, _mm_slli_epi32(sumsBefore, 4));
        b = std::uint32_t((b + std::uint64_t(a) * length + total(weighted)) % kModulus);
        a = std::uint32_t((a + total(sum)) % kModulus);
        p += length;
        n -= length;
    }
#endif
    while (n > 0) {
        const std::size_t length = std::min(n, kMostBeforeModulus);
        for (std::size_t k = 0; k < length; ++k) {
            a += p[k];
            b += a;
        }
        a %= kModulus;
        b %= kModulus;
        p += length;
        n -= length;
    }
    return (uLong(b) << 16) | a;
}

struct PackedBand {
    std::vector<std::uint8_t> bytes;  // raw deflate blocks
    uLong adler = 0;                  // of the band's unpacked bytes
    uLong crc = 0;                    // of its packed bytes
    std::size_t rawSize = 0;
};

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::vector<std::uint8_t> PngFile::Encode(const Image& image, engine::WorkerPool* workers) {
    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, std::uint32_t(image.width));
    Put32(ihdr, std::uint32_t(image.height));
    // Bands of rows are looked at and packed on helper threads (a picture's pixels are read
    // from memory faster by several cores at once).
    const int bands = std::max(1, (image.height + kRowsPerBand - 1) / kRowsPerBand);
    std::optional<engine::WorkerPool> own;
    if (bands > 1 && !workers)
        workers = &own.emplace(engine::WorkerPool::DefaultThreads(kMaxPackers));
    auto share = [&](const std::function<void(int)>& work) {
        if (workers) {
            workers->Run(bands, work);
        } else {
            work(0);
        }
    };

    // Each row filtered, then packed by our own deflate: runs of a byte or a pixel are all the
    // repeats a game's screen has after filtering, found far faster than zlib's search finds
    // them. Bands of rows are packed on their own threads, each its own block ending on a byte
    // boundary, joined into one zlib stream; the bands depend on the picture's size alone, so
    // the file's bytes do not depend on the machine.
    std::vector<PackedBand> packed(static_cast<std::size_t>(bands));
    auto pack = [&](int band, bool opaque) {
        const int channels = opaque ? 3 : 4;
        const std::size_t stride = std::size_t(image.width) * std::size_t(channels);
        const std::size_t rowBytes = 1 + stride;
        const int from = band * kRowsPerBand;
        const int to = std::min(image.height, from + kRowsPerBand);
        // Every byte is written below: no need to clear it first.
        const std::size_t rawSize = rowBytes * std::size_t(std::max(0, to - from));
        const std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[rawSize]);
        std::vector<std::uint8_t> above(stride + 1, 0), row(stride + 1), up(stride), sub(stride);
        if (from > 0) StraightRow(image, from - 1, opaque, above.data());
        for (int y = from; y < to; ++y) {
            StraightRow(image, y, opaque, row.data());
            FilterRow(above.data(), row.data(), stride, channels, up.data(), sub.data(),
                      raw.get() + std::size_t(y - from) * rowBytes);
            std::swap(above, row);
        }
        PackedBand& out = packed[std::size_t(band)];
        out.bytes.clear();
        out.rawSize = rawSize;
        out.adler = Adler32(raw.get(), rawSize);
        Deflater::Pack(raw.get(), rawSize, channels, band == bands - 1, out.bytes);
        out.crc = crc32(0L, out.bytes.data(), uInt(out.bytes.size()));
    };
    // A wholly opaque picture (a screenshot) is stored as RGB: each band is packed so as soon as
    // its own rows prove opaque, read just before; should any band not be, every band is packed
    // again as RGBA.
    std::atomic<bool> opaque{true};
    share([&](int band) {
        const bool mine =
            Opaque(image, band * kRowsPerBand, std::min(image.height, (band + 1) * kRowsPerBand));
        if (!mine) opaque = false;
        if (opaque) pack(band, true);
    });
    if (!opaque) share([&](int band) { pack(band, false); });
    ihdr.insert(ihdr.end(), {kBitDepth, opaque ? kColourRgb : kColourRgba, 0, 0, 0});
    PutChunk(out, "IHDR", ihdr);

    // The IDAT chunk: the zlib header, the bands, the Adler-32 of all the rows; its CRC joined
    // from the bands' own.
    std::size_t length = 2 + 4;
    for (const PackedBand& band : packed) length += band.bytes.size();
    Put32(out, std::uint32_t(length));
    const std::size_t typeAt = out.size();
    out.reserve(out.size() + 4 + length + 4 + 12);
    for (const char c : {'I', 'D', 'A', 'T'}) out.push_back(std::uint8_t(c));
    out.push_back(kZlibMethod);
    out.push_back(kZlibFastest);
    uLong crc = crc32(0L, out.data() + typeAt, 4 + 2);
    uLong adler = adler32(0L, Z_NULL, 0);
    for (const PackedBand& band : packed) {
        out.insert(out.end(), band.bytes.begin(), band.bytes.end());
        crc = crc32_combine(crc, band.crc, z_off_t(band.bytes.size()));
        adler = adler32_combine(adler, band.adler, z_off_t(band.rawSize));
    }
    const std::size_t adlerAt = out.size();
    Put32(out, std::uint32_t(adler));
    crc = crc32(crc, out.data() + adlerAt, 4);
    Put32(out, std::uint32_t(crc));
    PutChunk(out, "IEND", {});
    return out;
}

bool PngFile::Write(const std::filesystem::path& path, const Image& image, std::string& error,
                    engine::WorkerPool* workers) {
    const std::vector<std::uint8_t> bytes = Encode(image, workers);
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
