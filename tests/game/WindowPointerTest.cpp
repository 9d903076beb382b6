// The window's mouse on the real game (the router the window hands its presses and releases
// to, with the renderer's hit tests, the scene and the ad stage): on the carousel its
// collapsible banner opens expanded over the game, so where a click lands decides whether the
// banner, its collapse chevron or the game and its buttons get it.
#include <memory>
#include <optional>
#include <vector>

#include "app/GameView.h"
#include "platform/ads/AdStage.h"
#include "platform/desktop/PointerRouter.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"
#include "support/UiRect.h"

namespace {

using teavora::ads::AdStage;
using teavora::engine::Vector2;
using teavora::headless::TapResult;

constexpr const char* kBannerClicked = "Brisko Banner: Banner Admob was clicked.";

class WindowPointerTest : public teavora::test::GameFixture {
  protected:
    void SetUp() override {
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
    static Vector2 Centre(const AdStage::PixelRect& r) {
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    teavora::ui::Button* ButtonAt(Vector2 p) {
        return view->renderer().ButtonAt(app->scene(), app->screen(), p.x, p.y);
    }
    // A point of `area` (clear of the banner's chevron) where the game has `button` (null: any
    // button), if there is one.
    std::optional<Vector2> PointOn(const AdStage::PixelRect& area,
                                   const teavora::ui::Button* button = nullptr) {
        constexpr float kStep = 10;
        for (float y = area.y + kStep / 2; y < area.y + area.height; y += kStep) {
            for (float x = area.x + kStep / 2; x < area.x + area.width; x += kStep) {
                const auto hit = app->adStage().BannerAt(app->screen(), x, y);
                auto* found = ButtonAt({x, y});
                if (found && (!button || found == button) && !(hit && hit->collapse))
                    return Vector2{x, y};
            }
        }
        return std::nullopt;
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
    int BannerClicks() {
        int n = 0;
        for (const auto& line : app->log().ToJson()) n += line["text"] == kBannerClicked;
        return n;
    }

    std::unique_ptr<teavora::app::GameView> view;
    std::unique_ptr<teavora::desktop::PointerRouter> pointer;
    std::vector<std::shared_ptr<int>> counters;
    bool pressReachedGame = false;
};

// The expanded banner lies over buttons of the carousel: a click there is the banner's, and
// neither the button under it nor the game's pointer sees it.
TEST_F(WindowPointerTest, AClickOnTheBannerOverAButtonIsTheBannersClick) {
    const auto p = PointOn(BannerRect());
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
TEST_F(WindowPointerTest, TheChevronCollapsesTheBannerThenTheCollapsedBannerTakesTheClick) {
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
TEST_F(WindowPointerTest, OffTheBannerAClickReachesTheGameAndItsButton) {
    auto* next = app->context().controls.Find("BobaSelector.next");
    ASSERT_TRUE(next);
    const auto& screen = app->screen();
    const auto arrow = teavora::test::ScreenRectOf(next->gameObject(), screen);
    const auto p =
        std::optional<Vector2>(Vector2{arrow.x + arrow.width / 2, arrow.y + arrow.height / 2});
    ASSERT_EQ(ButtonAt(*p), next);
    EXPECT_FALSE(app->adStage().BannerAt(screen, p->x, p->y));
    int* clicks = Counted(*next);
    Click(*p);
    EXPECT_TRUE(pressReachedGame);
    EXPECT_EQ(*clicks, 1);

    const AdStage::PixelRect banner = BannerRect();
    Click(Centre(banner), *p);
    EXPECT_FALSE(pressReachedGame);
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(BannerClicks(), 0);
    EXPECT_TRUE(Banner().expanded);
}

}  // namespace
