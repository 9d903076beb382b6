#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/GameManager.h"
#include "app/GameApp.h"
#include "app/HeadlessGame.h"
#include "platform/desktop/FallbackSprites.h"
#include "platform/desktop/SoftwareRenderer.h"
#include "platform/engine/Calendar.h"
#include "support/TempDir.h"

namespace {

using teavora::app::GameApp;
using teavora::headless::TapResult;
using teavora::ui::Screen;

constexpr float kChangeFrame = 1.0f / 60;
constexpr float kPixelTolerance = 0.5f;
constexpr int kToppingsPerCup = 15;
constexpr int kFirstPieces = 10;  // in the glass when the screen changes

Screen WholeScreen(int w, int h) {
    return {w, h, {0, 0, float(w), float(h)}};
}

// One run of the real game on a screen, driven frame by frame with a fixed seed and clock, so
// two runs see the same game as long as they are told the same.
struct GameRun {
    explicit GameRun(const Screen& screen) {
        teavora::app::GameConfig config;
        config.dataDir = dir.path();
        config.seed = 7;
        config.clock = teavora::engine::Calendar::ParseLocal("2026-12-22T10:00:00");
        config.screen = screen;
        std::string error;
        app = GameApp::Create(config, error);
        EXPECT_TRUE(app) << error;
        game = std::make_unique<teavora::app::HeadlessGame>(*app);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->scene().Frame(kChangeFrame);
    }
    void Tap(const char* target) {
        EXPECT_EQ(game->Tap(target), TapResult::Ok) << target;
        Frames(1);
    }
    // Into a DIY recipe at its topping step (by way of the carousel): a base poured, the first
    // pieces dropped in.
    void ToToppingStep() {
        for (int i = 0; i < 600 && game->IsShown("loadingCanvas").value_or(false); ++i) Frames(1);
        if (game->IsShown("language").value_or(false)) Tap("LanguageUI.back");
        // The carousel puts up a banner, which stays for the screens after it.
        Tap("MainMenu.btnPlay");
        Frames(60);
        Tap("BobaSelector.back");
        Tap("MainMenu.btnDIY");
        Tap("MenuSavedDrink.addDrinkButton");
        Tap("MenuDrinkDIY.listItemButton[2]");
        Tap("MenuDrinkDIY.okButton");
        game->Press({540, 960});
        for (int i = 0; i < 900 && game->CurrentMode() != Mode_AddTopping; ++i) Frames(1);
        game->Release();
        Frames(3);
        for (int i = 0; i < kFirstPieces; ++i) Tap("ToppingItem[0]");
        Frames(120);
        EXPECT_EQ(game->CurrentMode(), Mode_AddTopping);
    }
    // The rest of the pieces, then three shakes (each a frame with a jolt sideways, then a
    // moment upright) finish the recipe.
    void FinishRecipe() {
        for (int i = kFirstPieces; i < kToppingsPerCup; ++i) Tap("ToppingItem[1]");
        Frames(120);
        EXPECT_EQ(game->CurrentMode(), Mode_ShakeDIY);
        for (int i = 0; i < 3; ++i) {
            game->SetAcceleration({3, -1, 0});
            Frames(1);
            game->SetAcceleration({0, -1, 0});
            Frames(18);
        }
        Frames(30);
        EXPECT_EQ(game->CurrentMode(), Mode_CompleteDIY);
    }
    // Every shown UI element, in drawing order, with where it is on the screen.
    std::vector<teavora::desktop::SoftwareRenderer::Placed> Layout() {
        return renderer.Layout(app->scene(), app->screen());
    }

