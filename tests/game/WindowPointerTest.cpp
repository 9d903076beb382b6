// The window's mouse on the real game (the router the window hands its presses and releases
// to, with the renderer's hit tests, the scene and the ad stage), on three screens: on the
// carousel its collapsible banner opens expanded over the game, and an app-open ad covers it
// all on a return, so where a click lands decides whether the banner, its collapse chevron, the
// full-screen ad or the game and its buttons get it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameView.h"
#include "platform/ads/AdStage.h"
#include "platform/desktop/PointerRouter.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"

namespace {

using teavora::ads::AdStage;
using teavora::desktop::SoftwareRenderer;
using teavora::engine::Vector2;
using teavora::headless::TapResult;

constexpr const char* kBannerClicked = "Brisko Banner: Banner Admob was clicked.";

struct ScreenCase {
    const char* name;
    teavora::ui::Screen screen;
};

const ScreenCase kScreens[] = {
    {"design", {1080, 1920, {0, 0, 1080, 1920}}},
    {"small", {540, 960, {0, 0, 540, 960}}},
    {"notch", {1080, 2400, {0, 0, 1080, 2320}}},
};

class WindowPointerTest : public teavora::test::GameFixture,
                          public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        screen = GetParam().screen;
        GameFixture::SetUp();
        ToMenu();
        Seconds(1);  // the placements have loaded
        ASSERT_EQ(game->Tap("MainMenu.btnPlay"), TapResult::Ok);
        Frames(1);
        ASSERT_EQ(app->adStage().visibleBanners().size(), 1u);
        ASSERT_TRUE(Banner().expanded);
        view = std::make_unique<teavora::app::GameView>(*app);
        pointer = std::make_unique<teavora::desktop::PointerRouter>(
            app->input(), view->renderer(), app->scene(), app->screen(), app->adStage());
    }

    AdStage::Banner Banner() { return app->adStage().visibleBanners().at(0); }
    AdStage::PixelRect BannerRect() { return AdStage::BannerRect(Banner(), app->screen()); }
    AdStage::PixelRect Everywhere() { return {0, 0, float(screen.width), float(screen.height)}; }
    static Vector2 Centre(const AdStage::PixelRect& r) {
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    teavora::ui::Button* ButtonAt(Vector2 p) {
        return view->renderer().ButtonAt(app->scene(), app->screen(), p.x, p.y);
    }
    // The first point of `area` (row by row, a grid of about 45 points across the screen) that
    // `wanted` accepts.
    template <class Wanted>
    std::optional<Vector2> PointWhere(const AdStage::PixelRect& area, Wanted wanted) {
        constexpr float kPointsAcross = 45;
        const float step = float(screen.width) / kPointsAcross;
        for (float y = area.y + step / 2; y < area.y + area.height; y += step) {
            for (float x = area.x + step / 2; x < area.x + area.width; x += step) {
                if (wanted(Vector2{x, y})) return Vector2{x, y};
            }
        }
        return std::nullopt;
    }
    bool OnChevron(Vector2 p) {
        const auto hit = app->adStage().BannerAt(app->screen(), p.x, p.y);
        return hit && hit->collapse;
    }
    SoftwareRenderer::AdControl AdControlAt(Vector2 p) {
        return view->renderer().AdControlAt(app->screen(), p.x, p.y);
    }
    // Counts the clicks `button` gets from now on.
    int* Counted(teavora::ui::Button& button) {
        auto clicks = std::make_shared<int>(0);
        button.AddListener([clicks] { ++*clicks; });
        counters.push_back(clicks);
        return clicks.get();
    }
    // Press, a frame, release (possibly elsewhere), a frame: the player's click.
    void Click(Vector2 down, std::optional<Vector2> up = std::nullopt) {
        pointer->Press(down.x, down.y);
        Frames(1);
        pressReachedGame = app->input().pointerHeld();
        const Vector2 at = up.value_or(down);
        pointer->Release(at.x, at.y);
        Frames(1);
    }
    int LogLines(const std::string& text) {
        int n = 0;
        for (const auto& line : app->log().ToJson()) n += line["text"] == text;
        return n;
    }
    int BannerClicks() { return LogLines(kBannerClicked); }

    std::unique_ptr<teavora::app::GameView> view;
    std::unique_ptr<teavora::desktop::PointerRouter> pointer;
    std::vector<std::shared_ptr<int>> counters;
    bool pressReachedGame = false;
};

