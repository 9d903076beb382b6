/*
 * Runs ShapesTouch and b2TestOverlap side by side over a dense grid of placements and demands the
 * same answer each time. Shapes supplies circles, polygons and an edge, some of them set off from
 * their own origin. One shape of a pair stays still while the other is moved and turned.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/ShapesTouch.h"

namespace teavora::physics {
namespace {

// The shortcut must never answer otherwise than Box2D's own test: each shape is swept across
// every other at a few turns, from far apart to deep inside.
struct NamedShape {
    std::string name;
    // Held through the base class so that different shapes fit one list, which owns them.
    std::unique_ptr<b2Shape> shape;
};

std::vector<NamedShape> Shapes() {
    std::vector<NamedShape> shapes;
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = 0.3f;
    shapes.push_back({"circle", std::move(circle)});
    auto offCircle = std::make_unique<b2CircleShape>();  // a capsule's end disc
    offCircle->m_p.Set(0.5f, 0.2f);
    offCircle->m_radius = 0.1f;
    shapes.push_back({"off-centre circle", std::move(offCircle)});
    auto box = std::make_unique<b2PolygonShape>();
    // SetAsBox takes half sizes, so this box is 2 wide and 0.8 high.
    box->SetAsBox(1.0f, 0.4f);
    shapes.push_back({"box", std::move(box)});
    auto shifted = std::make_unique<b2PolygonShape>();
    shifted->SetAsBox(0.25f, 0.6f, b2Vec2(-0.3f, 0.1f), 0.4f);
    shapes.push_back({"turned box", std::move(shifted)});
    auto triangle = std::make_unique<b2PolygonShape>();
    const b2Vec2 corners[] = {{-0.5f, -0.3f}, {0.6f, -0.2f}, {0.0f, 0.7f}};
    triangle->Set(corners, 3);
    shapes.push_back({"triangle", std::move(triangle)});
    auto edge = std::make_unique<b2EdgeShape>();
    edge->SetTwoSided(b2Vec2(-0.8f, 0), b2Vec2(0.8f, 0.3f));
    shapes.push_back({"edge", std::move(edge)});
    return shapes;
}

TEST(ShapesTouch, AnswersAsBox2DDoesForEveryPairAndPlacement) {
    constexpr float kSpan = 2.0f;
    constexpr float kStep = 0.025f;
    const auto shapes = Shapes();
    // Moved and turned itself, so a mix-up between local and world coordinates would show.
    const b2Transform still(b2Vec2(0.2f, -0.1f), b2Rot(0.3f));
    int touching = 0, apart = 0;
    for (const auto& a : shapes) {
        // Pairs are visited in both orders and with themselves, 6 by 6, so swapped arguments are
        // covered too.
        for (const auto& b : shapes) {
            for (float angle : {0.0f, 0.7f, 2.1f}) {
                for (float x = -kSpan; x <= kSpan; x += kStep) {
                    // Rows lie four times as far apart as columns, 0.1 against 0.025, which keeps
                    // the sweep smaller.
                    for (float y = -kSpan; y <= kSpan; y += 4 * kStep) {
                        const b2Transform moved(b2Vec2(x, y), b2Rot(angle));
                        const bool expected =
                            b2TestOverlap(a.shape.get(), 0, b.shape.get(), 0, still, moved);
                        ASSERT_EQ(ShapesTouch(*a.shape, 0, still, *b.shape, 0, moved), expected)
                            << a.name << " at rest, " << b.name << " at (" << x << ", " << y
                            << ") turned " << angle;
                        ++(expected ? touching : apart);
                    }
                }
            }
        }
    }
    // Without these counts, a sweep that only ever saw one answer would pass.
    EXPECT_GT(touching, 1000) << "the sweep reaches deep inside";
    EXPECT_GT(apart, 1000);
}

}  // namespace
}  // namespace teavora::physics
