#include "platform/desktop/PngFile.h"

#include <gtest/gtest.h>

#include "platform/engine/WorkerPool.h"
#include "support/TempDir.h"

namespace teavora::desktop {
namespace {

Image Gradient(int w, int h) {
    Image img{w, h, std::vector<std::uint32_t>(std::size_t(w) * std::size_t(h))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Opaque except one transparent and one half-covered column.
            const std::uint8_t a = x == 0 ? 0 : x == 1 ? 128 : 255;
            img.rgba[std::size_t(y) * std::size_t(w) + x] = PremultipliedPixel(
                std::uint8_t(x * 255 / w), std::uint8_t(y * 255 / h), std::uint8_t(x ^ y), a);
        }
    return img;
}

TEST(PngFile, WritesAFileThatReadsBackPixelForPixel) {
    test::TempDir dir;
    const Image img = Gradient(37, 21);
    std::string error;
    ASSERT_TRUE(PngFile::Write(dir / "a.png", img, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png.partial"));
    auto back = PngFile::Read(dir / "a.png", error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->width, 37);
    ASSERT_EQ(back->height, 21);
    for (int y = 0; y < 21; ++y)
        for (int x = 2; x < 37; ++x) ASSERT_EQ(back->At(x, y), img.At(x, y)) << x << "," << y;
    EXPECT_EQ(back->At(0, 5), 0u);  // transparent stays transparent
    EXPECT_EQ(PixelA(back->At(1, 5)), 128);
}

// Tall pictures are packed in bands of rows on several threads and joined into one stream;
// a wholly opaque one (a screenshot) is written without its alpha, one see-through pixel in its
// last band keeps the alpha for all of it. Each reads back exactly, and the bytes are the same
// whichever pool packs them.
TEST(PngFile, TallAndOpaquePicturesReadBackPixelForPixel) {
    Image withClear = Gradient(50, 301);
    Image opaque = withClear;
    for (auto& p : opaque.rgba) p |= PackPixel(0, 0, 0, 255);
    Image lateClear = opaque;
    lateClear.rgba[std::size_t(299) * 50 + 7] = PremultipliedPixel(200, 100, 50, 64);
    engine::WorkerPool pool(3);
    for (const Image* img : {&withClear, &opaque, &lateClear}) {
        const auto bytes = PngFile::Encode(*img);
        EXPECT_EQ(bytes[25], img == &opaque ? 2 : 6);  // RGB, or RGBA
        EXPECT_EQ(PngFile::Encode(*img, &pool), bytes);
        std::string error;
        auto back = PngFile::Decode(bytes, error);
        ASSERT_TRUE(back) << error;
        ASSERT_EQ(back->width, img->width);
        ASSERT_EQ(back->height, img->height);
        for (int y = 0; y < img->height; ++y)
            for (int x = 2; x < img->width; ++x)
                ASSERT_EQ(back->At(x, y), img->At(x, y)) << x << "," << y;
    }
}

TEST(PngFile, HeaderIsStandard) {
    const auto bytes = PngFile::Encode(Gradient(300, 7));
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(bytes[16 + 2], 300 >> 8);  // width, big-endian
    EXPECT_EQ(bytes[16 + 3], 300 & 0xFF);
    EXPECT_EQ(bytes[16 + 7], 7);
    EXPECT_EQ(bytes[24], 8);  // bit depth
    EXPECT_EQ(bytes[25], 6);  // RGBA
}

TEST(PngFile, DamagedFilesAreRefusedWithAReason) {
    const auto good = PngFile::Encode(Gradient(8, 8));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    auto flipped = good;
    flipped[40] ^= 0x10;  // inside the image data: its CRC no longer matches
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + good.size() / 2);
    std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    const Case cases[] = {{"flipped bit", flipped, "bad chunk CRC"},
                          {"truncated", cut, "truncated chunk"},
                          {"not a png", text, "not a PNG file"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PngFile::Decode(c.bytes, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(PngFile, UnwritablePathFailsCleanly) {
    std::string error;
    EXPECT_FALSE(PngFile::Write("/nonexistent-dir/x.png", Gradient(2, 2), error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace teavora::desktop