    teavora::test::TempDir dir;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<teavora::app::HeadlessGame> game;
    teavora::engine::NullLogger log;
    teavora::desktop::FallbackSprites sprites;
    teavora::desktop::SoftwareRenderer renderer{sprites, log};
};

// What a screen shows where: each shown UI element's name and place, in drawing order, the
// world's scale and the banners on screen.
struct Snapshot {
    std::vector<std::pair<std::string, teavora::desktop::Quad>> elements;
    float worldScale = 0;
    std::vector<teavora::ads::AdStage::PixelRect> banners;
};

Snapshot Take(GameRun& run) {
    Snapshot s;
    for (const auto& placed : run.Layout())
        s.elements.emplace_back(placed.object->name(), placed.quad);
    const auto* world = run.app->scene().Find("World");
    if (world) s.worldScale = world->transform().localScale().x;
    for (const auto& banner : run.app->adStage().visibleBanners())
        s.banners.push_back(teavora::ads::AdStage::BannerRect(banner, run.app->screen()));
    return s;
}

void ExpectSame(const Snapshot& turned, const Snapshot& fresh) {
    ASSERT_EQ(turned.elements.size(), fresh.elements.size());
    for (std::size_t i = 0; i < turned.elements.size(); ++i) {
        const auto& [name, p] = turned.elements[i];
        const auto& q = fresh.elements[i].second;
        SCOPED_TRACE(name);
        ASSERT_EQ(name, fresh.elements[i].first);
        EXPECT_NEAR(p.origin.x, q.origin.x, kPixelTolerance);
        EXPECT_NEAR(p.origin.y, q.origin.y, kPixelTolerance);
        EXPECT_NEAR(p.u.x, q.u.x, kPixelTolerance);
        EXPECT_NEAR(p.v.y, q.v.y, kPixelTolerance);
    }
    EXPECT_FLOAT_EQ(turned.worldScale, fresh.worldScale);
    ASSERT_EQ(turned.banners.size(), fresh.banners.size());
    for (std::size_t i = 0; i < turned.banners.size(); ++i) {
        const auto &p = turned.banners[i], &q = fresh.banners[i];
        EXPECT_NEAR(p.y, q.y, kPixelTolerance) << "banner " << i;
        EXPECT_NEAR(p.width, q.width, kPixelTolerance) << "banner " << i;
        EXPECT_NEAR(p.height, q.height, kPixelTolerance) << "banner " << i;
    }
}

struct Turn {
    const char* name;
    Screen from, to;
};

// A screen that changes mid-run (a phone turned, a page resized, the address bar gone, a notch
// band reported) leaves the game laid out as a fresh start on the new screen would be: every
// control, panel and background, the panels hidden at the change too, and the world's scale.
// The game itself goes on where it was: the same step of the same recipe, every piece still in
// the glass (whose walls are rebuilt at the world's new scale), and the recipe finishes. (One game
// at a time: the game's single instances are static.)
TEST(ScreenChange, TheGameFitsAgainAsAFreshStartThereAndKeepsItsState) {
    const Turn turns[] = {
        {"tall phone with a notch band to the design screen",
         {1080, 2400, {0, 0, 1080, 2320}},
         WholeScreen(1080, 1920)},
        {"portrait to landscape with bars at both sides",
         WholeScreen(1080, 1920),
         {1920, 1080, {96, 0, 1728, 1080}}},
        {"design screen to a tablet's", WholeScreen(1080, 1920), WholeScreen(1536, 2048)},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        Snapshot freshTopping, freshComplete;
        {
            GameRun fresh(t.to);
            fresh.ToToppingStep();
            fresh.Frames(1);
            freshTopping = Take(fresh);
            fresh.Frames(120);
            fresh.FinishRecipe();
            freshComplete = Take(fresh);
            ASSERT_FALSE(freshComplete.banners.empty()) << "the completion screen shows a banner";
        }
        GameRun turned(t.from);
        turned.ToToppingStep();
        const auto before = turned.app->Dump();
        ASSERT_EQ(before["cup"]["pieces"], kFirstPieces);

        turned.app->SetScreen(t.to);
        const auto after = turned.app->Dump();
        EXPECT_EQ(after["screen"]["width"], t.to.width);
        EXPECT_EQ(after["screen"]["safeArea"][2], t.to.safeArea.width);
        for (const char* key : {"modeName", "shown", "cup", "recipe", "settings"})
            EXPECT_EQ(after[key], before[key]) << key;
        turned.Frames(1);
        ExpectSame(Take(turned), freshTopping);

        turned.Frames(120);
        EXPECT_EQ(turned.app->Dump()["cup"]["pieces"], before["cup"]["pieces"])
            << "pieces fell out of the glass";
        EXPECT_EQ(turned.app->Dump()["modeName"], before["modeName"]);

        // The shaking and completion panels, hidden while the screen changed, fit as well.
        turned.FinishRecipe();
        ExpectSame(Take(turned), freshComplete);
    }
}

TEST(ScreenChange, AnEmptyOrUnchangedScreenChangesNothing) {
    GameRun run(WholeScreen(1080, 2400));
    run.Frames(2);
    const auto lines = run.app->Dump()["log"].size();
    run.app->SetScreen(WholeScreen(0, 0));
    run.app->SetScreen(WholeScreen(1080, 2400));
    EXPECT_EQ(run.app->screen().width, 1080);
    EXPECT_EQ(run.app->screen().height, 2400);
    EXPECT_EQ(run.app->Dump()["log"].size(), lines);
}

}  // namespace
