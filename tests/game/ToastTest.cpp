/*
 * Drives in-game toasts, the native toast and the Wi-Fi shortcut on the game that GameFixture
 * runs. Each test steps frames or seconds by hand, then reads the live toast objects and the app's
 * record, where a flag tells native toasts from in-game ones.
 */
#include "Scripts/Services/Toast.h"

#include "Scripts/Services/AdsUtilities.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

using teavora::headless::TapResult;
using teavora::test::GameFixture;

namespace {

using ToastTest = GameFixture;
using DeviceShortcutTest = GameFixture;

TEST_F(ToastTest, InGameToastsShowSideBySideAndGoAfterTheirTime) {
    Frames(1);
    Toast::insstance->ShowToastUI("Saved!", 1);
    Toast::insstance->ShowToastUI("No ads avaiable!", 1);
    auto shown = Toast::insstance->shownToasts();
    ASSERT_EQ(shown.size(), 2u) << "toasts are not queued";
    EXPECT_EQ(shown[0]->GetComponentInChildren<teavora::ui::Text>()->text, "Saved!");
    EXPECT_EQ(shown[1]->GetComponentInChildren<teavora::ui::Text>()->text, "No ads avaiable!");
    EXPECT_TRUE(shown[0]->activeInHierarchy());

    // Both toasts were given 1 second, so they still stand at 0.9 s and are gone at 1.1 s.
    Seconds(0.9);
    EXPECT_EQ(Toast::insstance->shownToasts().size(), 2u);
    Seconds(0.2);
    EXPECT_TRUE(Toast::insstance->shownToasts().empty());
    EXPECT_EQ(Toast::insstance->parent->gameObject().childCount(), 0u)
        << "the copies are destroyed";
    ASSERT_EQ(app->record().toasts.size(), 2u);
    EXPECT_EQ(app->record().toasts[1],
              (nlohmann::json{{"text", "No ads avaiable!"}, {"seconds", 1.0}, {"native", false}}));
}

TEST_F(ToastTest, NativeToastIsShortAndLeavesTheGameAlone) {
    Frames(1);
    // The native toast adds nothing to shownToasts, so the record is what proves that the call
    // went through.
    Toast::ShowToastNativeAndroid("hello");
    ASSERT_EQ(app->record().toasts.size(), 1u);
    EXPECT_EQ(app->record().toasts[0]["native"], true);
    EXPECT_EQ(app->record().toasts[0]["text"], "hello");
    EXPECT_TRUE(Toast::insstance->shownToasts().empty());
}

TEST_F(DeviceShortcutTest, WifiOnAPhoneWithoutTheSettingsScreen) {
    // The simulated device lacks the Wi-Fi settings screen, so the tap below has to end in a
    // logged error with no intent recorded.
    Start({{"device", {{"missingActivities", {"android.settings.WIFI_SETTINGS"}}}}});
    Frames(1);
    app->network().Set(false);
    Frames(1);
    ASSERT_EQ(game->Tap("noInternetOk"), TapResult::Ok);
    Frames(1);
    EXPECT_TRUE(app->record().intents.empty());
    EXPECT_TRUE(LogHas("error", "OpenWifiSetting"));
    EXPECT_FALSE(AdsUtilities::outFromRate) << "the player never left the game";
    EXPECT_TRUE(gm().uiNoInternet->activeInHierarchy()) << "the panel stays to try again";
}

}  // namespace