INSTANTIATE_TEST_SUITE_P(Screens, WindowPointerTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The expanded banner lies over buttons of the carousel: a click there is the banner's, and
// neither the button under it nor the game's pointer sees it.
TEST_P(WindowPointerTest, AClickOnTheBannerOverAButtonIsTheBannersClick) {
    const auto p =
        PointWhere(BannerRect(), [&](Vector2 q) { return ButtonAt(q) && !OnChevron(q); });
    ASSERT_TRUE(p) << "no button lies under the expanded banner";
    int* buttonClicks = Counted(*ButtonAt(*p));
    Click(*p);
    EXPECT_FALSE(pressReachedGame);
    EXPECT_EQ(*buttonClicks, 0);
    EXPECT_EQ(BannerClicks(), 1);
    EXPECT_EQ(Dump()["flags"]["IsAdClicked"], true);
    EXPECT_TRUE(Banner().expanded) << "a click does not collapse it";
}

// The chevron collapses the banner and is no click; the collapsed banner is clicked where it
// now sits, and where the chevron was the game gets the press again.
TEST_P(WindowPointerTest, TheChevronCollapsesTheBannerThenTheCollapsedBannerTakesTheClick) {
    const Vector2 chevron = Centre(AdStage::CollapseRect(Banner(), app->screen()));
    Click(chevron, Centre(BannerRect()));
    EXPECT_TRUE(Banner().expanded) << "released off the chevron: nothing";
    EXPECT_EQ(BannerClicks(), 0) << "nor a click of the banner";

    Click(chevron);
    EXPECT_FALSE(pressReachedGame);
    EXPECT_FALSE(Banner().expanded);
    EXPECT_EQ(BannerClicks(), 0) << "collapsing is no click";
    EXPECT_FALSE(app->adStage().BannerAt(app->screen(), chevron.x, chevron.y));

    Click(Centre(BannerRect()));
    EXPECT_EQ(BannerClicks(), 1);
    Click(chevron);
    EXPECT_TRUE(pressReachedGame);
    EXPECT_EQ(BannerClicks(), 1);
}

// Off the banner the game has the pointer and its buttons their clicks; a press that starts on
// the banner and ends off it is nobody's click.
TEST_P(WindowPointerTest, OffTheBannerAClickReachesTheGameAndItsButton) {
    auto* next = app->context().controls.Find("BobaSelector.next");
    ASSERT_TRUE(next);
    const auto p = PointWhere(Everywhere(), [&](Vector2 q) { return ButtonAt(q) == next; });
    ASSERT_TRUE(p) << "the carousel's arrow is on screen";
    EXPECT_FALSE(app->adStage().BannerAt(app->screen(), p->x, p->y));
    int* clicks = Counted(*next);
    Click(*p);
    EXPECT_TRUE(pressReachedGame);
    EXPECT_EQ(*clicks, 1);

    Click(Centre(BannerRect()), *p);
    EXPECT_FALSE(pressReachedGame);
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(BannerClicks(), 0);
    EXPECT_TRUE(Banner().expanded);
}

// An app-open ad on a return covers the game and its banner: a click on it is the ad's, its
// close button closes it, and the game sees none of these presses.
TEST_P(WindowPointerTest, AnAppOpenAdTakesEveryClickAndItsCloseButtonClosesIt) {
    game->Pause();
    game->Resume();
    Seconds(0.6);
    ASSERT_TRUE(app->adStage().onScreen());
    ASSERT_EQ(app->adStage().onScreen()->format, "appOpen");
    const Vector2 middle = Centre(BannerRect());
    ASSERT_EQ(AdControlAt(middle), SoftwareRenderer::AdControl::Body);
    Click(middle);
    EXPECT_FALSE(pressReachedGame);
    EXPECT_EQ(LogLines("App open ad was clicked."), 1);
    EXPECT_EQ(BannerClicks(), 0) << "the banner lies under the ad";

    const auto close = PointWhere(Everywhere(), [&](Vector2 q) {
        return AdControlAt(q) == SoftwareRenderer::AdControl::Close;
    });
    ASSERT_TRUE(close) << "the test ad has a close button";
    Click(*close);
    EXPECT_FALSE(pressReachedGame);
    EXPECT_FALSE(app->adStage().onScreen());
    Frames(2);
    EXPECT_EQ(LogLines("Closed app open ad"), 1);
}

}  // namespace
