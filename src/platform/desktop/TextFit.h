#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace teavora::desktop {

// How a label fits its box, decided the same way whichever engine shapes and draws it (SDL_ttf
// in the window, the browser's canvas in the page): the painter only measures lines and draws
// the lines it is given.
//
// Wrapping: the text breaks at its line breaks, and a paragraph wider than the box breaks at
// spaces (the space goes) into as few lines as filling each line in turn would give, but evened
// out: the breaks are those of the narrowest width that needs no more lines, so a two-line name
// reads "Strawberry / Milk Tea", not "Strawberry Milk / Tea". A word wider than the box stands
// on a line of its own. Shrinking: from the asked size (never below kMinPixelSize), while
// the lines are wider or taller than the box, the size becomes kShrinkStep of itself (at most
// kMaxFitAttempts times, never below kMinPixelSize) and the text is wrapped again.
//
// Height: a font's line is as tall as its tallest marks could need (Noto Sans Arabic's is 2.1
// sizes, Latin's 1.4), far more than most words' glyphs take. A single line taller than the box
// still fits when the painter tells where its glyphs lie (Measure::ink) and, the line centred on
// the box, every glyph stays in it: the picture is then the box's height, cut from the line's
// middle. So a one-line label in a script with a tall line is not shrunk for room its glyphs
// never use. Several lines keep their whole height (pressed into the box by their glyphs, they
// would touch its edges with the line's wide gap between them).
class TextFit {
  public:
    static constexpr int kMinPixelSize = 10;  // never shrink a label below this
    static constexpr float kShrinkStep = 0.9f;
    static constexpr int kMaxFitAttempts = 24;

    // The rows of a line's box its glyphs cover, counted from the line's top: [top, bottom).
    struct Ink {
        int top = 0;
        int bottom = 0;
    };
    // The painter's side: a line's width in pixels as it shapes it, and its line height, at a
    // pixel size; optionally where a line's glyphs lie in its box (without it, lines must fit
    // whole).
    struct Measure {
        std::function<int(std::string_view line, int pixelSize)> width;
        std::function<int(int pixelSize)> lineHeight;
        std::function<Ink(std::string_view line, int pixelSize)> ink;
    };
    struct Lines {
        int pixelSize = kMinPixelSize;
        std::vector<std::string> lines;
        int width = 0;       // the widest line
        int lineHeight = 0;  // from one line's top to the next's
        int height = 0;      // the picture: every line, or the box's height where only the ink fits
        int top = 0;         // rows of the lines cut off above the picture (then the first line's
                             // top lies this far above the picture's)
        bool Fits(int boxWidth, int boxHeight) const {
            return width <= boxWidth && height <= boxHeight;
        }
    };

    // The size a label asks for, in whole pixels.
    static int RequestedSize(float pixelSize);
    // The text wrapped to boxWidth at one size.
    static Lines Wrap(std::string_view utf8, int pixelSize, int boxWidth, const Measure& measure);
    // The text wrapped and shrunk until it fits boxWidth x boxHeight (or can shrink no more).
    static Lines Fit(std::string_view utf8, float pixelSize, int boxWidth, int boxHeight,
                     const Measure& measure);
};

}  // namespace teavora::desktop
