/*
 * Plays the rating dialog through taps and checks what comes out of it: opened URLs, review steps,
 * stored settings and the static flag outFromRate. Most cases open the dialog, pick stars, tap
 * rateNow and then read the app's record, running frames first where a review has to finish. The
 * counter rule and the mail text are tested by calling their functions directly, and the last case
 * plays a scenario and reads its dump.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/RateManager.h"
#include "Scripts/Services/RateUI.h"
#include "Scripts/Services/SendMailClass.h"
#include "support/GameFixture.h"
#include "support/ScenarioFixture.h"

using nlohmann::json;
using teavora::app::HeadlessGame;
using teavora::test::GameFixture;

namespace {

// Compared as a whole string, so a change in wording or in percent-encoding fails both the
// dialog's test and SendMailClass's.
const std::string kMail =
    "mailto:support@teavora.example?subject=Feedback%20about%20Teavora"
    "&body=Tell%20us%20the%20problems%20that%20you%20are%20facing%3F";
const std::string kStorePage =
    "https://play.google.com/store/apps/details?id=com.teavora.bubbletea";

class Rating : public GameFixture {
  protected:
    RateUI& rateUI() { return *RateManager::rate->rateUI; }
    bool RateShown() { return gm().uiManager->uiRate->activeInHierarchy(); }
    void OpenDialog() {
        gm().gamePlayCanvas->SetActive(true);
        gm().uiManager->ShowRate();
        Frames(1);
    }
    // ASSERT_EQ in a helper returns only from the helper: a failed tap fails the test, but the
    // test body runs on.
    void Tap(const std::string& target) {
        ASSERT_EQ(game->Tap(target), teavora::headless::TapResult::Ok) << target;
    }
    // Indices count from 0 and taps go in order, so the last one decides the rating: {1, 3} ends
    // with four stars.
    void TapStars(const std::vector<int>& stars) {
        for (int k : stars) Tap("RateUI.btnStar[" + std::to_string(k) + "]");
    }
    std::vector<std::string> StarPictures() {
        std::vector<std::string> pictures;
        for (auto* image : rateUI().star) pictures.push_back(image->sprite);
        return pictures;
    }
    const std::vector<std::string>& Urls() { return app->record().urls; }
    const std::vector<json>& Reviews() { return app->record().reviews; }
};

TEST_F(Rating, StarsFillFromTheLeftAndCanBeChanged) {
    OpenDialog();
    EXPECT_EQ(StarPictures(), std::vector<std::string>(5, "star_off"));
    TapStars({1, 3});
    EXPECT_EQ(rateUI().numStar, 4);
    EXPECT_EQ(StarPictures(),
              (std::vector<std::string>{"star_on", "star_on", "star_on", "star_on", "star_off"}));
    // A lower star takes the higher ones back: index 0 leaves numStar at 1, and the picture at
    // index 1 goes off again.
    TapStars({0});
    EXPECT_EQ(rateUI().numStar, 1);
    EXPECT_EQ(StarPictures()[1], "star_off");

    // Closing and reopening starts again from no stars.
    Tap("rateClose");
    OpenDialog();
    EXPECT_EQ(rateUI().numStar, 0);
    EXPECT_EQ(StarPictures(), std::vector<std::string>(5, "star_off"));
}

TEST_F(Rating, RateButtonWithoutAStarDoesNothing) {
    OpenDialog();
    Tap("rateNow");
    EXPECT_TRUE(RateShown());
    EXPECT_TRUE(Urls().empty());
    EXPECT_FALSE(AdsUtilities::outFromRate);
}

TEST_F(Rating, OneToFourStarsOpenTheFeedbackMail) {
    for (int stars = 1; stars <= 4; ++stars) {
        SCOPED_TRACE(stars);
        // Each pass starts with no URLs and the flag down; otherwise the second pass would find
        // two mails, and a flag left true would hide a missing set.
        app->record().urls.clear();
        AdsUtilities::outFromRate = false;
        OpenDialog();
        TapStars({stars - 1});
        Tap("rateNow");
        EXPECT_FALSE(RateShown());
        EXPECT_EQ(Urls(), std::vector<std::string>{kMail});
        EXPECT_TRUE(AdsUtilities::outFromRate);
    }
    // Low ratings leave the key unset, so a later five-star rating can still ask for the review.
    EXPECT_FALSE(app->store().HasKey(RateUI::kKeyFirstRate));
}

TEST_F(Rating, FiveStarsAskForAReviewOnceThenOpenTheStorePage) {
    OpenDialog();
    TapStars({4});
    Tap("rateNow");
    EXPECT_FALSE(RateShown()) << "the review request outlives the dialog";
    // The key is stored on the tap, before the review steps are checked, so it doesn't wait for
    // their result.
    EXPECT_EQ(app->store().GetString(RateUI::kKeyFirstRate), "done");
    EXPECT_TRUE(AdsUtilities::outFromRate);
    EXPECT_TRUE(Urls().empty());
    // The review runs over later frames; its request and launch steps are read once a second has
    // passed.
    Seconds(1);
    EXPECT_EQ(Reviews(), (std::vector<json>{{{"step", "request"}, {"error", "NoError"}},
                                            {{"step", "launch"}, {"error", "NoError"}}}));

    // "FirstRate" is kept: after a restart five stars go to the store page.
    Start();
    OpenDialog();
    TapStars({4});
    Tap("rateNow");
    Seconds(1);
    EXPECT_EQ(Urls(), std::vector<std::string>{kStorePage});
    EXPECT_TRUE(Reviews().empty());
    EXPECT_TRUE(AdsUtilities::outFromRate);
}

TEST_F(Rating, ReviewErrorsEndTheRequestSilently) {
    struct Case {
        const char* outcome;
        std::vector<json> reviews;
    };
    // The first two outcomes fail at the request, so no launch step follows; the third passes the
    // request with NoError and fails at the launch.
    const std::vector<Case> cases = {
        {"errorRequestingFlow", {{{"step", "request"}, {"error", "ErrorRequestingFlow"}}}},
        {"storeNotFound", {{{"step", "request"}, {"error", "PlayStoreNotFound"}}}},
        {"errorLaunchingFlow",
         {{{"step", "request"}, {"error", "NoError"}},
          {{"step", "launch"}, {"error", "ErrorLaunchingFlow"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        Start({{"review", {{"outcome", c.outcome}}}});
        // The store outlives Start(), so the key left by the previous case must go, or five stars
        // would open the store page instead of asking for a review.
        app->store().DeleteAll();
        OpenDialog();
        TapStars({4});
        Tap("rateNow");
        Seconds(2);
        EXPECT_EQ(Reviews(), c.reviews);
        EXPECT_TRUE(Urls().empty());
        EXPECT_TRUE(app->record().toasts.empty()) << "nothing is shown on an error";
        // A failed review still uses up the one request: the next five stars go to the store page.
        EXPECT_EQ(app->store().GetString(RateUI::kKeyFirstRate), "done");
        EXPECT_FALSE(LogHas("error", "InAppReview"));
    }
}

TEST_F(Rating, CounterRuleShowsTheDialogAndRestartsTheCounter) {
    struct Case {
        int count;
        bool firstShowStored;
        bool shown;
    };
    // Before the first showing the dialog needs a count of 3, afterwards 10. The pairs 2 and 3, 9
    // and 10 sit on either side of each limit, and 12 shows that the first limit is a minimum, not
    // an exact match.
    const std::vector<Case> cases = {
        {2, false, false}, {3, false, true}, {9, true, false}, {10, true, true}, {12, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        app->store().DeleteAll();
        // Hides the dialog a previous case may have left open, so RateShown() tells only about
        // this one.
        gm().uiManager->uiRate->SetActive(false);
        gm().gamePlayCanvas->SetActive(true);
        if (c.firstShowStored) app->store().SetInt(RateManager::kKeyFirstShowRate, 0);
        RateManager::SetPlayLevel(c.count);
        RateManager::rate->ShowPopupRate();
        EXPECT_EQ(RateShown(), c.shown);
        EXPECT_EQ(RateManager::PlayLevel(), c.shown ? 0 : c.count);
        // The default of -1 tells a missing key from a stored 0, so a reset has to reach the store
        // as well as the counter in memory.
        EXPECT_EQ(app->store().GetInt(RateManager::kKeyPlayRateCount, -1), c.shown ? 0 : c.count);
        EXPECT_EQ(app->store().HasKey(RateManager::kKeyFirstShowRate),
                  c.firstShowStored || c.shown);
    }
}

TEST(FeedbackMail, TextCannotChangeWhatTheUrlDoes) {
    struct Case {
        std::string recipient, subject, url;
    };
    // The body is the same for every case, so the table holds only the part that varies.
    const std::string body = "&body=Tell%20us%20the%20problems%20that%20you%20are%20facing%3F";
    // Characters with a meaning in URLs are percent-encoded: & becomes %26, and à becomes its
    // UTF-8 bytes %C3%A0. In the recipient, ?cc= turns into %3Fcc%3D and so adds no second
    // addressee, while @ stays as it is.
    const std::vector<Case> cases = {
        {"a@b.example", "Feedback about Tea Time",
         "mailto:a@b.example?subject=Feedback%20about%20Tea%20Time"},
        {"a@b.example", "A+B & C=D #1 100%",
         "mailto:a@b.example?subject=A%2BB%20%26%20C%3DD%20%231%20100%25"},
        {"a@b.example", "Trà sữa", "mailto:a@b.example?subject=Tr%C3%A0%20s%E1%BB%AFa"},
        {"x@y.example?cc=z@w.example", "S", "mailto:x@y.example%3Fcc%3Dz@w.example?subject=S"},
        {"", "S", "mailto:?subject=S"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RateUI::FeedbackMailUrl(c.recipient, c.subject), c.url + body) << c.subject;
    }
}

TEST_F(Rating, FixedFeedbackMailGoesToTheContactAddress) {
    SendMailClass::SendEmail();
    EXPECT_EQ(Urls(), std::vector<std::string>{kMail});
}

using RatingScenario = teavora::test::ScenarioFixture;

TEST_F(RatingScenario, NormalDrinkThenFiveStarsRequestsTheReview) {
    Play("rate_normal_drink.scenario", Run().Seed(3));
    const json d = Dump("rated");
    EXPECT_EQ(d["modeName"], "Mode_DoneDrink");
    EXPECT_EQ(d["settings"]["FirstRate"], "done");
    EXPECT_TRUE(d["flags"]["outFromRate"].get<bool>());
    EXPECT_EQ(d["device"]["urls"], json::array());
    EXPECT_EQ(d["device"]["reviews"], json::array({{{"step", "request"}, {"error", "NoError"}},
                                                   {{"step", "launch"}, {"error", "NoError"}}}));
}

}  // namespace
