#include <gtest/gtest.h>

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/BgItem.h"
#include "Scripts/Gameplay/ToppingItem.h"
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Gameplay/WaterRotation.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/FirebaseManager.h"
#include "Scripts/Services/Language.h"
#include "Scripts/Services/RateManager.h"
#include "Scripts/Services/SendMailClass.h"
#include "Scripts/Services/Toast.h"
#include "Scripts/Services/Vibrator.h"
#include "Scripts/Services/WaitForInters.h"
#include "support/GameFixture.h"

namespace teavora::test {
namespace {

class StaticReset : public GameFixture {};

// Every static single instance and process-wide flag of the game: a new one must be added both
// to GameScene::ResetStatics and here, so a test or a headless run never sees the last game.
TEST_F(StaticReset, TearingTheGameDownResetsEveryStaticAndANewGameStartsFresh) {
    ToFirstDrink();
    Seconds(1);
    EXPECT_NE(GameManager::instance, nullptr) << "the running game registered its instances";
    AdsUtilities::outFromRate = true;
    FirebaseManager::initComplete = true;
    FirebaseManager::fetchedComplete = true;
    FirebaseManager::bannerHome = true;
    WaitForInters::enable = true;
    ToppingItem::currentId = 7;
    BgItem::currentId = 5;

    app.reset();
    EXPECT_EQ(GameManager::instance, nullptr);
    EXPECT_EQ(UIManager::instance, nullptr);
    EXPECT_EQ(WaterRotation::instance, nullptr);
    EXPECT_EQ(AdsUtilities::instance, nullptr);
    EXPECT_EQ(AdsUtilities::BannerManager, nullptr);
    EXPECT_FALSE(AdsUtilities::outFromRate);
    EXPECT_EQ(FirebaseManager::instance, nullptr);
    EXPECT_FALSE(FirebaseManager::initComplete);
    EXPECT_FALSE(FirebaseManager::fetchedComplete);
    EXPECT_FALSE(FirebaseManager::bannerHome);
    EXPECT_EQ(AudioManager::Instance, nullptr);
    EXPECT_EQ(WaitForInters::instance, nullptr);
    EXPECT_FALSE(WaitForInters::enable);
    EXPECT_EQ(Toast::insstance, nullptr);
    EXPECT_EQ(Language::lan, nullptr);
    EXPECT_EQ(ToppingItem::currentId, 0);
    EXPECT_EQ(BgItem::currentId, 0);
    EXPECT_EQ(RateManager::rate, nullptr);
    // The device binders hold no pointer to the gone game's device (ASan would see one used).
    Vibrator::Vibrate(100);
    SendMailClass::SendEmail();

    Start();
    EXPECT_EQ(GameManager::instance, app->context().gameManager);
    EXPECT_FALSE(AdsUtilities::outFromRate);
    EXPECT_EQ(ToppingItem::currentId, 0);
    EXPECT_EQ(BgItem::currentId, 0);
}

}  // namespace
}  // namespace teavora::test
