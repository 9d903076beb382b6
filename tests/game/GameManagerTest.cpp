/*
 * Checks how the game manager drops toppings, records and replays recipes, keeps its counters and
 * reacts to the network and to bad ids. Most tests set the mode and the recipe in hand directly,
 * then drop pieces and compare the scene, the recipe and the recorded events. The mode decides
 * whether a drop is written into the recipe, so both have to be in place before the first drop.
 * Values that should outlast a run are read again after a restart.
 */
#include "Scripts/GameManager.h"

#include "Scripts/Gameplay/ToppingItem.h"
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Gameplay/WaterRotation.h"
#include "Scripts/Services/AdsUtilities.h"
#include "support/GameFixture.h"

using teavora::test::GameFixture;

namespace {

class GameManagerTest : public GameFixture {
  protected:
    // The game as the DIY topping step finds it: a new recipe, the cup full.
    void EnterAddTopping() {
        ToFirstDrink();
        Seconds(4);  // the first drink has filled
        // The recipe must exist before the first drop, as the drops are written into it. An empty
        // one also makes the counts start from zero.
        gm().tempSaveDrink = std::make_shared<SavedDrink>();
        gm().startMode = Mode_AddTopping;
    }
    // SpawnItem without arguments takes its topping from the shared currentId, so the id has to be
    // set first.
    void Drop(int id) {
        ToppingItem::currentId = id;
        gm().SpawnItem();
    }
    // Gives the names in child order, which is the order of dropping, so that a test can compare
    // the sequence as well as the number. Pieces already destroyed but still listed are left out.
    std::vector<std::string> PieceNames() {
        std::vector<std::string> names;
        for (const auto& child : gm().toppingContainer->gameObject().children()) {
            if (!child->destroyed()) names.push_back(child->name());
        }
        return names;
    }
    std::string ToppingName(int id) {
        return gm().prefabTopping[static_cast<std::size_t>(id)].name();
    }
};

TEST_F(GameManagerTest, FifteenthToppingMovesToShakingWithAnEmptyCup) {
    EnterAddTopping();
    // The ids run 0, 1, 2 over and over, five pieces of each, which shows that the limit counts
    // pieces and not kinds.
    for (int i = 0; i < GameManager::kToppingsPerCup; ++i) Drop(i % 3);
    Frames(1);

    EXPECT_EQ(gm().startMode, Mode_ShakeDIY);
    EXPECT_EQ(gm().CountItemInTemptSavedDrink(), 15);
    EXPECT_EQ(Pieces(), 0) << "the 15th piece goes with the others";
    const auto cup = Dump()["cup"];
    EXPECT_FLOAT_EQ(cup["level"].get<float>(), WaterRotation::kEmptyLevel);
    EXPECT_FALSE(cup["readyToDrink"].get<bool>());
    EXPECT_TRUE(game->IsShown("uiShakeDIY").value());
    // The last drop is reported too, although it is the one that ends the step.
    EXPECT_EQ(EventCount("PLAY_DIY_STEP_5"), 15);
}

TEST_F(GameManagerTest, RecipeKeepsOneEntryPerToppingInFirstDropOrder) {
    EnterAddTopping();
    Drop(2);
    Drop(5);
    Drop(2);
    // The list is optional and is dereferenced on the next line, so a missing one has to stop the
    // test here.
    ASSERT_TRUE(gm().tempSaveDrink->listItemSaved);
    // The second drop of topping 2 raises the count of the entry it already has, so {2, 2} stays
    // ahead of {5, 1}.
    EXPECT_EQ(*gm().tempSaveDrink->listItemSaved, (std::vector<ItemSaved>{{2, 2}, {5, 1}}));
    EXPECT_EQ(gm().CountItemInTemptSavedDrink(), 3);
}

TEST_F(GameManagerTest, ToppingOutsideTheToppingStepLandsButIsNotRecorded) {
    Seconds(4);
    ASSERT_EQ(gm().startMode, Mode_Normal);
    Drop(1);
    Frames(1);
    EXPECT_EQ(Pieces(), 1);
    EXPECT_EQ(gm().tempSaveDrink, nullptr);
    // Counting must also work with no recipe at all, and then gives 0.
    EXPECT_EQ(gm().CountItemInTemptSavedDrink(), 0);
    EXPECT_EQ(EventCount("PLAY_DIY_STEP_5"), 0);
}

TEST_F(GameManagerTest, ReplayDropsEachKindPointOneApartAndKindsStaggered) {
    Seconds(1);
    auto recipe = std::make_shared<SavedDrink>();
    recipe->milkTeaType = 1;
    // Each entry is a topping id and its number of pieces: three of topping 2 and one of topping
    // 5.
    recipe->listItemSaved = std::vector<ItemSaved>{{2, 3}, {5, 1}};
    gm().tempSaveDrink = recipe;
    gm().DrinkDIYMode();

    EXPECT_EQ(gm().startMode, Mode_Drink_Only);
    EXPECT_EQ(PieceNames(), std::vector<std::string>{ToppingName(2)}) << "the first piece at once";
    // The checks fall between the drops. Topping 2 is due at 0, 0.1 and 0.2 s, and topping 5 comes
    // in before 0.09 s. So there are two pieces at 0.09 s, three at 0.14 s and four at 0.24 s.
    Seconds(0.09);
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{ToppingName(2), ToppingName(5)}));
    Seconds(0.05);
    EXPECT_EQ(PieceNames().size(), 3u);
    Seconds(0.1);
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{ToppingName(2), ToppingName(5),
                                                      ToppingName(2), ToppingName(2)}));
    Seconds(1);
    EXPECT_EQ(PieceNames().size(), 4u) << "replayed pieces are all that is dropped";
    // The recipe's base, 1, picks the table entry for the cup's picture, the animation and its
    // data asset alike.
    EXPECT_EQ(gm().mainBobaImage->sprite, gm().listBoba[1].bobaData.bobaSprite);
    EXPECT_EQ(gm().botAnim->AnimationName(), gm().listBoba[1].bobaData.bobaSprite);
    EXPECT_EQ(gm().botAnim->loadedAsset(), gm().listBoba[1].bobaData.botDataAsset);
}

