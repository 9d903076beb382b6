/*
 * Plays the running game through its buttons, touch and motion sensor and checks what the player
 * sees and hears in answer. Each test walks to its screen first, then acts, lets frames or seconds
 * pass, and reads the panels, the animator or the app's record of sounds. That record grows for
 * the whole run, so a test either compares against an earlier count or relies on a clip not having
 * played yet.
 */
#include <algorithm>

#include "Scripts/Gameplay/PourStream.h"
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/UI/BobaSelector.h"
#include "Scripts/UI/ScreenFade.h"
#include "Scripts/UI/UIShakeDIY.h"
#include "platform/ui/Animator.h"
#include "support/GameFixture.h"

using teavora::headless::TapResult;
using teavora::test::GameFixture;

namespace {

class FeedbackTest : public GameFixture {
  protected:
    int Sounds(const std::string& clip) {
        const auto& s = app->record().sounds;
        return static_cast<int>(std::count(s.begin(), s.end(), clip));
    }
};

TEST_F(FeedbackTest, ButtonsClickAndTheCarouselNamesItsDrink) {
    ToMenu();
    // Clicks made on the way to the menu are already in the record, so only the difference belongs
    // to this tap.
    const int before = Sounds("button_click");
    TapOk("MainMenu.btnPlay");
    EXPECT_EQ(Sounds("button_click"), before + 1);
    auto& carousel = *app->context().Named("uiSelectNomal")->GetComponent<BobaSelector>();
    ASSERT_NE(carousel.nameText, nullptr);
    EXPECT_EQ(carousel.nameText->text, app->context().data.drinks[0].name);
    TapOk("BobaSelector.next");
    EXPECT_EQ(carousel.nameText->text, app->context().data.drinks[1].name);
    // The base picker's buttons show the bases' pictures and click like every other.
    TapOk("BobaSelector.back");
    TapOk("MainMenu.btnDIY");
    TapOk("MenuSavedDrink.addDrinkButton");
    const int beforeBase = Sounds("button_click");
    TapOk("MenuDrinkDIY.listItemButton[1]");
    EXPECT_EQ(Sounds("button_click"), beforeBase + 1);
}

TEST_F(FeedbackTest, EachCountedShakeCountsOnThePanelJoltsTheClosedCupAndRattles) {
    ToMenu();
    TapOk("MainMenu.btnDIY");
    TapOk("MenuSavedDrink.addDrinkButton");
    // Base 2 lets the picture check below tell the recipe's cup from the table's first entry.
    gm().tempSaveDrink->milkTeaType = 2;
    gm().startMode = Mode_ShakeDIY;
    UIManager& ui = *app->context().uiManager;
    ui.SetUIForMode();
    Frames(1);
    UIShakeDIY& panel = *ui.shakeFeedback;
    EXPECT_EQ(panel.counter->text, "0/3");
    EXPECT_EQ(panel.cup->sprite, gm().listBoba[2].image) << "the recipe's cup, closed";
    auto& jolt = *panel.cup->gameObject().GetComponent<teavora::ui::Animator>();
    Seconds(1);
    // The jolt restarts its state, so a state time below this one shows that it played again.
    const double settled = jolt.stateTime();

    game->SetAcceleration({3, -1, 0});
    Frames(1);
    // No frame runs after the reading returns to rest, so the checks see just the one swing of x
    // from 0 to 3.
    game->SetAcceleration({0, -1, 0});
    EXPECT_EQ(panel.counter->text, "1/3");
    EXPECT_EQ(Sounds("shake"), 1);
    EXPECT_LT(jolt.stateTime(), settled) << "the cup jolted";
    EXPECT_EQ(jolt.currentState(), UIShakeDIY::kJoltState);
}

TEST_F(FeedbackTest, ChangingScreensFadesInFromDarkWithinAQuarterSecond) {
    ToMenu();
    auto& fade = *app->scene().Find("screenFade")->GetComponent<ScreenFade>();
    Seconds(1);
    EXPECT_EQ(fade.alpha(), 0);
    TapOk("MainMenu.btnPlay");
    EXPECT_GT(fade.alpha(), 0.3f);
    Seconds(0.3);
    EXPECT_EQ(fade.alpha(), 0);
    TapOk("BobaSelector.next");  // the same screen: no transition
    EXPECT_EQ(fade.alpha(), 0);
}

TEST_F(FeedbackTest, APieceSplashesWhereItLandsInTheTeaAndTheSplashFades) {
    ToFirstDrink();
    Seconds(4);
    TapOk("toppingList");
    Seconds(0.3);
    TapOk("ToppingItem[0]");
    auto* splashes = app->scene().Find("splashes");
    ASSERT_NE(splashes, nullptr);
    auto live = [&] {
        int n = 0;
        // Destroyed splashes can still be among the children, so only the others are counted.
        for (const auto& c : splashes->children()) n += !c->destroyed();
        return n;
    };
    // Stopping on the very frame of the sound lets the splash be checked before it fades. The
    // limit of 180 frames turns a piece that never lands into a failed assertion instead of an
    // endless loop.
    int frames = 0;
    while (Sounds("drop_water") == 0 && frames++ < 180) Frames(1);
    ASSERT_EQ(Sounds("drop_water"), 1);
    EXPECT_EQ(live(), 1) << "the splash shows with the plop";
    EXPECT_EQ(Pieces(), 1) << "a splash is not a piece";
    Seconds(0.5);
    EXPECT_EQ(live(), 0);
}

TEST_F(FeedbackTest, AStreamFallsIntoTheCupWhileTheBaseIsPoured) {
    ToMenu();
    TapOk("MainMenu.btnDIY");
    TapOk("MenuSavedDrink.addDrinkButton");
    TapOk("MenuDrinkDIY.okButton");
    auto& stream = *app->scene().Find("pourStream")->GetComponent<PourStream>();
    Frames(2);
    EXPECT_FALSE(stream.pouring());
    // The press is held at the centre of the screen until Release, so the ten frames after it all
    // count as pouring.
    game->Press(game->screenSize() * 0.5f);
    Frames(10);
    EXPECT_TRUE(stream.pouring());
    game->Release();
    Frames(2);
    EXPECT_FALSE(stream.pouring()) << "the stream stops with the finger";
}

}  // namespace
