#include "platform/desktop/TextFit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using teavora::desktop::TextFit;
using ::testing::ElementsAre;

// A font whose every character is half the size wide and whose lines are 1.5 sizes apart.
TextFit::Measure HalfWidthFont(std::vector<int>* sizesMeasured = nullptr) {
    TextFit::Measure m;
    m.width = [sizesMeasured](std::string_view line, int size) {
        if (sizesMeasured) sizesMeasured->push_back(size);
        return int(line.size()) * size / 2;
    };
    m.lineHeight = [](int size) { return size * 3 / 2; };
    return m;
}

// At size 20 every character is 10 pixels wide.
TEST(TextFit, WrapsIntoAsFewLinesAsFillingThemGivesButEvensThemOut) {
    const struct {
        const char* text;
        int boxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"tilt to drink", 130, {"tilt to drink"}},
        {"tilt to drink", 129, {"tilt to", "drink"}},
        {"tilt to drink", 70, {"tilt to", "drink"}},
        {"tilt to drink", 69, {"tilt", "to", "drink"}},
        {"shake\nthree times", 200, {"shake", "three times"}},
        {"a\n\nb", 200, {"a", "", "b"}},
        {"strawberries", 50, {"strawberries"}},  // a word wider than the box keeps its line
        {"add strawberries now", 50, {"add", "strawberries", "now"}},
        // Filling the first line would leave one word alone on the second.
        {"Strawberry Milk Tea", 160, {"Strawberry", "Milk Tea"}},
        {"No recipes yet. Make your first one!", 320, {"No recipes yet. Make", "your first one!"}},
        {"pour the tea then add pearls", 130, {"pour the", "tea then", "add pearls"}},
        // Each paragraph is evened out on its own.
        {"Strawberry Milk Tea\nok", 160, {"Strawberry", "Milk Tea", "ok"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.boxWidth));
        const auto fit = TextFit::Wrap(c.text, 20, c.boxWidth, HalfWidthFont());
        EXPECT_EQ(fit.lines, c.lines);
        int widest = 0;
        for (const auto& line : c.lines) widest = std::max(widest, int(line.size()) * 10);
        EXPECT_EQ(fit.width, widest);
        EXPECT_EQ(fit.lineHeight, 30);
        EXPECT_EQ(fit.height, 30 * int(c.lines.size()));
    }
}

TEST(TextFit, ShrinksByATenthUntilTheLinesFitButNeverBelowTheMinimum) {
    // Fits at once: the asked size, rounded.
    EXPECT_EQ(TextFit::Fit("drink", 19.6f, 100, 30, HalfWidthFont()).pixelSize, 20);
    // Too tall on two lines at 20 (60 > 40): 18 still wraps (9 per character), 16 fits on one.
    std::vector<int> sizes;
    const auto fit = TextFit::Fit("tilt to drink", 20, 105, 40, HalfWidthFont(&sizes));
    EXPECT_EQ(fit.pixelSize, 16);
    EXPECT_THAT(fit.lines, ElementsAre("tilt to drink"));
    EXPECT_TRUE(fit.Fits(105, 40));
    EXPECT_THAT(sizes, ::testing::IsSupersetOf({20, 18, 16}));
    // A box nothing fits: down to the minimum and no further; a size asked below it is raised.
    const auto tiny = TextFit::Fit("strawberries", 80, 5, 5, HalfWidthFont());
    EXPECT_EQ(tiny.pixelSize, TextFit::kMinPixelSize);
    EXPECT_FALSE(tiny.Fits(5, 5));
    EXPECT_EQ(TextFit::Fit("a", 3, 100, 100, HalfWidthFont()).pixelSize, TextFit::kMinPixelSize);
}

// A script with a tall line (3 sizes) whose glyphs lie where the painter says: a one-line label
// taller than its box keeps its size when, the line centred on the box, every glyph stays in
// it; the picture is then the box's height, cut from the line's middle.
TEST(TextFit, ALineTallerThanTheBoxFitsWhenItsGlyphsStayInIt) {
    auto tallFont = [](TextFit::Ink (*ink)(int size)) {
        TextFit::Measure m = HalfWidthFont();
        m.lineHeight = [](int size) { return size * 3; };
        m.ink = [ink](std::string_view, int size) { return ink(size); };
        return m;
    };
    const auto middle = tallFont([](int size) { return TextFit::Ink{size, 2 * size}; });
    // One line 60 high at 20, its glyphs on rows 20..40; a 30-high box keeps rows 15..45.
    const auto one = TextFit::Fit("drink", 20, 100, 30, middle);
    EXPECT_EQ(one.pixelSize, 20);
    EXPECT_EQ(one.height, 30);
    EXPECT_EQ(one.top, 15);
    EXPECT_TRUE(one.Fits(100, 30));
    // Two lines keep their whole height, glyphs or not: 120 at 20 is too tall for 80, and the
    // label shrinks until it fits on one line (16).
    const auto two = TextFit::Fit("tilt to drink", 20, 105, 80, middle);
    EXPECT_EQ(two.pixelSize, 16);
    EXPECT_THAT(two.lines, ElementsAre("tilt to drink"));
    EXPECT_EQ(two.top, 0);
    // Glyphs at the line's top would be cut: shrunk until the whole line fits (30 at 10).
    const auto high = TextFit::Fit("drink", 20, 100, 30, tallFont([](int size) {
                                       return TextFit::Ink{0, size};
                                   }));
    EXPECT_EQ(high.pixelSize, 10);
    EXPECT_EQ(high.top, 0);
    EXPECT_EQ(high.height, 30);
    // A line that fits whole keeps its full height.
    EXPECT_EQ(TextFit::Fit("drink", 20, 100, 60, middle).height, 60);
}

}  // namespace