TEST_F(GameManagerTest, PieceLandsBetweenTheDropMarkers) {
    Seconds(1);
    // Twenty drops sample the range between the markers. No frame runs after them, so gravity
    // hasn't moved the pieces and their height can be compared with the marker's exactly.
    for (int i = 0; i < 20; ++i) Drop(0);
    const float left = gm().uiManager->dropPosition1->position().x;
    const float right = gm().uiManager->dropPosition2->position().x;
    for (const auto& piece : gm().toppingContainer->gameObject().children()) {
        const auto p = piece->transform().position();
        EXPECT_GE(p.x, left);
        EXPECT_LE(p.x, right);
        EXPECT_FLOAT_EQ(p.y, gm().uiManager->dropPosition1->position().y);
    }
}

TEST_F(GameManagerTest, CountersAndLanguagePersistAcrossRuns) {
    EXPECT_EQ(gm().NumOfCupNormal(), 0);
    EXPECT_EQ(gm().NumOfCupDIY(), 0);
    gm().SetNumOfCupNormal(1);
    gm().SetNumOfCupDIY(4);
    gm().SetCurrentLanguage(Korean);
    // The restart makes a new manager, so the values below can only come from the store.
    Start();
    EXPECT_EQ(gm().NumOfCupNormal(), 1);
    EXPECT_EQ(gm().NumOfCupDIY(), 4);
    EXPECT_EQ(gm().CurrentLanguage(), Korean);
    // The key is part of the players' saved data: under another name, counts stored earlier would
    // no longer be found.
    EXPECT_EQ(app->store().GetInt("num_cup_normal"), 1);
}

TEST_F(GameManagerTest, NoInternetPanelFollowsTheConnectionWithinAFrame) {
    Frames(2);
    EXPECT_FALSE(game->IsShown("uiNoInternet").value());
    game->SetNetwork(false);
    // One frame is enough, since the panel has to follow the connection without any tap.
    Frames(1);
    EXPECT_TRUE(game->IsShown("uiNoInternet").value());

    // OK while offline: the Wi-Fi settings open as a new task and the panel stays.
    ASSERT_EQ(game->Tap("noInternetOk"), teavora::headless::TapResult::Ok);
    EXPECT_TRUE(AdsUtilities::outFromRate);
    ASSERT_EQ(app->record().intents.size(), 1u);
    EXPECT_EQ(app->record().intents[0],
              (nlohmann::json{{"action", "android.settings.WIFI_SETTINGS"},
                              {"category", "android.intent.category.DEFAULT"},
                              {"flags", 268435456}}));
    Frames(1);
    EXPECT_TRUE(game->IsShown("uiNoInternet").value());

    game->SetNetwork(true);
    Frames(1);
    EXPECT_FALSE(game->IsShown("uiNoInternet").value());
}

