/*
 * Drives the drink carousel and the saved-recipe list by tapping named controls, then reads the
 * results from the components, the dump, the store and the event record. The screens meet in gm():
 * starting a drink sets startMode and, for a recipe, tempSaveDrink, and some tests set these
 * directly to skip the play in between. Tests that need a prepared list write the save_drink JSON
 * first and then call Start(), so that the game loads it. Two tests also render the game, to
 * compare clicks and pixels with what is drawn.
 */
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/UI/BobaSelector.h"
#include "Scripts/UI/MenuSavedDrink.h"
#include "app/GameView.h"
#include "support/GameFixture.h"
#include "support/UiRect.h"

using teavora::headless::TapResult;
using teavora::test::GameFixture;

namespace {

class MenusTest : public GameFixture {
  protected:
    MenuSavedDrink& savedMenu() {
        return *app->context().Named("uiSaveDrink")->GetComponent<MenuSavedDrink>();
    }
    // Gives the centre in pixels of the current screen, the coordinates that ButtonAt() is asked
    // about.
    teavora::engine::Vector2 CentreOnScreen(const teavora::engine::GameObject& o) {
        const auto r = teavora::test::ScreenRectOf(o, app->screen());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    BobaSelector& carousel() {
        return *app->context().Named("uiSelectNomal")->GetComponent<BobaSelector>();
    }
    // Tapping btnDIY also reports events of its own, so a test that compares events has to allow
    // for them.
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
    // From the first drink, back wraps to the last and forward returns to 0; a further step leads
    // to index 1, the drink whose sprite is checked after the start.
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
    // AddSavedDrink() takes the recipe from here, so it has to be set before the calls.
    gm().tempSaveDrink = recipe;
    savedMenu().AddSavedDrink();
    savedMenu().AddSavedDrink();  // no duplicate test: the same record twice
    Frames(1);
    // The string is compared whole, so the order of the recipes and keys and the lack of spaces
    // are part of the stored format.
    EXPECT_EQ(
        app->store().GetString("save_drink"),
        R"([{"milkTeaType":2,"listItemSaved":[{"itemId":0,"itemCount":5},{"itemId":7,"itemCount":10}]},)"
        R"({"milkTeaType":2,"listItemSaved":[{"itemId":0,"itemCount":5},{"itemId":7,"itemCount":10}]}])");
    EXPECT_EQ(Dump()["counterText"], "2/12");

    // Deleting asks once: cancelled, nothing goes; confirmed, the tapped entry goes.
    TapOk("saved[1].delete");
    EXPECT_TRUE(game->IsShown("deleteDialog").value());
    TapOk("MenuSavedDrink.cancelDelete");
    EXPECT_FALSE(game->IsShown("deleteDialog").value());
    EXPECT_EQ(Dump()["saved"].size(), 2u);
    TapOk("saved[1].delete");
    TapOk("MenuSavedDrink.confirmDelete");
    EXPECT_FALSE(game->IsShown("deleteDialog").value());
    EXPECT_EQ(Dump()["counterText"], "1/12");
    EXPECT_EQ(Dump()["saved"].size(), 1u);
    // Missing shows that the entry itself is gone, where Hidden would mean that it is merely not
    // shown.
    EXPECT_EQ(game->Tap("saved[1]"), TapResult::Missing);

    // Cleared so that the check below can pass only if the tap puts the record back. Both entries
    // shared one record, so the survivor is the same object whichever was deleted.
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

TEST_F(MenusTest, SavedRecipesLieInAGridOfNamedThumbnailsEachTappableWhereItIsDrawn) {
    // The bases run 2, 1, 3, 0, so a thumbnail or name chosen by list position instead of by base
    // would fail.
    app->store().SetString(
        "save_drink",
        R"([{"milkTeaType":2,"listItemSaved":[{"itemId":0,"itemCount":5},{"itemId":7,"itemCount":10}]},)"
        R"({"milkTeaType":1,"listItemSaved":null},{"milkTeaType":3,"listItemSaved":null},)"
        R"({"milkTeaType":0,"listItemSaved":[{"itemId":1,"itemCount":15}]}])");
    Start();
    OpenSavedRecipes();
    EXPECT_FALSE(game->IsShown("emptyMessage").value());
    teavora::app::GameView view(*app);
    view.Render();
    const auto& content = *savedMenu().menuDrinkTransform;
    ASSERT_EQ(content.childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        auto& entry = content.GetChild(i).gameObject();
        SCOPED_TRACE("entry " + std::to_string(i));
        // Where each entry is drawn, a click lands on that entry and no other.
        const auto centre = CentreOnScreen(entry);
        EXPECT_EQ(view.renderer().ButtonAt(app->scene(), app->screen(), centre.x, centre.y),
                  entry.GetComponent<teavora::ui::Button>());
        // Named after its base, showing one icon per topping kind.
        const int base = i == 0 ? 2 : i == 1 ? 1 : i == 2 ? 3 : 0;
        EXPECT_EQ(entry.GetComponent<teavora::ui::Image>()->sprite, gm().listBoba[base].image);
        EXPECT_EQ(entry.child(MenuSavedDrink::kEntryName).GetComponent<teavora::ui::Text>()->text,
                  app->context().data.drinks[base].name);
        int icons = 0;
        // Counts active children, as unused icons may stay in the entry switched off. Entry 0 has
        // items 0 and 7, so 2 icons; entry 3 has fifteen of item 1, still one icon.
        for (const auto& icon : entry.child(MenuSavedDrink::kEntryToppings).children())
            icons += icon->activeSelf();
        EXPECT_EQ(icons, i == 0 ? 2 : i == 3 ? 1 : 0);
    }
    // Three to a row: the fourth starts the next row under the first.
    EXPECT_NEAR(CentreOnScreen(content.GetChild(3).gameObject()).x,
                CentreOnScreen(content.GetChild(0).gameObject()).x, 1);
    // Screen y grows downwards, so the larger value is the lower row.
    EXPECT_GT(CentreOnScreen(content.GetChild(3).gameObject()).y,
              CentreOnScreen(content.GetChild(0).gameObject()).y);

    // Deleting every entry leaves the empty-list message.
    for (int i = 0; i < 4; ++i) {
        // The entries close up after each deletion, so index 0 is valid four times over.
        TapOk("saved[0].delete");
        TapOk("MenuSavedDrink.confirmDelete");
    }
    EXPECT_TRUE(game->IsShown("emptyMessage").value());
}

// The background's pearls and dots lie wherever its art puts them, also under a saved recipe's
// name: its plate hides them, so the name reads the same whatever lies behind it.
TEST_F(MenusTest, SavedRecipesNamesPlatesHideTheBackgroundBehindThem) {
    app->store().SetString("save_drink", R"([{"milkTeaType":0,"listItemSaved":null},)"
                                         R"({"milkTeaType":4,"listItemSaved":null},)"
                                         R"({"milkTeaType":2,"listItemSaved":null}])");
    Start();
    OpenSavedRecipes();
    teavora::app::GameView view(*app);
    // Copied, because the second Render() may draw into the same picture; a reference could then
    // compare that picture with itself.
    const std::vector<std::uint32_t> with = view.Render().rgba;
    auto* background = app->context().Named("uiSaveDrink")->FindChild("background");
    ASSERT_NE(background, nullptr);
    // Hiding the background makes the second picture the control: a pixel that differs had the
    // background showing through. It is switched on again straight after.
    background->SetActive(false);
    const auto& without = view.Render();
    background->SetActive(true);
    const auto& content = *savedMenu().menuDrinkTransform;
    ASSERT_EQ(content.childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const auto* plate = content.GetChild(i).gameObject().FindChild("plate");
        ASSERT_NE(plate, nullptr);
        // Within the plate, clear of its rounded corners (a third of its height in).
        const auto r = teavora::test::ScreenRectOf(*plate, app->screen());
        // A plate 30 px high gives an inset of 11, leaving its rows 11 to 18; the same inset
        // applies left and right.
        const int inset = int(r.height / 3) + 1;
        int changed = 0;
        for (int y = int(r.y) + inset; y < int(r.y + r.height) - inset; ++y) {
            for (int x = int(r.x) + inset; x < int(r.x + r.width) - inset; ++x) {
                // Pixels lie row by row, so the index is y * width + x.
                const std::size_t p = std::size_t(y) * std::size_t(without.width) + std::size_t(x);
                changed += with[p] != without.rgba[p];
            }
        }
        EXPECT_EQ(changed, 0);
    }
}

TEST_F(MenusTest, FinishedRecipeIsOfferedForSavingOnceAndNotWhenTheListIsFull) {
    // The completion panel of a recipe just finished.
    auto finish = [this] {
        // Needs the saved-recipe screen open. The tap begins a new recipe, then the mode is set by
        // hand to skip the steps of making it. SetUIForMode() acts on the mode, so it has to come
        // after that assignment.
        TapOk("MenuSavedDrink.addDrinkButton");
        gm().startMode = Mode_CompleteDIY;
        app->context().uiManager->SetUIForMode();
        Frames(1);
    };
    OpenSavedRecipes();
    finish();
    TapOk("save");
    EXPECT_EQ(Dump()["saved"].size(), 1u);
    EXPECT_TRUE(game->IsShown("recipeSaved").value());
    EXPECT_EQ(game->Tap("save"), TapResult::Hidden) << "saved once; the button is gone";

    // With the list at its capacity the save is not offered and the panel says why.
    std::string twelve = "[";
    // The comma goes before each record but the first, which keeps the list valid JSON.
    for (int i = 0; i < 12; ++i)
        twelve += std::string(i ? "," : "") + R"({"milkTeaType":0,"listItemSaved":null})";
    app->store().SetString("save_drink", twelve + "]");
    Start();
    OpenSavedRecipes();
    finish();
    EXPECT_EQ(game->Tap("save"), TapResult::Hidden);
    EXPECT_TRUE(game->IsShown("recipesFull").value());
    EXPECT_FALSE(game->IsShown("recipeSaved").value());
    EXPECT_EQ(Dump()["counterText"], "12/12");
}

TEST_F(MenusTest, EmptyListShowsItsMessage) {
    OpenSavedRecipes();
    EXPECT_TRUE(game->IsShown("emptyMessage").value());
}

TEST_F(MenusTest, RecipeWithAnUnknownBaseIsLoggedAndLeavesThePlayerOnTheList) {
    app->store().SetString("save_drink", R"([{"milkTeaType":99,"listItemSaved":null},)"
                                         R"({"milkTeaType":1,"listItemSaved":null}])");
    Start();
    OpenSavedRecipes();
    // Kept from before the tap, to show that the refused recipe leaves the mode alone.
    const StartMode mode = gm().startMode;
    TapOk("saved[0]");
    Frames(2);
    EXPECT_TRUE(LogHas("error", "no drink type 99"));
    EXPECT_EQ(gm().startMode, mode);
    EXPECT_TRUE(game->IsShown("uiSaveDrink").value());
    EXPECT_EQ(EventCount("DRINK_FROM_SAVED"), 0);
    // Every control still answers: the good recipe replays.
    TapOk("saved[1]");
    EXPECT_EQ(gm().startMode, Mode_Drink_Only);
    EXPECT_FALSE(game->IsShown("uiSaveDrink").value());
}

TEST_F(MenusTest, UnreadableStoredListIsKeptAsideAndTheScreenStillWorks) {
    // The JSON breaks off inside a record, so parsing fails for the list as a whole.
    app->store().SetString("save_drink", "[{\"milkTeaType\":");
    Start();
    OpenSavedRecipes();
    EXPECT_TRUE(LogHas("error", "saved recipes cannot be read"));
    // The raw text is kept unchanged under a second key, so a later save to save_drink does not
    // destroy it.
    EXPECT_EQ(app->store().GetString("save_drink_unreadable"), "[{\"milkTeaType\":");
    TapOk("MenuSavedDrink.addDrinkButton");
    EXPECT_EQ(gm().startMode, Mode_SelectDIY);
}

}  // namespace
