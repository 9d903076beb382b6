#include "platform/desktop/Deflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace teavora::desktop {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Inflates a raw deflate stream with zlib; fails the test unless it ends cleanly.
Bytes Inflate(const Bytes& packed, std::size_t expected) {
    Bytes out(expected + 1);
    z_stream zs{};
    EXPECT_EQ(inflateInit2(&zs, -15), Z_OK);
    zs.next_in = const_cast<Bytef*>(packed.data());
    zs.avail_in = uInt(packed.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END) << (zs.msg ? zs.msg : "");
    EXPECT_EQ(zs.avail_in, 0u);  // nothing left after the final block
    out.resize(zs.total_out);
    inflateEnd(&zs);
    return out;
}

Bytes Random(std::size_t n, unsigned seed, int values = 256) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& v : b) v = std::uint8_t(rng() % unsigned(values));
    return b;
}

// Byte k appears about as often as the k-th Fibonacci number, shuffled: the plain Huffman
// tree for such counts is deeper than deflate's 15 bits, so the codes must be shortened.
Bytes FibonacciCounts() {
    Bytes b;
    std::uint32_t f0 = 1, f1 = 1;
    for (int k = 0; k < 27; ++k) {
        b.insert(b.end(), f0, std::uint8_t(k * 7));
        const std::uint32_t next = f0 + f1;
        f0 = f1;
        f1 = next;
    }
    std::shuffle(b.begin(), b.end(), std::mt19937(7));
    return b;
}

Bytes Pixels(int repeatEvery, std::size_t n) {
    Bytes b;
    const Bytes pixel = Random(std::size_t(repeatEvery), 3);
    while (b.size() < n) {
        b.insert(b.end(), pixel.begin(), pixel.end());
        if (b.size() % 997 < 5) b.push_back(std::uint8_t(b.size()));  // the run breaks now and then
    }
    return b;
}

TEST(DeflaterTest, PackedBytesInflateToThemselves) {
    struct Case {
        const char* what;
        Bytes data;
        int repeatDistance;
    };
    Bytes screenLike = Random(5000, 1, 4);  // few values: short codes and short runs
    const Bytes zeros(70000, 0);
    screenLike.insert(screenLike.end(), zeros.begin(), zeros.end());
    const Case cases[] = {
        {"nothing", {}, 3},
        {"one byte", {42}, 3},
        {"a long run of one byte (matches of 258 and the rest)", Bytes(100000, 9), 3},
        {"runs of a 3-byte pixel", Pixels(3, 20000), 3},
        {"runs of a 4-byte pixel", Pixels(4, 20000), 4},
        {"no repeats at all", Random(65536, 2), 3},
        {"few values, then a flat stretch", screenLike, 3},
        {"counts that need codes shortened to 15 bits", FibonacciCounts(), 4},
    };
    for (const Case& c : cases) {
        Bytes packed;
        Deflater::Pack(c.data.data(), c.data.size(), c.repeatDistance, true, packed);
        EXPECT_EQ(Inflate(packed, c.data.size()), c.data) << c.what;
    }
}

// Pieces packed on their own and put end to end are one stream of the joined bytes, as the
// PNG file's bands are.
TEST(DeflaterTest, PiecesPackedApartJoinIntoOneStream) {
    const Bytes pieces[] = {Pixels(3, 3000), Bytes(500, 0), Random(777, 5), {1, 2}};
    Bytes packed, whole;
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        Deflater::Pack(pieces[i].data(), pieces[i].size(), 3, i + 1 == std::size(pieces), packed);
        whole.insert(whole.end(), pieces[i].begin(), pieces[i].end());
    }
    EXPECT_EQ(Inflate(packed, whole.size()), whole);
}

}  // namespace
}  // namespace teavora::desktop
