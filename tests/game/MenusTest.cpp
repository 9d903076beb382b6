#include "Scripts/UI/BobaSelector.h"
#include "Scripts/UI/MenuSavedDrink.h"
#include "support/GameFixture.h"

using teavora::headless::TapResult;
using teavora::test::GameFixture;

namespace {

class MenusTest : public GameFixture {
  protected:
    void TapOk(const std::string& target) {
        ASSERT_EQ(game->Tap(target), TapResult::Ok) << target;
        Frames(1);
    }
    MenuSavedDrink& savedMenu() {
        return *app->context().Named("uiSaveDrink")->GetComponent<MenuSavedDrink>();
    }
    BobaSelector& carousel() {
        return *app->context().Named("uiSelectNomal")->GetComponent<BobaSelector>();
    }
    void OpenSavedRecipes() {
        ToMenu();
        TapOk("MainMenu.btnDIY");
    }
};

TEST_F(MenusTest, CarouselWrapsAroundBothWaysAndStartsTheShownDrink) {
    ToMenu();
    TapOk("MainMenu.btnPlay");
    ASSERT_TRUE(game->IsShown("uiSelectNomal").value());
    const int count = static_cast<int>(gm().listBoba.size());
    TapOk("BobaSelector.prev");
    EXPECT_EQ(carousel().currentPosition, count - 1);
    EXPECT_EQ(carousel().image->sprite, gm().listBoba.back().image);
    TapOk("BobaSelector.next");
    EXPECT_EQ(carousel().currentPosition, 0);
    TapOk("BobaSelector.next");
    TapOk("BobaSelector.drinkButton");
    EXPECT_EQ(gm().startMode, Mode_Normal);
    EXPECT_EQ(gm().tempSaveDrink, nullptr);
    EXPECT_EQ(gm().mainBobaImage->sprite, gm().listBoba[1].bobaData.bobaSprite);
    EXPECT_FALSE(game->IsShown("uiSelectNomal").value());
    EXPECT_TRUE(game->IsShown("gamePlayCanvas").value());
}

TEST_F(MenusTest, MainMenuReportsTheDiyStepsInOrder) {
    OpenSavedRecipes();
    std::vector<std::string> names;
    // The menu's own events; the interstitial requests of its buttons report theirs too.
    for (const auto& e : app->record().events) {
        const std::string name = e["name"];
        if (!name.starts_with("INTERSTITIAL_ADS")) names.push_back(name);
    }
    const std::vector<std::string> expected{"PLAY_DIY", "PLAY_DIY_STEP_1"};
    EXPECT_EQ(names, expected);
    TapOk("MenuSavedDrink.addDrinkButton");
    EXPECT_EQ(gm().startMode, Mode_SelectDIY);
    ASSERT_NE(gm().tempSaveDrink, nullptr);
    EXPECT_FALSE(gm().tempSaveDrink->listItemSaved);
    EXPECT_EQ(EventCount("PLAY_DIY_STEP_2"), 1);
}

TEST_F(MenusTest, SavedRecipesAreStoredListedReplayedAndDeleted) {
    OpenSavedRecipes();
    auto recipe = std::make_shared<SavedDrink>();
    recipe->milkTeaType = 2;
    recipe->listItemSaved = std::vector<ItemSaved>{{0, 5}, {7, 10}};
    gm().tempSaveDrink = recipe;
    savedMenu().AddSavedDrink();
    savedMenu().AddSavedDrink();  // no duplicate test: the same record twice
    Frames(1);
    EXPECT_EQ(
        app->store().GetString("save_drink"),
        R"([{"milkTeaType":2,"listItemSaved":[{"itemId":0,"itemCount":5},{"itemId":7,"itemCount":10}]},)"
        R"({"milkTeaType":2,"listItemSaved":[{"itemId":0,"itemCount":5},{"itemId":7,"itemCount":10}]}])");
    EXPECT_EQ(Dump()["counterText"], "2/12");

    TapOk("saved[1].delete");
    EXPECT_EQ(Dump()["counterText"], "1/12");
    EXPECT_EQ(Dump()["saved"].size(), 1u);
    EXPECT_EQ(game->Tap("saved[1]"), TapResult::Missing);

    gm().tempSaveDrink = nullptr;
    TapOk("saved[0]");
    EXPECT_EQ(gm().tempSaveDrink, recipe) << "the replay drinks the stored record itself";
    EXPECT_EQ(gm().startMode, Mode_Drink_Only);
    EXPECT_EQ(EventCount("DRINK_FROM_SAVED"), 1);
    EXPECT_FALSE(game->IsShown("uiSaveDrink").value());

    // A later run lists what was stored.
    Start();
    OpenSavedRecipes();
    EXPECT_EQ(Dump()["counterText"], "1/12");
    EXPECT_EQ(game->Tap("saved[0]"), TapResult::Ok);
}

TEST_F(MenusTest, UnreadableStoredListIsKeptAsideAndTheScreenStillWorks) {
    app->store().SetString("save_drink", "[{\"milkTeaType\":");
    Start();
    OpenSavedRecipes();
    EXPECT_TRUE(LogHas("error", "saved recipes cannot be read"));
    EXPECT_EQ(app->store().GetString("save_drink_unreadable"), "[{\"milkTeaType\":");
    TapOk("MenuSavedDrink.addDrinkButton");
    EXPECT_EQ(gm().startMode, Mode_SelectDIY);
}

}  // namespace
