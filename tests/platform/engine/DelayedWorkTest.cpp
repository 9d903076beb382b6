/*
 * Covers work put off until later: posts to the main thread, scaled and real-time delays, and
 * their cancelling. The fixture loads a scene with one Recorder and runs a frame, so that its
 * start-up hooks are over before a test begins. The tests then queue callbacks that write to the
 * journal, advance the scene frame by frame and compare the lines taken. Since Take also empties
 * the journal, each check sees just what was written after the last one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "EngineFixture.h"

namespace teavora::engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DelayedWork : public ::testing::Test {
  protected:
    DelayedWork() {
        owner = &object.AddComponent<Recorder>(journal, "A");
        // Without FixedUpdate and Update lines the journal holds just lifecycle hooks and the
        // callbacks under test.
        owner->recordFrames = false;
        scene.Load();
        scene.Frame(kFrame);
        journal.Take();
    }
    NullLogger log;
    Scene scene{log};
    GameObject& object = scene.CreateObject("A");
    Recorder* owner = nullptr;
    Journal journal;
};

TEST_F(DelayedWork, WorkPostedFromAnotherThreadRunsInTheNextFramesMainThreadPhase) {
    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    scene.AddFrameStartHook([&] { journal.Add("frame-start"); });
    // The journal comes in as a parameter because the routine's frame keeps its parameters, while
    // captures would live in the temporary lambda, which is gone after this statement.
    owner->StartCoroutine([](Journal& j) -> Routine {
        for (;;) {
            j.Add("routines");  // after Start, as a marker for "later in the frame"
            co_await NextFrame{};
        }
    }(journal));
    std::thread worker([&] {
        scene.mainThread().Post([&] {
            ranOn = std::this_thread::get_id();
            journal.Add("posted");
            // Work posted while the queue runs waits for the next frame.
            scene.mainThread().Post([&] { journal.Add("posted again"); });
        });
    });
    // Joining first means the post has surely been queued before the frame, and that no other
    // thread touches the journal while it is read.
    worker.join();
    journal.Take();
    EXPECT_THAT(journal.lines, IsEmpty()) << "nothing runs until a frame";
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("frame-start", "posted", "routines"));
    EXPECT_EQ(ranOn, mainId);
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("frame-start", "posted again", "routines"));
}

TEST_F(DelayedWork, RealtimeDelayIgnoresTheTimeScale) {
    scene.time().timeScale = 0;
    int frame = -1;
    scene.RunAfterRealtime(0.5, [&] { frame = static_cast<int>(scene.time().frameCount); });
    const auto start = scene.time().frameCount;
    // 30 frames of 1/60 s make up the 0.5 s, and the limit of 40 ends the loop if the callback
    // does not come; frame then stays -1 and the check fails.
    for (int i = 0; i < 40 && frame < 0; ++i) scene.Frame(kFrame);
    EXPECT_EQ(frame - start, 29) << "0.5 s of real time at 60 fps, with the game paused";
}

TEST_F(DelayedWork, InvokeRunsAfterScaledSecondsUnlessCancelledOrDestroyed) {
    scene.time().timeScale = 2;
    owner->Invoke([&] { journal.Add("invoked"); }, 1);
    // At double speed a frame adds 1/30 s, so 29 frames give about 0.97 s and the 30th reaches the
    // full second.
    for (int i = 0; i < 29; ++i) scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), IsEmpty());
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("invoked")) << "1 s of scaled time at double speed";

    owner->Invoke([&] { journal.Add("cancelled"); }, 0);
    owner->CancelInvoke();
    object.SetActive(false);
    owner->Invoke([&] { journal.Add("while hidden"); }, 0);
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnDisable", "while hidden"))
        << "hiding does not cancel";

    object.SetActive(true);
    owner->Invoke([&] { journal.Add("owner destroyed"); }, 0);
    // Destroy only marks the object until the frame ends, yet the call already due in that frame
    // must be dropped too; the second frame shows that it was not merely late.
    scene.Destroy(object);
    scene.Frame(kFrame);
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnEnable", "A.OnDisable", "A.OnDestroy"));
}

// Work left for later on a behaviour's behalf goes with it: a real-time delay it owns and work
// posted with its handle (from any thread) never run once its object is destroyed.
TEST_F(DelayedWork, OwnedRealtimeDelaysAndPostsGoWithTheirOwner) {
    scene.time().timeScale = 0;
    owner->InvokeRealtime([&] { journal.Add("delay"); }, 0.1);
    object.SetActive(false);
    // 0.1 s is 6 frames of 1/60 s, so the seventh leaves one to spare.
    for (int i = 0; i < 7; ++i) scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnDisable", "delay"))
        << "real time while paused; hiding does not cancel";

    object.SetActive(true);
    owner->InvokeRealtime([&] { journal.Add("cancelled delay"); }, 0.1);
    // Same delay as the cancelled one but with no owner: its line proves that enough time passed
    // for the other to have run.
    scene.RunAfterRealtime(0.1, [&] { journal.Add("the scene's own"); });
    const Lifetime::Handle handle = owner->handle();
    scene.Destroy(object);
    // The object is gone after this frame, so the worker posts with a handle that has outlived its
    // owner.
    scene.Frame(kFrame);
    std::thread worker([&] { scene.mainThread().Post(handle, [&] { journal.Add("post"); }); });
    worker.join();
    for (int i = 0; i < 10; ++i) scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(),
                ElementsAre("A.OnEnable", "A.OnDisable", "A.OnDestroy", "the scene's own"));
}

TEST_F(DelayedWork, CallsDueTogetherSeeEachOthersCancelAndOnlyLaterCallsOfTheirOwn) {
    GameObject& other = scene.CreateObject("B");
    auto& b = other.AddComponent<Recorder>(journal, "B");
    b.recordFrames = false;
    journal.Take();
    owner->Invoke(
        [&] {
            journal.Add("first");
            // B's call is due in this same frame but comes second, so cancelling here must still
            // stop it.
            b.CancelInvoke();
            // Even with a delay of 0, a call queued from within a running call waits for the next
            // frame.
            owner->Invoke([&] { journal.Add("queued by first"); }, 0);
        },
        0);
    b.Invoke([&] { journal.Add("cancelled by first"); }, 0);
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("B.Start", "first"));
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("queued by first"));
}

}  // namespace
}  // namespace teavora::engine::testing
