/*
 * Turns a position into a gradient colour: the builders store a prescaled direction or inverse
 * radius, At reduces a point to one number t, and Sample blends the two stops around it. Stops
 * must be non-empty and in ascending order.
 */
#include "scene/art/Paint.h"

#include <algorithm>
#include <cmath>

namespace teavora::art {

Paint Paint::Linear(Point from, Point to, std::vector<Stop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.origin_ = from;
    const float dx = to.x - from.x, dy = to.y - from.y;
    // The floor avoids dividing by zero when both points coincide; t is then 0 everywhere.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    // From y 10 to y 30, dy_ is 20 / 400 = 0.05, so At gives t = 0.5 at y 20.
    p.dx_ = dx / len2;
    p.dy_ = dy / len2;
    p.stops_ = std::move(stops);
    return p;
}

Paint Paint::Radial(Point centre, float radius, std::vector<Stop> stops) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.origin_ = centre;
    p.dx_ = 1 / std::max(radius, 1e-3f);
    p.stops_ = std::move(stops);
    return p;
}

Paint Paint::Faded(float alpha) const {
    Paint p = *this;
    for (auto& s : p.stops_) s.colour.a *= alpha;
    return p;
}

ArtColor Paint::At(float x, float y) const {
    switch (kind_) {
        case Kind::Solid:
            return stops_.front().colour;
        case Kind::Linear:
            return Sample((x - origin_.x) * dx_ + (y - origin_.y) * dy_);
        case Kind::Radial: {
            const float ox = x - origin_.x, oy = y - origin_.y;
            return Sample(std::sqrt(ox * ox + oy * oy) * dx_);
        }
    }
    return stops_.front().colour;
}

ArtColor Paint::Sample(float t) const {
    if (t <= stops_.front().at) return stops_.front().colour;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        // Of two stops at the same place, the earlier colours that exact t and the later takes
        // over just past it, giving a hard edge.
        if (t <= stops_[i].at) {
            const Stop& a = stops_[i - 1];
            const Stop& b = stops_[i];
            const float span = b.at - a.at;
            return ArtColor::Mix(a.colour, b.colour, span > 0 ? (t - a.at) / span : 1);
        }
    }
    return stops_.back().colour;
}

}  // namespace teavora::art
