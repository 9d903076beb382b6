#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameApp.h"
#include "app/GameModes.h"
#include "app/HeadlessGame.h"
#include "app/SceneArt.h"
#include "platform/desktop/SoftwareRenderer.h"
#include "platform/desktop/headless/ScenarioRunner.h"
#include "platform/desktop/headless/ScriptParser.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace teavora::test {
namespace {

using Request = ui::SpriteSource::Request;

// The game's art set, noting what it is asked to paint ahead and to find; with `lend` it lends
// the renderer its helper threads, as the game's views do.
class NotingArt : public ui::SpriteSource {
  public:
    const ui::Bitmap* Find(std::string_view name, int w, int h) override {
        found.push_back({std::string(name), w, h});
        return art_->Find(name, w, h);
    }
    void PaintAhead(std::vector<Request> requests) override {
        ahead.insert(ahead.end(), requests.begin(), requests.end());
        art_->PaintAhead(std::move(requests));
    }
    engine::WorkerPool* LendWorkers() override { return lend ? art_->LendWorkers() : nullptr; }
    std::vector<Request> ahead, found;
    bool lend = false;

  private:
    std::unique_ptr<ui::SpriteSource> art_ = app::SceneArt::CreateSprites();
};

std::vector<std::tuple<std::string, int, int>> Sorted(const std::vector<Request>& requests) {
    std::vector<std::tuple<std::string, int, int>> out;
    for (const auto& r : requests) out.emplace_back(r.name, r.widthPx, r.heightPx);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The window paints its first frame's pictures ahead while it opens: what it paints ahead is
// exactly what the frame then asks for, and the frame, its rows drawn on the threads that
// painted the pictures, has every pixel of one painted on demand and drawn on threads of the
// renderer's own.
TEST(PaintAheadTest, TheFramePaintedAheadAsksForNothingElseAndLooksTheSame) {
    for (const char* screen : {"", "gameplay", "toppings"}) {
        SCOPED_TRACE(*screen ? screen : "the first frame");
        TempDir dir;
        app::GameConfig config;
        config.dataDir = dir.path();
        config.seed = 1;
        config.screen.width = 540;
        config.screen.height = 960;
        config.screen.safeArea = {0, 0, 540, 960};
        std::string error;
        auto game = app::GameApp::Create(config, error);
        ASSERT_TRUE(game) << error;
        if (*screen) {
            app::HeadlessGame target(*game);
            app::GameModes modes;
            auto script = headless::ScriptParser(modes).ParseFile(
                Scenario(std::string("screens/") + screen + ".scenario"), error);
            ASSERT_TRUE(script) << error;
            ASSERT_EQ(headless::ScenarioRunner(target, {}).Run(*script).exitCode, 0);
        }

        NotingArt ahead;
        ahead.lend = true;
        desktop::SoftwareRenderer painted(ahead, game->log());
        painted.SetCamera(app::SceneArt::WorldCamera());
        painted.SetAdStage(&game->adStage());
        painted.PaintAhead(game->scene(), game->screen());
        painted.Render(game->scene(), game->screen());
        EXPECT_FALSE(ahead.ahead.empty());
        EXPECT_EQ(Sorted(ahead.ahead), Sorted(ahead.found));

        NotingArt onDemand;
        desktop::SoftwareRenderer plain(onDemand, game->log());
        plain.SetCamera(app::SceneArt::WorldCamera());
        plain.SetAdStage(&game->adStage());
        plain.Render(game->scene(), game->screen());
        EXPECT_TRUE(painted.frame().rgba == plain.frame().rgba);
    }
}

}  // namespace
}  // namespace teavora::test
