#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/Button.h"
#include "support/GameFixture.h"

namespace teavora::test {
namespace {

// A behaviour of the kind a future change could get wrong: it throws every frame.
class Saboteur : public engine::Behaviour {
  protected:
    void Update() override { throw std::runtime_error("the pearls ran out"); }
};

class GuardedGame : public GameFixture {};

TEST_F(GuardedGame, AThrowingUpdateAndListenerLeaveTheGameRunning) {
    app->scene().CreateObject("Saboteur").AddComponent<Saboteur>();
    ui::Button* back = app->context().controls.Find("UIManager.backNormal");
    ASSERT_NE(back, nullptr);
    back->AddListener([] { throw std::runtime_error("the carousel is gone"); });

    ToFirstDrink();  // through loading and the menu while the saboteur throws every frame
    Seconds(4);      // the first drink fills
    EXPECT_TRUE(Dump()["cup"]["readyToDrink"].get<bool>());
    EXPECT_EQ(game->Tap("UIManager.backNormal"), headless::TapResult::Ok);
    Frames(2);
    const nlohmann::json dump = Dump();
    EXPECT_TRUE(game->IsShown("uiSelectNomal").value_or(false))
        << "the game's own listener still ran";
    EXPECT_GT(dump["frame"].get<int>(), 300);
    EXPECT_TRUE(LogHas("error", "Update on 'Saboteur' failed: the pearls ran out"));
    EXPECT_TRUE(LogHas("error", "Click on 'backNormal' failed: the carousel is gone"));
}

}  // namespace
}  // namespace teavora::test
