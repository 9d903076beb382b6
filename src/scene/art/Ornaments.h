#pragma once
#include "scene/art/Painter.h"

namespace teavora::art {

// Little motifs shared by several pictures: glossy pearls, ice cubes, and the outline shapes
// of the badge icons.
class Ornaments {
  public:
    static Shape Star(Point centre, float outer, float inner, int points, float turn = 0);
    static Shape Heart(Point centre, float size);
    static Shape Drop(Point centre, float size);  // a tear drop, point up
    static Shape Leaf(Point centre, float length, float width, float radians);
    static Shape Sparkle(Point centre, float size);

    // A tapioca pearl (or any glossy ball): dark rim, lighter upper-left, a white glint.
    static void Ball(Painter& p, Point centre, float radius, ArtColor colour,
                     const Shape* clip = nullptr);
    // A translucent ice cube, turned a little.
    static void Ice(Painter& p, Point centre, float size, float radians,
                    const Shape* clip = nullptr);
};

}  // namespace teavora::art
