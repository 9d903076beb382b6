/*
 * Names a fixed set of compile-time colours, so drawings share one palette instead of repeating
 * hex values. The topping drawings take their white, cream, ink and pink from here and thin some
 * of them per use with Alpha.
 */
#pragma once
#include "scene/art/ArtColor.h"

namespace teavora::art {

// The game's colours: warm milk-tea browns, pastel pinks and mint, cream highlights.
struct Palette {
    static constexpr ArtColor kCream = ArtColor::Hex(0xFFF6EA);
    static constexpr ArtColor kMilk = ArtColor::Hex(0xF6E3CC);
    static constexpr ArtColor kLatte = ArtColor::Hex(0xD9A877);
    static constexpr ArtColor kCaramel = ArtColor::Hex(0xC0783F);
    static constexpr ArtColor kCocoa = ArtColor::Hex(0x6B3E26);
    static constexpr ArtColor kEspresso = ArtColor::Hex(0x3B2216);
    static constexpr ArtColor kPearl = ArtColor::Hex(0x2E1A12);
    static constexpr ArtColor kPink = ArtColor::Hex(0xF59AB4);
    static constexpr ArtColor kBlush = ArtColor::Hex(0xFFD3DF);
    static constexpr ArtColor kMint = ArtColor::Hex(0x7FD6B5);
    static constexpr ArtColor kMintPale = ArtColor::Hex(0xCFF3E4);
    static constexpr ArtColor kPeach = ArtColor::Hex(0xFFB88A);
    static constexpr ArtColor kButter = ArtColor::Hex(0xFFE08A);
    static constexpr ArtColor kLavender = ArtColor::Hex(0xC3B1E8);
    static constexpr ArtColor kSky = ArtColor::Hex(0xA9DDF5);
    static constexpr ArtColor kCoral = ArtColor::Hex(0xFF7F6E);
    static constexpr ArtColor kWhite = ArtColor::Hex(0xFFFFFF);
    static constexpr ArtColor kInk = ArtColor::Hex(0x4A2C22);  // outlines and glyphs on light
    // The same hex digits as kEspresso, with 0.28 passed as well. The value is written out, not
    // derived, so a change to that brown has to be repeated here if the two are to stay matched.
    static constexpr ArtColor kShadow = ArtColor::Hex(0x3B2216, 0.28f);
};

}  // namespace teavora::art
