/*
 * Checks two simulated services on the same hand-stepped scene fixture. Messaging delivers a token
 * to a handler some time after the handler is attached, and the tests run frames to see when and
 * on which thread it arrives. Attribution has no delay: a tracked record can be read back at once
 * from the shared record and from its file in dataDir.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "ServiceTestScene.h"
#include "platform/services/SimulatedAnalytics.h"
#include "platform/services/SimulatedAttribution.h"
#include "platform/services/SimulatedMessaging.h"

namespace teavora::platform::testing {
namespace {

class MessagingTest : public ServiceTestScene {
  protected:
    SimulatedMessaging messaging{scene, sandbox};
};

TEST_F(MessagingTest, TheTokenReachesAnAttachedHandlerOnTheMainThread) {
    UseSandbox(R"({"messaging": {"token": "abc-123", "tokenSeconds": 1}})");
    RunSeconds(2);  // nothing is raised before a handler is attached
    std::optional<std::string> token;
    std::thread::id deliveredOn;
    messaging.OnTokenReceived([&](const std::string& t) {
        token = t;
        deliveredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(token) << "delivered inside the call";
    // The delay counts from attaching the handler, not from the start of the scene. Two seconds
    // have already passed, more than tokenSeconds, yet the token is still absent 0.9 s after
    // attaching and present at 1.1 s.
    RunSeconds(0.9);
    EXPECT_FALSE(token) << "delivered before tokenSeconds";
    RunSeconds(0.2);
    EXPECT_EQ(token, "abc-123");
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

TEST_F(MessagingTest, TheDefaultTokenArrivesAfterHalfASecond) {
    std::optional<std::string> token;
    messaging.OnTokenReceived([&](const std::string& t) { token = t; });
    // No sandbox is set here, so the defaults apply: 0.45 s is just short of the half second and
    // 0.55 s just past it.
    RunSeconds(0.45);
    EXPECT_FALSE(token);
    RunSeconds(0.1);
    EXPECT_EQ(token, "sim-token-0001");
}

TEST_F(MessagingTest, AnEmptyTokenIsNeverRaised) {
    UseSandbox(R"({"messaging": {"token": ""}})");
    bool raised = false;
    messaging.OnTokenReceived([&](const std::string&) { raised = true; });
    // Ten times the default delay, so a token that was merely late would still be caught.
    RunSeconds(5);
    EXPECT_FALSE(raised);
}

// The game attaches its handler from the analytics check's continuation, off the main thread.
TEST_F(MessagingTest, AHandlerAttachedFromTheCheckWorkerHearsOnTheMainThread) {
    SimulatedAnalytics analytics(scene, sandbox, record, dataDir);
    // A default-constructed id equals no running thread, so the final comparison also fails if the
    // token never arrives.
    std::thread::id deliveredOn;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus) {
        messaging.OnTokenReceived(
            [&](const std::string&) { deliveredOn = std::this_thread::get_id(); });
    });
    // Covers both default delays in a row: 0.1 s for the check, then 0.5 s for the token, about
    // 0.6 s in all.
    RunSeconds(1);
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

class AttributionTest : public ServiceTestScene {
  protected:
    SimulatedAttribution attribution{log, record, dataDir};
};

TEST_F(AttributionTest, TrackedRecordsAreRecordedAndWrittenInOrder) {
    // This record leaves network, unit and placement unset. The expected JSON has no such keys for
    // it, so unset fields must be left out instead of written as empty text.
    AdRevenue admob("admob_sdk");
    admob.SetRevenue(0.0125, "EUR");
    attribution.TrackAdRevenue(admob);

    AdRevenue ironSource("ironsource_sdk");
    ironSource.SetRevenue(0.5, "USD");
    ironSource.network = "unity";
    ironSource.unit = "rewarded_video";
    ironSource.placement = "DefaultRewardedVideo";
    attribution.TrackAdRevenue(ironSource);

    const auto expected = nlohmann::json::parse(R"([
        {"source": "admob_sdk", "revenue": 0.0125, "currency": "EUR"},
        {"source": "ironsource_sdk", "revenue": 0.5, "currency": "USD", "network": "unity",
         "unit": "rewarded_video", "placement": "DefaultRewardedVideo"}])");
    // Wrapping the records in one JSON array compares number, order and content in a single step;
    // the file has to give the same array.
    EXPECT_EQ(nlohmann::json(record.attribution), expected);
    EXPECT_EQ(nlohmann::json(ReadLines(SimulatedAttribution::kRecordsFileName)), expected);
}

}  // namespace
}  // namespace teavora::platform::testing
