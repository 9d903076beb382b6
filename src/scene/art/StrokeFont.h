#pragma once
#include <string_view>

#include "scene/art/Shape.h"

namespace teavora::art {

// Rounded capital letters made of strokes, for the few words drawn into pictures (the title,
// the label badges). Letters it does not know are left as spaces.
class StrokeFont {
  public:
    // The word's outline, its top-left corner at origin, capitals `height` pixels tall, strokes
    // `weight` pixels thick.
    static Shape Word(std::string_view text, Point origin, float height, float weight);
    // The word's width for that height and weight, so callers can centre or fit it.
    static float Width(std::string_view text, float height, float weight);
};

}  // namespace teavora::art