TEST_F(GameManagerTest, OkWithTheNetworkBackOnlyHidesThePanel) {
    game->SetNetwork(false);
    Frames(1);
    // No frame runs between the network's return and the tap, so the panel is still up to be
    // tapped. A frame here would hide it and leave nothing to test.
    game->SetNetwork(true);
    ASSERT_EQ(game->Tap("noInternetOk"), teavora::headless::TapResult::Ok);
    EXPECT_FALSE(game->IsShown("uiNoInternet").value());
    // With a connection there is no reason to open the settings, so no intent is sent.
    EXPECT_TRUE(app->record().intents.empty());
    EXPECT_FALSE(AdsUtilities::outFromRate);
}

TEST_F(GameManagerTest, OutOfRangeIdsAreLoggedAndChangeNothing) {
    Seconds(1);
    const auto before = Dump();
    gm().InitGamePlay(99);
    gm().SetBackground(-1);
    Drop(99);
    // This form takes the id and the number of pieces, and has to refuse an unknown id just as the
    // one without arguments does.
    gm().SpawnItem(42, 3);
    Frames(1);
    EXPECT_TRUE(LogHas("error", "no drink type 99"));
    EXPECT_TRUE(LogHas("error", "no background -1"));
    EXPECT_TRUE(LogHas("error", "no topping 99"));
    EXPECT_TRUE(LogHas("error", "no topping 42"));
    EXPECT_EQ(Pieces(), 0);
    EXPECT_EQ(gm().bgGamePlay->sprite, gm().listBgGamePlay.front());

    // A stored recipe from a newer game: an unknown base is refused before anything changes.
    auto recipe = std::make_shared<SavedDrink>();
    recipe->milkTeaType = 50;
    recipe->listItemSaved = std::vector<ItemSaved>{{77, 2}, {1, 1}};
    gm().tempSaveDrink = recipe;
    // Kept to show that the refused recipe doesn't switch the mode either.
    const StartMode mode = gm().startMode;
    gm().DrinkDIYMode();
    Seconds(0.5);
    EXPECT_TRUE(LogHas("error", "no drink type 50"));
    EXPECT_EQ(gm().startMode, mode);
    EXPECT_EQ(Pieces(), 0);

    // A known base with an unknown topping: only the known topping drops.
    recipe->milkTeaType = 1;
    gm().DrinkDIYMode();
    Seconds(0.5);
    EXPECT_EQ(gm().startMode, Mode_Drink_Only);
    EXPECT_EQ(Pieces(), 1) << "only the known topping drops";
}

TEST_F(GameManagerTest, EventsBeforeAnalyticsIsReadyAreLoggedAndDropped) {
    gm().startMode = Mode_AddTopping;
    gm().tempSaveDrink = std::make_shared<SavedDrink>();
    Drop(0);  // frame 0: the dependency check has not finished
    Seconds(1);
    gm().startMode = Mode_AddTopping;
    Drop(0);
    // The flag splits the events: false counts those that were logged but dropped, true those that
    // were sent. Each of the two drops must show up on its own side.
    EXPECT_EQ(EventCount("PLAY_DIY_STEP_5", false), 1);
    EXPECT_EQ(EventCount("PLAY_DIY_STEP_5", true), 1);
    EXPECT_TRUE(LogHas("warning", "PLAY_DIY_STEP_5"));
}

TEST_F(GameManagerTest, BackgroundsAreSetFromTheTable) {
    // The picture changes at once, with no frame in between.
    gm().SetBackground(3);
    EXPECT_EQ(gm().bgGamePlay->sprite, gm().listBgGamePlay[3]);
}

}  // namespace
