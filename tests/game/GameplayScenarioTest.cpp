// Drinks played by the real game binary headless, from the loading screen to the last sip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Scripts/Gameplay/WaterRotation.h"
#include "support/ScenarioFixture.h"

using nlohmann::json;

namespace {

constexpr float kLevelTolerance = 0.01f;

class GameplayScenario : public teavora::test::ScenarioFixture {
  protected:
    // Plays a scenario with the gameplay seed; `data` names its data directory.
    json Play(const std::string& name, const std::string& data = "data") {
        return ScenarioFixture::Play(name, Run().Seed(3).Data(data));
    }
    static float Level(const json& d) { return d["cup"]["level"].get<float>(); }
    static int Count(const json& list, const std::string& value) {
        return static_cast<int>(std::count(list.begin(), list.end(), value));
    }
    static bool Shown(const json& d, const std::string& name) { return Contains(d["shown"], name); }
};

TEST_F(GameplayScenario, NormalDrinkIsDrunkByTiltingCountedAndRefilledByAShake) {
    const json final = Play("normal_drink.scenario");

    // Upright for five seconds with a full cup: nothing is drunk.
    const json upright = Dump("upright");
    EXPECT_NEAR(Level(upright), WaterRotation::kFullLevel, kLevelTolerance);
    EXPECT_TRUE(upright["cup"]["readyToDrink"].get<bool>());
    EXPECT_EQ(Count(upright["device"]["sounds"], "sip_straw"), 0);

    // Held at (0.7, -0.7) the cup is drunk to the end within 5 to 15 seconds.
    const json done = Dump("done");
    const double drinkTime = done["time"].get<double>() - upright["time"].get<double>();
    EXPECT_GE(drinkTime, 5.0);
    EXPECT_LE(drinkTime, 15.0);
    EXPECT_EQ(done["modeName"], "Mode_DoneDrink");
    EXPECT_EQ(done["settings"]["num_cup_normal"], 1);
    EXPECT_EQ(EventCount(done, "BUMBER_CUP_NOMMAL_1"), 1);
    EXPECT_EQ(Count(done["device"]["sounds"], "drink_ahh"), 1);
    EXPECT_NEAR(Level(done), WaterRotation::kEmptyLevel, kLevelTolerance);
    EXPECT_EQ(done["cup"]["angle"], 0.0);
    EXPECT_FALSE(done["cup"]["readyToDrink"].get<bool>());

    // The shake while the rating panel was open did nothing; the one after refilled the cup.
    const json refilled = Dump("refilled");
    EXPECT_EQ(refilled["device"]["vibrations"], json::array({75}));
    EXPECT_EQ(refilled["modeName"], "Mode_Normal");
    EXPECT_NEAR(Level(refilled), WaterRotation::kFullLevel, kLevelTolerance);
    EXPECT_TRUE(Shown(refilled, "uiNormal"));

    // The second drink counts again; the rating panel was offered once in the run.
    EXPECT_EQ(final["settings"]["num_cup_normal"], 2);
    EXPECT_EQ(EventCount(final, "BUMBER_CUP_NOMMAL_2"), 1);
    EXPECT_EQ(Count(final["device"]["sounds"], "drink_ahh"), 2);
    EXPECT_FALSE(Shown(final, "uiRate"));
}

TEST_F(GameplayScenario, BackWhileDrinkingEmptiesTheCupAndCountsNothing) {
    const json final = Play("back_while_drinking.scenario");

    const json drinking = Dump("drinking");
    EXPECT_LT(Level(drinking), WaterRotation::kFullLevel - kLevelTolerance)
        << "the drink was under way";
    EXPECT_EQ(drinking["cup"]["pieces"], 1);

    EXPECT_EQ(final["modeName"], "Mode_Normal");
    EXPECT_NEAR(Level(final), WaterRotation::kEmptyLevel, kLevelTolerance);
    EXPECT_EQ(final["cup"]["pieces"], 0);
    EXPECT_EQ(final["cup"]["angle"], 0.0);
    EXPECT_FALSE(final["settings"].contains("num_cup_normal"));
    EXPECT_EQ(Count(final["device"]["sounds"], "drink_ahh"), 0);
    EXPECT_EQ(EventCount(final, "BUMBER_CUP_NOMMAL_1"), 0);
    EXPECT_TRUE(Shown(final, "uiSelectNomal"));
    EXPECT_FALSE(Shown(final, "uiRate"));
}

TEST_F(GameplayScenario, DiyRecipeIsPouredToppedShakenAndDrunk) {
    const json final = Play("diy_drink.scenario");

    // The cup stays empty until the finger goes down; the rise stops while it is up.
    EXPECT_NEAR(Level(Dump("before_pour")), WaterRotation::kEmptyLevel, kLevelTolerance);
    const float half = Level(Dump("half"));
    EXPECT_GT(half, WaterRotation::kEmptyLevel + 1);
    EXPECT_LT(half, WaterRotation::kFullLevel - 1);
    EXPECT_EQ(Level(Dump("paused")), half);

    // Full while the finger is still down: the topping step begins at once.
    const json full = Dump("full");
    EXPECT_EQ(full["modeName"], "Mode_AddTopping");
    EXPECT_NEAR(Level(full), WaterRotation::kFullLevel, kLevelTolerance);
    EXPECT_EQ(EventCount(full, "PLAY_DIY_STEP_4"), 1);

    // Tilted during the topping step, the surface follows but the straw drinks nothing.
    const json tilted = Dump("tilted_toppings");
    EXPECT_GT(tilted["cup"]["angle"].get<double>(), 45.0);
    EXPECT_NEAR(Level(tilted), WaterRotation::kFullLevel, kLevelTolerance);
    EXPECT_EQ(Count(tilted["device"]["sounds"], "sip_straw"), 0);

    // The fifteenth topping empties the cup for shaking.
    const json shaking = Dump("shaking");
    EXPECT_EQ(shaking["cup"]["pieces"], 0);
    EXPECT_NEAR(Level(shaking), WaterRotation::kEmptyLevel, kLevelTolerance);
    EXPECT_EQ(shaking["recipe"]["listItemSaved"],
              json::parse(R"([{"itemId": 0, "itemCount": 7}, {"itemId": 1, "itemCount": 8}])"));
    EXPECT_EQ(EventCount(shaking, "PLAY_DIY_STEP_5"), 15);

    // Drinking the completed recipe refills the base and drops its toppings again.
    const json refilled = Dump("refilled");
    EXPECT_EQ(refilled["modeName"], "Mode_Drink_Only");
    EXPECT_EQ(refilled["cup"]["pieces"], 15);
    EXPECT_NEAR(Level(refilled), WaterRotation::kFullLevel, kLevelTolerance);

    // Three shakes counted (a fourth did nothing), and a DIY drink counts no cup.
    EXPECT_EQ(final["device"]["vibrations"].back(), 75);
    int shakes = 0;
    for (const auto& v : final["device"]["vibrations"]) shakes += v == 75;
    EXPECT_EQ(shakes, 3);
    EXPECT_EQ(final["settings"]["num_cup_diy"], 1);
    EXPECT_FALSE(final["settings"].contains("num_cup_normal"));
    EXPECT_EQ(EventCount(final, "DONE_DIY"), 1);
    EXPECT_EQ(EventCount(final, "BUMBER_CUP_DIY_1"), 1);
    EXPECT_EQ(Count(final["device"]["sounds"], "drink_ahh"), 1);
    EXPECT_EQ(final["cup"]["pieces"], 0);
}

TEST_F(GameplayScenario, BackAfterThePacingWaitShowsAnInterstitialAndGoesBackWhenItCloses) {
    const json d = Play("back_interstitial.scenario");
    ASSERT_EQ(d["device"]["ads"].size(), 1u);
    EXPECT_EQ(d["device"]["ads"][0]["format"], "interstitial");
    EXPECT_EQ(EventCount(d, "INTERSTITIAL_ADS_"), 1);
}

TEST_F(GameplayScenario, TippingTheCupWhileToppingsGoInFinishesNothing) {
    const json final = Play("tipped_while_topping.scenario");
    const json tipped = Dump("tipped");
    EXPECT_GT(tipped["cup"]["angle"].get<double>(), 80.0);
    EXPECT_EQ(Count(tipped["device"]["sounds"], "drink_ahh"), 0);
    EXPECT_TRUE(tipped["cup"]["readyToDrink"].get<bool>());
    // Righted, the recipe goes on with its cup full and its pieces counted.
    EXPECT_EQ(final["modeName"], "Mode_AddTopping");
    EXPECT_NEAR(Level(final), WaterRotation::kFullLevel, kLevelTolerance);
    EXPECT_EQ(final["recipe"]["listItemSaved"][0]["itemCount"], 3);
    EXPECT_EQ(Count(final["device"]["sounds"], "drink_ahh"), 0);
}

TEST_F(GameplayScenario, ListsCloseWithTheirPanelSoTheRecipeHoldsFifteenPieces) {
    Play("lists_close_with_panel.scenario");
    const json shaking = Dump("shaking");
    EXPECT_FALSE(Shown(shaking, "toppingView"));
    EXPECT_EQ(shaking["recipe"]["listItemSaved"][0]["itemCount"], 15);
}

TEST_F(GameplayScenario, SameDrinkTwiceGivesTheSameDump) {
    const json first = Play("diy_drink.scenario", "first");
    const json second = Play("diy_drink.scenario", "second");
    EXPECT_EQ(first, second);
}

}  // namespace
