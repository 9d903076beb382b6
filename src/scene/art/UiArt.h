#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "scene/art/Painter.h"

namespace teavora::art {

// The gameplay cup and straw, the liquid's mask, and the interface: buttons, icons, cards,
// frames, veils and the hint hand. Everything is drawn to fill the size asked for; round
// buttons keep round in the middle of a wide request.
class UiArt {
  public:
    static bool Draw(std::string_view name, Painter& p);
    static std::vector<std::string> Names();
    // The inside of the gameplay cup in a box of w x h laid out as "cup": the liquid's outline.
    static Shape CupInsideShape(float w, float h);
    // The body of a card picture ("dialog" and the other cards) drawn w x h, inside its border;
    // the margin around it holds the shadow. What a layout puts on a card keeps within it.
    static Box CardBody(float w, float h);
    // Where a picture shows through a "picture_frame" drawn w x h: an "item_frame" card whose
    // rim, drawn over the picture, rounds its corners. A layout puts the picture a little
    // beyond this box, so the rim covers the picture's edge.
    static Box PictureWindow(float w, float h);
};

}  // namespace teavora::art
