#pragma once
#include <span>
#include <vector>

#include "platform/engine/Logger.h"
#include "platform/engine/Vector.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;
class b2Shape;

namespace teavora::physics {

// Turns a collider's shapes, given in its object's local units, into Box2D fixtures on a body:
// each point is moved by the collider's offset and scaled by the object's scale. Shapes too small
// to simulate are skipped with a warning rather than handed to Box2D (which asserts on them).
class ShapeBuilder {
  public:
    ShapeBuilder(b2Body& body, const b2FixtureDef& base, engine::Vector2 offset,
                 engine::Vector2 scale, engine::Logger& log, std::vector<b2Fixture*>& out);

    void AddCircle(engine::Vector2 center, float radius);
    void AddBox(engine::Vector2 center, engine::Vector2 size);
    // The convex hull of the points (Box2D polygons are convex); split into pieces when it has
    // more corners than one Box2D polygon takes.
    void AddPolygon(std::span<const engine::Vector2> points);
    // A two-sided segment: solid from both sides, whatever the winding of the chain it belongs to.
    void AddEdge(engine::Vector2 a, engine::Vector2 b, float radius);

    engine::Vector2 scale() const { return scale_; }

  private:
    engine::Vector2 Place(engine::Vector2 local) const;
    void Create(const b2Shape& shape);

    b2Body* body_;
    const b2FixtureDef* base_;
    engine::Vector2 offset_;
    engine::Vector2 scale_;
    engine::Logger* log_;
    std::vector<b2Fixture*>* out_;
};

}  // namespace teavora::physics
