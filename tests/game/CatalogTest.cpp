/*
 * Plays the topping and background lists by taps in a real game and checks what locked and
 * unlocked items do. Every test begins where SetUp leaves it, in the first drink with the topping
 * list tapped. A tap on a locked item only records which item is wanted, and gm().OnGetItem() is
 * then called directly in place of earning it. Results are read from the piece count, the sprites,
 * the padlock objects and the saved values.
 */
#include "Scripts/Gameplay/BgItem.h"
#include "Scripts/Gameplay/ToppingItem.h"
#include "app/GameView.h"
#include "support/GameFixture.h"
#include "support/UiRect.h"

using teavora::headless::TapResult;
using teavora::test::GameFixture;

namespace {

// Topping 4 and background 2 start locked in the shipped catalogue.
constexpr int kLockedTopping = 4;
constexpr int kLockedBackground = 2;

class CatalogTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ToFirstDrink();
        Seconds(4);
        TapOk("toppingList");
        Seconds(0.1);
    }
    // The first letter of the list's name picks the item prefix: "toppingView" with 4 looks for
    // "ToppingItem4", a name not starting with 't' for "BgItem4". The list must hold that item, as
    // the result is used at once.
    bool LockShown(const char* list, int id) {
        auto* items = app->context().Named(list)->FindChild(
            std::string(list[0] == 't' ? "ToppingItem" : "BgItem") + std::to_string(id));
        return items->child(0).activeSelf();
    }
};

TEST_F(CatalogTest, ToppingTapsDropPiecesOfTheChosenTopping) {
    TapOk("ToppingItem[0]");
    EXPECT_EQ(Pieces(), 1) << "topping 0 is current from the start";
    TapOk("ToppingItem[3]");
    EXPECT_EQ(ToppingItem::currentId, 3);
    EXPECT_EQ(Pieces(), 2) << "a new choice drops after its interstitial request";
    TapOk("ToppingItem[3]");
    EXPECT_EQ(Pieces(), 3);
    // The -1 is GetInt's fallback, so reading it back shows that the taps stored no other value
    // under the key.
    EXPECT_EQ(app->store().GetInt("can_show_inters", -1), -1) << "the pacing timer was already on";
}

TEST_F(CatalogTest, LockedItemShowsItsPadlockOverItsIcon) {
    // The middle of the item, where the icon is: locked and unlocked must look different there.
    teavora::app::GameView view(*app);
    // Renders afresh and takes the middle 40% of the item each way: an item 100 wide at x 50 gives
    // columns 80 to 119.
    auto middle = [&] {
        const auto& frame = view.Render();
        const auto* item = app->context().Named("toppingView")->FindChild("ToppingItem4");
        const auto r = teavora::test::ScreenRectOf(*item, app->screen());
        std::vector<std::uint32_t> pixels;
        const int x0 = int(r.x + r.width * 0.3f), x1 = int(r.x + r.width * 0.7f);
        const int y0 = int(r.y + r.height * 0.3f), y1 = int(r.y + r.height * 0.7f);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                pixels.push_back(frame.rgba[std::size_t(y) * std::size_t(frame.width) + x]);
        // Returned by value, so the locked pixels stay as they were when the next call renders
        // again.
        return pixels;
    };
    const auto locked = middle();
    // Sets by hand what a tap would record, so the get-item panel does not open between the two
    // renders.
    gm().itemGet =
        app->context().Named("toppingView")->FindChild("ToppingItem4")->GetComponent<ToppingItem>();
    gm().typeGetItem = GET_TOPPING;
    gm().OnGetItem();
    const auto unlocked = middle();
    ASSERT_EQ(locked.size(), unlocked.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < locked.size(); ++i) differing += locked[i] != unlocked[i];
    EXPECT_GT(differing, locked.size() / 2) << "the padlock overlay covers the icon";
}

TEST_F(CatalogTest, LockedItemsOpenTheGetItemPanelWithTheirPreview) {
    EXPECT_TRUE(LockShown("toppingView", kLockedTopping));
    TapOk("ToppingItem[" + std::to_string(kLockedTopping) + "]");
    EXPECT_EQ(Pieces(), 0);
    // The locked topping becomes current although nothing dropped.
    EXPECT_EQ(ToppingItem::currentId, kLockedTopping);
    EXPECT_TRUE(game->IsShown("uiGetItem").value());
    EXPECT_EQ(gm().imgGetItem->sprite, app->context().data.toppings[kLockedTopping].sprite);
    EXPECT_EQ(gm().typeGetItem, GET_TOPPING);

    // Earned: unlocked for good, and the next tap drops at once.
    gm().OnGetItem();
    EXPECT_FALSE(LockShown("toppingView", kLockedTopping));
    // A stored 0 means unlocked; the fallback -1 would mean that nothing was saved.
    EXPECT_EQ(app->store().GetInt("topping_4", -1), 0);
    TapOk("getItemClose");
    TapOk("ToppingItem[" + std::to_string(kLockedTopping) + "]");
    EXPECT_EQ(Pieces(), 1);

    Start();
    Seconds(0.5);
    EXPECT_FALSE(LockShown("toppingView", kLockedTopping)) << "the unlock survives a restart";
}

TEST_F(CatalogTest, BackgroundsChangeAndALockedOneIsAppliedWhenEarned) {
    TapOk("bgList");
    TapOk("BgItem[3]");
    EXPECT_EQ(gm().bgGamePlay->sprite, gm().listBgGamePlay[3]);
    TapOk("BgItem[" + std::to_string(kLockedBackground) + "]");
    EXPECT_EQ(gm().typeGetItem, GET_BG);
    // The locked choice leaves background 3 in place until it is earned.
    EXPECT_EQ(gm().bgGamePlay->sprite, gm().listBgGamePlay[3]);
    gm().OnGetItem();
    EXPECT_EQ(gm().bgGamePlay->sprite, gm().listBgGamePlay[kLockedBackground]);
    EXPECT_EQ(app->store().GetInt("bg_2", -1), 0);
}

TEST_F(CatalogTest, TapsOnTheDonePanelDoNothing) {
    for (StartMode done : {Mode_DoneDrink, Mode_DoneDrinkDIY}) {
        gm().startMode = done;
        TapOk("ToppingItem[0]");
        TapOk("ToppingItem[5]");
        EXPECT_EQ(Pieces(), 0);
        EXPECT_EQ(ToppingItem::currentId, 0);
    }
}

}  // namespace
