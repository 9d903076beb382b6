#pragma once
#include <vector>

#include "scene/art/ArtColor.h"
#include "scene/art/Shape.h"

namespace teavora::art {

// What a shape is filled with: one colour, or a linear or radial gradient through colour stops.
class Paint {
  public:
    struct Stop {
        float at;  // 0 at the gradient's start, 1 at its end
        ArtColor colour;
    };

    Paint(ArtColor solid) : stops_{{0, solid}} {}  // NOLINT: a colour paints as itself
    static Paint Linear(Point from, Point to, std::vector<Stop> stops);
    static Paint Linear(Point from, Point to, ArtColor a, ArtColor b) {
        return Linear(from, to, {{0, a}, {1, b}});
    }
    static Paint Radial(Point centre, float radius, std::vector<Stop> stops);
    static Paint Radial(Point centre, float radius, ArtColor inner, ArtColor outer) {
        return Radial(centre, radius, {{0, inner}, {1, outer}});
    }

    ArtColor At(float x, float y) const;
    // The same colour everywhere, or along each row (a top-to-bottom gradient): painting then
    // looks the colour up once per shape or per row.
    bool IsSolid() const { return kind_ == Kind::Solid; }
    bool IsSameAlongRows() const { return IsSolid() || (kind_ == Kind::Linear && dx_ == 0); }
    // The same colour down each column (a left-to-right gradient): At(x, y) is At(x, any y)
    // exactly, its y term being zero.
    bool IsSameAlongColumns() const { return kind_ == Kind::Linear && dy_ == 0; }
    // The same paint with every stop's alpha scaled.
    Paint Faded(float alpha) const;

  private:
    enum class Kind { Solid, Linear, Radial };
    Paint() = default;
    ArtColor Sample(float t) const;

    Kind kind_ = Kind::Solid;
    Point origin_;
    float dx_ = 0, dy_ = 0;  // linear: the direction over its squared length; radial: 1/radius
    std::vector<Stop> stops_;
};

}  // namespace teavora::art
