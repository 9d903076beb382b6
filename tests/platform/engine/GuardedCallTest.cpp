/*
 * Makes game code throw at the points where the engine calls it and checks that the error is
 * logged and the rest still runs. Two Recorders share a scene: the first created is told to throw,
 * and the second shows by its Update line that the frame went on. Errors are compared as text of
 * the form "what on 'object' failed: message". The last test covers required services, which are
 * checked when the scene loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "platform/ui/Button.h"

namespace teavora::engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

struct Missing {};

// Every way the engine calls into game code: a throw there is logged and the frame goes on.
class GuardedCalls : public ::testing::Test {
  protected:
    // Runs before any Load, so a test can still set actions for Awake and OnEnable.
    void SetUp() override {
        faulty = &scene.CreateObject("Faulty").AddComponent<Recorder>(journal, "F");
        healthy = &scene.CreateObject("Healthy").AddComponent<Recorder>(journal, "H");
    }
    // The key must match the text Recorder passes to its Note, which for a pause includes the
    // argument, as in "OnApplicationPause(true)".
    void Throw(const std::string& hook) {
        faulty->on[hook] = [hook] { throw std::runtime_error(hook + " broke"); };
    }
    bool UpdatedAfter() {
        // Drops older lines, so an H.Update found below can only come from the frame run here.
        journal.Take();
        scene.Frame(kFrame);
        auto lines = journal.Take();
        return std::find(lines.begin(), lines.end(), "H.Update") != lines.end();
    }

    RecordingLogger log;
    Scene scene{log};
    Journal journal;
    Recorder* faulty = nullptr;
    Recorder* healthy = nullptr;
};

TEST_F(GuardedCalls, AThrowingHookIsLoggedAndTheOthersRun) {
    for (const char* hook : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update"}) Throw(hook);
    scene.Load();
    EXPECT_TRUE(UpdatedAfter());
    EXPECT_TRUE(UpdatedAfter()) << "the faulty behaviour keeps being called, the frame goes on";
    for (const char* hook : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update"}) {
        EXPECT_THAT(log.errors,
                    Contains(std::string(hook) + " on 'Faulty' failed: " + hook + " broke"));
    }

    for (const char* hook : {"OnApplicationPause(true)", "OnDisable", "OnDestroy"}) Throw(hook);
    scene.SetApplicationPaused(true);
    faulty->gameObject().SetActive(false);
    faulty->gameObject().SetActive(true);
    scene.Destroy(faulty->gameObject());
    EXPECT_TRUE(UpdatedAfter());
    // The engine's part of the message names the bare hook; the argument appears only in the text
    // thrown by the test.
    EXPECT_THAT(log.errors, Contains("OnApplicationPause on 'Faulty' failed: "
                                     "OnApplicationPause(true) broke"));
    EXPECT_THAT(log.errors, Contains("OnDisable on 'Faulty' failed: OnDisable broke"));
    EXPECT_THAT(log.errors, Contains("OnDestroy on 'Faulty' failed: OnDestroy broke"));
    EXPECT_EQ(scene.Find("Faulty"), nullptr) << "a throwing OnDestroy still lets the object go";
}

TEST_F(GuardedCalls, DelayedCallsMainThreadWorkAndPlatformHooksAreGuarded) {
    scene.Load();
    int after = 0;
    faulty->Invoke([] { throw std::runtime_error("late"); }, 0);
    faulty->Invoke([&after] { ++after; }, 0);
    // An int is not a std::exception and has no message, hence "unknown exception" in the log.
    scene.mainThread().Post([] { throw 42; });
    scene.mainThread().Post([&after] { ++after; });
    scene.AddFrameStartHook([] { throw std::runtime_error("input"); });
    scene.SetRenderHook([] { throw std::runtime_error("paint"); });
    EXPECT_TRUE(UpdatedAfter());
    EXPECT_EQ(after, 2) << "the calls queued after a failing one still run";
    EXPECT_THAT(log.errors, Contains("Invoke on 'Faulty' failed: late"));
    EXPECT_THAT(log.errors, Contains("Main-thread work on 'scene' failed: unknown exception"));
    EXPECT_THAT(log.errors, Contains("Frame start on 'scene' failed: input"));
    EXPECT_THAT(log.errors, Contains("Render on 'scene' failed: paint"));
}

TEST_F(GuardedCalls, AThrowingButtonListenerLeavesTheOthersToRun) {
    auto& button = scene.CreateObject("okButton").AddComponent<ui::Button>();
    scene.Load();
    int heard = 0;
    button.AddListener([] { throw std::runtime_error("no recipe"); });
    button.AddListener([&heard] { ++heard; });
    // The click still counts as handled although its first listener threw.
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(heard, 1);
    EXPECT_THAT(log.errors, ElementsAre("Click on 'okButton' failed: no recipe"));
}

TEST_F(GuardedCalls, AMissingServiceIsFoundAtLoadNotInAFrame) {
    scene.RequireService<Missing>();
    // A missing service makes Load itself throw; the scene stays usable, and the same Load goes
    // through once the service is provided.
    EXPECT_THROW(scene.Load(), std::logic_error);
    EXPECT_TRUE(journal.Take().empty()) << "no hook ran before the check";
    Missing provided;
    scene.Provide(provided);
    EXPECT_NO_THROW(scene.Load());

    // Recorder writes its line before it runs the action, so H.Update is in the journal even
    // though this lookup throws.
    healthy->on["Update"] = [this] { healthy->Service<int>(); };
    EXPECT_TRUE(UpdatedAfter());
    // Exactly one error also shows that the failed Load above was reported by its exception alone
    // and not logged.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], ::testing::StartsWith("Update on 'Healthy' failed: service not "));
}

}  // namespace
}  // namespace teavora::engine::testing
