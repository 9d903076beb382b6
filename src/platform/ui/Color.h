/*
 * Plain colour value, opaque white unless set.
 */
#pragma once
#include <cstdint>

namespace teavora::ui {

// A colour with components in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    // Takes 0xRRGGBB, so 0x4a2c1a gives r = 74/255; higher bits are masked off, never read as
    // alpha.
    static constexpr Color Rgb(std::uint32_t hex, float alpha = 1) {
        return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f,
                alpha};
    }
    friend bool operator==(Color, Color) = default;
};

}  // namespace teavora::ui
