#include "platform/desktop/LabelCache.h"

#include <gtest/gtest.h>

namespace {

using teavora::desktop::Image;
using teavora::desktop::LabelCache;

Image Picture(int width) {
    Image image;
    image.width = width;
    image.height = 1;
    image.rgba.assign(std::size_t(width), 0);
    return image;
}

// A label drawn every frame stays; one left off the screen for a whole frame goes, so the
// cache holds what is shown and not every text ever drawn.
TEST(LabelCache, KeepsWhatEachFrameUsesAndDropsTheRestAfterAFrame) {
    LabelCache cache;
    const LabelCache::Key shown{"Play", 40, true, 1, 300, 80};
    const LabelCache::Key gone{"Back", 40, true, 1, 300, 80};
    const Image* stored = cache.Store(shown, Picture(7));
    cache.Store(gone, Picture(9));

    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(cache.Find(shown), stored) << "frame " << frame;  // the same picture, not a copy
        cache.Trim();
    }
    EXPECT_EQ(cache.Find(gone), nullptr);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.Find(shown)->width, 7);
}

// Every part of the key picks its own picture: the same text at another size, weight,
// alignment or box is shaped again.
TEST(LabelCache, EveryPartOfTheKeyTellsPicturesApart) {
    const LabelCache::Key base{"Play", 40, false, 0, 300, 80};
    LabelCache::Key others[] = {base, base, base, base, base, base};
    others[0].text = "Pla";
    others[1].pixelSize = 41;
    others[2].bold = true;
    others[3].align = 2;
    others[4].boxWidth = 299;
    others[5].boxHeight = 81;
    LabelCache cache;
    cache.Store(base, Picture(1));
    for (const LabelCache::Key& other : others) {
        SCOPED_TRACE(other.text + " " + std::to_string(other.pixelSize));
        EXPECT_EQ(cache.Find(other), nullptr);
    }
}

}  // namespace
