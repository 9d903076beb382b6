#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameView.h"
#include "app/SceneArt.h"
#include "scene/WorldBuilder.h"
#include "support/GameFixture.h"

using teavora::engine::Vector2;
using teavora::engine::Vector3;
using teavora::headless::TapResult;

namespace {

// Anti-aliased edges of a piece may blend into the glass by a pixel or two.
constexpr float kEdgePixels = 2.0f;
constexpr int kPieces = 15;
constexpr int kTappableToppings = 4;  // the first four of the catalogue start unlocked

struct GlassShape {
    int width, height;
};

// Pieces resting in the cup, the phone held one way and then the other: wherever the pieces
// press against a wall, the pixels they change lie inside the glass's inner outline.
class CupGlassTest : public teavora::test::GameFixture,
                     public ::testing::WithParamInterface<GlassShape> {
  protected:
    void SetUp() override {
        teavora::app::GameConfig config;
        config.dataDir = dir.path();
        config.clock = teavora::engine::Calendar::ParseLocal("2026-12-22T10:00:00");
        config.screen.width = GetParam().width;
        config.screen.height = GetParam().height;
        config.screen.safeArea = {0, 0, float(GetParam().width), float(GetParam().height)};
        std::string error;
        app = teavora::app::GameApp::Create(config, error);
        ASSERT_TRUE(app) << error;
        game = std::make_unique<teavora::app::HeadlessGame>(*app);
    }

    // The glass's inner outline on screen (y down), open upwards: the walls from the foot up
    // past the rim, so a piece falling in from above is never counted as outside.
    std::vector<Vector2> InnerOutline() {
        using W = WorldBuilder;
        const auto& cup = app->scene().Find("cup")->transform();
        const auto camera = teavora::app::SceneArt::WorldCamera();
        const float w = float(app->screen().width), h = float(app->screen().height);
        float ppu = camera.pixelsPerUnit * h / camera.designHeight;
        if (const float aspect = w / h; camera.maxAspect > 0 && aspect > camera.maxAspect)
            ppu *= camera.maxAspect / aspect;
        auto screen = [&](float x, float y) {
            const Vector3 p = cup.TransformPoint({x, y, 0});
            return Vector2{w / 2 + (p.x - camera.center.x) * ppu,
                           h / 2 - (p.y - camera.center.y) * ppu};
        };
        // The walls carried on above the rim at their own slope.
        constexpr float kAbove = 6.0f;
        const float slope =
            (W::kCupRimHalfWidth - W::kCupBottomHalfWidth) / (W::kCupRimY - W::kCupBottomY);
        const float topHalf = W::kCupRimHalfWidth + slope * kAbove;
        return {screen(-W::kCupBottomHalfWidth, W::kCupBottomY),
                screen(W::kCupBottomHalfWidth, W::kCupBottomY),
                screen(topHalf, W::kCupRimY + kAbove), screen(-topHalf, W::kCupRimY + kAbove)};
    }

    // Pixels that show a piece (they change when the pieces are hidden) outside the outline.
    int PiecePixelsOutside(teavora::app::GameView& view) {
        const std::vector<std::uint32_t> with = view.Render().rgba;
        auto* pieces = app->scene().Find("toppingContainer");
        pieces->SetActive(false);
        const auto& without = view.Render();
        pieces->SetActive(true);
        const auto outline = InnerOutline();
        int outside = 0;
        for (int y = 0; y < without.height; ++y) {
            for (int x = 0; x < without.width; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(without.width) + x;
                if (with[i] != without.rgba[i] && !Inside(outline, {x + 0.5f, y + 0.5f})) ++outside;
            }
        }
        return outside;
    }

    // Within kEdgePixels of a convex outline whose corners run anticlockwise on screen (y down).
    static bool Inside(const std::vector<Vector2>& outline, Vector2 p) {
        for (std::size_t k = 0; k < outline.size(); ++k) {
            const Vector2 a = outline[k], b = outline[(k + 1) % outline.size()];
            const Vector2 edge = b - a, to = p - a;
            const float distance = (edge.y * to.x - edge.x * to.y) / std::hypot(edge.x, edge.y);
            if (distance < -kEdgePixels) return false;
        }
        return true;
    }
};

TEST_P(CupGlassTest, PiecesNeverShowBeyondTheGlassWalls) {
    ToFirstDrink();
    Seconds(4);
    TapOk("toppingList");
    for (int i = 0; i < kPieces; ++i) {
        TapOk("ToppingItem[" + std::to_string(i % kTappableToppings) + "]");
        Seconds(0.2);
    }
    TapOk("toppingList");
    ASSERT_EQ(Pieces(), kPieces);
    teavora::app::GameView view(*app);
    const struct {
        const char* pose;
        Vector3 accel;
    } poses[] = {{"upright", {0, -1, 0}},
                 {"tilted left, pieces on the left wall", {-0.5f, -0.87f, 0}},
                 {"tilted right, pieces on the right wall", {0.34f, -0.94f, 0}}};
    for (const auto& p : poses) {
        game->SetAcceleration(p.accel);
        Seconds(2.5);
        ASSERT_EQ(Pieces(), kPieces) << p.pose;
        EXPECT_EQ(PiecePixelsOutside(view), 0) << p.pose;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CupGlassTest,
                         ::testing::Values(GlassShape{540, 960}, GlassShape{768, 1024}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
