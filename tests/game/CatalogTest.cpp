#include "Scripts/Gameplay/BgItem.h"
#include "Scripts/Gameplay/ToppingItem.h"
#include "support/GameFixture.h"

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
    void TapOk(const std::string& target) {
        ASSERT_EQ(game->Tap(target), TapResult::Ok) << target;
        Frames(1);
    }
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
    EXPECT_EQ(app->store().GetInt("can_show_inters", -1), -1) << "the pacing timer was already on";
}

TEST_F(CatalogTest, LockedItemsOpenTheGetItemPanelWithTheirPreview) {
    EXPECT_TRUE(LockShown("toppingView", kLockedTopping));
    TapOk("ToppingItem[" + std::to_string(kLockedTopping) + "]");
    EXPECT_EQ(Pieces(), 0);
    EXPECT_EQ(ToppingItem::currentId, kLockedTopping);
    EXPECT_TRUE(game->IsShown("uiGetItem").value());
    EXPECT_EQ(gm().imgGetItem->sprite, app->context().data.toppings[kLockedTopping].sprite);
    EXPECT_EQ(gm().typeGetItem, GET_TOPPING);

    // Earned: unlocked for good, and the next tap drops at once.
    gm().OnGetItem();
    EXPECT_FALSE(LockShown("toppingView", kLockedTopping));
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
