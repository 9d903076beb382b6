// The banner placement framework in the real game, where the scene's values matter: remote
// placement values outside test mode, collapsible extras by position, the Applovin unit, and
// the native-ad star rating.
#include <stdexcept>
#include <string>

#include "AdsScripts/AdBase/AdRate.h"
#include "AdsScripts/AdBase/BannerAdAdmob.h"
#include "AdsScripts/AdBase/BannerAdApplovin.h"
#include "AdsScripts/AdManager/BannerAdManager.h"
#include "Scripts/Services/AdsUtilities.h"
#include "platform/ads/SimulatedBannerView.h"
#include "support/GameFixture.h"

using Brisko::Scripts::AdNetwork;
using Brisko::Scripts::BannerAdManager;
using Brisko::Scripts::BannerPosition;
using nlohmann::json;
using teavora::test::GameFixture;

namespace {

constexpr const char* kUnit = "ca-app-pub-1234567890123456/1234567890";

class BannerPlacementsTest : public GameFixture {
  protected:
    // Starts the game with `sandbox`; `prepare` sets the scene's values before the first frame.
    template <class Prepare>
    void Launch(const json& sandbox, Prepare prepare) {
        // The scene's values can still be changed after Start; ToMenu then runs the frames in
        // which the placements are built from them, so `prepare` has to sit between the two.
        Start(sandbox);
        prepare(ads(), manager());
        ToMenu();
        Seconds(1.5);  // every placement has loaded
    }
    AdsUtilities& ads() { return *AdsUtilities::instance; }
    BannerAdManager& manager() { return *AdsUtilities::BannerManager; }
    // Null for an unknown placement, a unit of another network or a view that is not the simulated
    // one; dynamic_cast passes a null from Find through.
    const teavora::ads::SimulatedBannerView* View(const std::string& name) {
        const auto* unit = dynamic_cast<Brisko::Scripts::BannerAdAdmob*>(manager().Find(name));
        return unit ? dynamic_cast<const teavora::ads::SimulatedBannerView*>(unit->view())
                    : nullptr;
    }
};

// A remote value reads as a network number, then a unit, with further fields ignored. Here 1
// selects Admob and 2 Applovin, and the spaces around the 1 do no harm.
TEST_F(BannerPlacementsTest, RemoteValuesMovePlacementsOutsideTestMode) {
    Launch({{"remoteConfig",
             {{"values",
               {{"146_BANNER_PLAY", std::string(" 1 ,") + kUnit + ",ignored"},
                {"146_BANNER_COLLAP_SELECT", std::string("2,") + kUnit},
                {"146_BANNER_COLLAP_DIY", "x,ca-app-pub"},
                {"146_BANNER_COLLAP_DIY2", "1"}}}}}},
           [](AdsUtilities& a, BannerAdManager&) { a.isTestMode = false; });
    ASSERT_NE(manager().Find("146_BANNER_PLAY"), nullptr);
    EXPECT_EQ(manager().Find("146_BANNER_PLAY")->AdID(), kUnit);
    EXPECT_EQ(manager().Find("146_BANNER_PLAY")->Network(), AdNetwork::Admob);
    EXPECT_EQ(manager().Find("146_BANNER_COLLAP_SELECT"), nullptr) << "moved to Applovin";
    // Six placements are requested and the one moved to Applovin gets no unit, which leaves five.
    EXPECT_EQ(manager().units().size(), 5u);
    // A first field that is no number, and a value with one field, keep the scene's request.
    const std::string sceneUnit = ads().adr_admobBannerId;
    // "x" is refused for its number although a second field follows; "1" is refused for the
    // missing second field although the number is good.
    EXPECT_EQ(manager().Find("146_BANNER_COLLAP_DIY")->AdID(), sceneUnit);
    EXPECT_EQ(manager().Find("146_BANNER_COLLAP_DIY2")->AdID(), sceneUnit);
    EXPECT_TRUE(LogHas("warning", "146_BANNER_COLLAP_DIY has no network number"));

    // The moved placement never shows; the carousel keeps the menu banner.
    manager().ShowBanner("146_BANNER_COLLAP_MENU");
    // The carousel's own placement is the one without a unit, so entering it must leave the
    // current banner in place instead of clearing it.
    ASSERT_EQ(game->Tap("MainMenu.btnPlay"), teavora::headless::TapResult::Ok);
    Frames(1);
    EXPECT_EQ(Dump()["banner"]["placement"], "146_BANNER_COLLAP_MENU");
}

// The edge asked for need not match the view's position: a Top placement asks for "top", while a
// Center one asks for "bottom" and its view stays centred.
TEST_F(BannerPlacementsTest, CollapsibleRequestsAskForTheirEdgeAndTheOthersForNothing) {
    Launch(json::object(), [](AdsUtilities&, BannerAdManager& m) {
        m.listAdRequest[0].adPosition = BannerPosition::Top;     // the menu's
        m.listAdRequest[1].adPosition = BannerPosition::Center;  // the carousel's
    });
    EXPECT_EQ(View("146_BANNER_COLLAP_MENU")->lastRequest().extras.at("collapsible"), "top");
    EXPECT_EQ(View("146_BANNER_COLLAP_MENU")->position(), teavora::ads::AdPosition::Top);
    EXPECT_EQ(View("146_BANNER_COLLAP_SELECT")->lastRequest().extras.at("collapsible"), "bottom");
    EXPECT_EQ(View("146_BANNER_COLLAP_SELECT")->position(), teavora::ads::AdPosition::Center);
    EXPECT_TRUE(View("146_BANNER_PLAY")->lastRequest().extras.empty());
    // Anchored adaptive for the screen: the full width, 50 to 90 dp high.
    const auto size = View("146_BANNER_PLAY")->size();
    EXPECT_EQ(size.type, teavora::ads::AdSize::Type::AnchoredAdaptive);
    EXPECT_GE(size.height, 50);
    EXPECT_LE(size.height, 90);
}

TEST_F(BannerPlacementsTest, AFailedLoadIsReportedOnlineAndTheUnitStaysUnavailable) {
    Launch({{"ads", {{"Admob", {{"banner", {{"fill", false}}}}}}}},
           [](AdsUtilities&, BannerAdManager&) {});
    EXPECT_TRUE(LogHas("error", "Brisko Banner: Banner Admob failed to load an ad with error : "));
    // Counted after the whole wait in Launch, so a retry within that time would push the number
    // above six.
    EXPECT_EQ(EventCount("BANNER_ADS_LOAD_FAIL"), 6) << "one per placement, no retry";
    EXPECT_TRUE(Dump()["banner"].is_null());
    // Becoming current does not depend on having loaded: the placement takes the static slot
    // although its load failed, and hiding has to empty the slot again.
    manager().LoadAndShowBanner("146_BANNER_COLLAP_MENU");
    EXPECT_EQ(BannerAdManager::CurrentBanner, manager().Find("146_BANNER_COLLAP_MENU"));
    manager().HideCurrentBanner();
    EXPECT_EQ(BannerAdManager::CurrentBanner, nullptr);
}

// The throw comes from the constructor itself, so no unit exists afterwards for a manager to hold.
TEST(BannerAdApplovin, CannotBeBuilt) {
    teavora::engine::NullLogger log;
    teavora::engine::Scene scene(log);
    auto& manager = scene.CreateObject("m").AddComponent<BannerAdManager>();
    EXPECT_THROW(Brisko::Scripts::BannerAdApplovin("p", AdNetwork::Applovin, BannerPosition::Bottom,
                                                   kUnit, manager),
                 std::logic_error);
}

TEST(AdRate, StarsFillByTheRating) {
    teavora::engine::NullLogger log;
    teavora::engine::Scene scene(log);
    auto& root = scene.CreateObject("rate");
    auto& rate = root.AddComponent<Brisko::Scripts::AdRate>();
    for (int i = 0; i < 5; ++i) {
        rate.star.push_back(&scene.CreateObject("s", &root).AddComponent<teavora::ui::Image>());
    }
    struct Case {
        float rate;
        std::vector<float> fills;
    };
    // Star k shows the part of the rating above k, kept within 0 to 1. For 3.5, star 3 gets 0.5
    // and star 4 would get -0.5, so it stays at 0; a rating of 7 fills all five and no more.
    for (const Case& c : {Case{3.5f, {1, 1, 1, 0.5f, 0}}, Case{0, {0, 0, 0, 0, 0}},
                          Case{7, {1, 1, 1, 1, 1}}, Case{1, {1, 0, 0, 0, 0}}}) {
        // The same five stars serve every case, so a lower rating must also empty stars filled
        // before: going from 7 to 1 clears four.
        rate.SetRate(c.rate);
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_FLOAT_EQ(rate.star[k]->fillAmount, c.fills[k]) << c.rate << " star " << k;
        }
    }
}

}  // namespace
