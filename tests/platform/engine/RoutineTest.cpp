/*
 * Drives coroutines through a scene frame by frame and compares the lines they write to a journal
 * with the expected order. StartCoroutine runs a routine at once up to its first wait; after that
 * only scene.Frame moves it on, with fixed-step waits resuming first, then next-frame waits, then
 * end-of-frame waits. The tests cover when each wait resumes, how routines are stopped, what
 * happens when one throws, and how many fixed steps a frame makes. Because the journal is shared,
 * tests take its lines before the step they want to observe.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "EngineFixture.h"

namespace teavora::engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Gives each test a scene whose object is already past its Start and a journal emptied of the
// set-up lines, so what a test reads comes from its own steps.
class Routines : public ::testing::Test {
  protected:
    Routines() {
        owner = &object.AddComponent<Recorder>(journal, "A");
        owner->recordFrames = false;
        scene.Load();
        scene.Frame(kFrame);  // past A.Start
        journal.Take();
    }
    // Frames until `line` is written (or `limit` frames); returns the 0-based frame it came in.
    int FramesUntil(const std::string& line, int limit = 200) {
        // Each pass discards the lines of that frame, including any written after the match, so a
        // later call counts from the frame after the one that matched. -1 means the line never
        // came within the limit.
        for (int i = 0; i < limit; ++i) {
            scene.Frame(kFrame);
            for (const auto& l : journal.Take()) {
                if (l == line) return i;
            }
        }
        return -1;
    }
    // Declaration order matters: the scene is built with the logger and the object is created from
    // the scene, so each must come after what it uses.
    RecordingLogger log;
    Scene scene{log};
    GameObject& object = scene.CreateObject("A");
    Recorder* owner = nullptr;
    Journal journal;
};

// Writes count + 1 lines over count waits. With count 2, "step 0" comes during StartCoroutine,
// "step 1" in the first frame and "done" in the second.
Routine Steps(Journal& j, int count) {
    for (int i = 0; i < count; ++i) {
        j.Add("step " + std::to_string(i));
        co_await NextFrame{};
    }
    j.Add("done");
}

TEST_F(Routines, RunSynchronouslyToTheFirstWaitThenOncePerFrame) {
    Coroutine handle = owner->StartCoroutine(Steps(journal, 2));
    EXPECT_TRUE(handle);
    EXPECT_THAT(journal.Take(), ElementsAre("step 0"));
    EXPECT_EQ(scene.liveRoutineCount(), 1u);
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("step 1"));
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("done"));
    EXPECT_EQ(scene.liveRoutineCount(), 0u);
}

// Each wait, requested from Update, must not resume in the frame it was requested in; the end of
// the frame is the exception (same frame), unless asked for from the end of the frame itself.
TEST_F(Routines, EveryWaitResumesInALaterFrameExceptEndOfFrame) {
    struct Case {
        const char* name;
        std::function<Routine(Journal&)> make;
        int expectedFrame;  // frames after the one that asked
    };
    const std::vector<Case> cases = {
        {"next frame",
         [](Journal& j) -> Routine {
             co_await NextFrame{};
             j.Add("resumed");
         },
         1},
        {"seconds(0)",
         [](Journal& j) -> Routine {
             co_await WaitForSeconds(0);
             j.Add("resumed");
         },
         1},
        {"realtime(0)",
         [](Journal& j) -> Routine {
             co_await WaitForSecondsRealtime(0);
             j.Add("resumed");
         },
         1},
        {"until(true)",
         [](Journal& j) -> Routine {
             const std::function<bool()> always = [] { return true; };
             co_await WaitUntil(always);
             j.Add("resumed");
         },
         1},
        {"fixed step",
         [](Journal& j) -> Routine {
             co_await WaitForFixedUpdate{};
             j.Add("resumed");
         },
         1},
        {"end of frame",
         [](Journal& j) -> Routine {
             co_await WaitForEndOfFrame{};
             j.Add("resumed");
         },
         0},
        {"end of frame from the end of frame",
         [](Journal& j) -> Routine {
             co_await WaitForEndOfFrame{};
             j.Add("first");
             co_await WaitForEndOfFrame{};
             j.Add("resumed");
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Coroutine started;
        // The handle stays non-empty after its routine has ended, so this guard starts one routine
        // per case even though Update runs again in later frames. That start falls in frame 0 of
        // the loop below, which makes the loop index equal to the frames waited.
        owner->on["Update"] = [&] {
            if (!started) started = owner->StartCoroutine(c.make(journal));
        };
        // A frame long enough for a fixed step in every frame.
        int resumedAt = -1;
        for (int i = 0; i < 4 && resumedAt < 0; ++i) {
            scene.Frame(GameTime::kFixedDeltaTime);
            for (const auto& l : journal.Take()) {
                if (l == "resumed") resumedAt = i;
            }
        }
        EXPECT_EQ(resumedAt, c.expectedFrame);
        // The hook holds a reference to this iteration's handle, so it must go before that handle
        // leaves scope.
        owner->on.erase("Update");
    }
}

TEST_F(Routines, WaitsAskedForBeforeTheFirstFrameResumeInIt) {
    Scene fresh(log);
    auto& rec = fresh.CreateObject("A").AddComponent<Recorder>(journal, "A");
    rec.recordFrames = false;
    rec.on["Awake"] = [&] {
        // The lambda captures nothing and takes the journal as a parameter. A coroutine lambda's
        // captures live in the closure object, here a temporary gone before the routine resumes,
        // while its parameters are kept in the coroutine's own frame. A reference parameter still
        // needs its target to outlive the routine.
        rec.StartCoroutine([](Journal& j) -> Routine {
            co_await NextFrame{};
            j.Add("resumed");
        }(journal));
    };
    fresh.Load();
    journal.Take();
    fresh.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("A.Start", "resumed"));

    // Between two frames it is the same: the next frame is the one after the ask.
    rec.StartCoroutine([](Journal& j) -> Routine {
        co_await NextFrame{};
        j.Add("resumed");
    }(journal));
    fresh.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("resumed"));
}

TEST_F(Routines, SecondsFollowScaledTimeAndRealtimeIgnoresTheScale) {
    scene.time().timeScale = 0.5f;
    owner->StartCoroutine([](Journal& j) -> Routine {
        co_await WaitForSeconds(1);
        j.Add("scaled");
    }(journal));
    owner->StartCoroutine([](Journal& j) -> Routine {
        co_await WaitForSecondsRealtime(1);
        j.Add("real");
    }(journal));
    // 1 s of real time is 60 frames; 1 s of scaled time at half speed is 120.
    EXPECT_EQ(FramesUntil("real"), 59);
    // The search for "real" already used 60 frames, so index 59 here is the 120th frame since both
    // routines started.
    EXPECT_EQ(FramesUntil("scaled"), 59);

    scene.time().timeScale = 0;
    owner->StartCoroutine([](Journal& j) -> Routine {
        co_await WaitForSeconds(0.1);
        j.Add("frozen");
    }(journal));
    // These 30 frames are about half a second of real time, well past the 0.1 s asked for, so a
    // wait that ignored the scale would have ended.
    EXPECT_EQ(FramesUntil("frozen", 30), -1) << "scaled waits stand still at time scale 0";
}

TEST_F(Routines, ConditionIsCheckedEachFrameAfterUpdate) {
    int updates = 0;
    owner->on["Update"] = [&] { ++updates; };
    owner->StartCoroutine([](Journal& j, int& u) -> Routine {
        const std::function<bool()> threeUpdates = [&u] { return u >= 3; };
        co_await WaitUntil(threeUpdates);
        j.Add("three updates");
    }(journal, updates));
    // Updates reach 3 in the third frame, index 2. A condition checked before Update would see
    // only 2 there and resume one frame later.
    EXPECT_EQ(FramesUntil("three updates"), 2);
}

TEST_F(Routines, ConditionOwningItsCapturesIsReleasedOnce) {
    auto flag = std::make_shared<int>(0);
    owner->StartCoroutine([](Journal& j, std::shared_ptr<int> f) -> Routine {
        // The flag is now held by the test, by the routine's parameter and by this capture. Once
        // the routine ends only the test's share may be left: a higher count would mean a leaked
        // copy, a lower one a copy released twice.
        const std::function<bool()> raised = [f] { return *f == 1; };
        co_await WaitUntil(raised);
        j.Add("raised");
    }(journal, flag));
    scene.Frame(kFrame);
    EXPECT_GE(flag.use_count(), 2) << "the routine still holds the flag";
    *flag = 1;
    EXPECT_EQ(FramesUntil("raised"), 0);
    EXPECT_EQ(flag.use_count(), 1) << "the finished routine released its captures exactly once";
}

TEST_F(Routines, StoppingByHandleFromOutsideAndFromInside) {
    Coroutine outer = owner->StartCoroutine(Steps(journal, 5));
    journal.Take();
    owner->StopCoroutine(outer);
    EXPECT_FALSE(outer) << "the handle is emptied";
    owner->StopCoroutine(outer);  // an empty handle is fine

    Coroutine self;
    // The handle is passed by reference because it is assigned only after StartCoroutine returns,
    // when the first "tick" is already written. The routine therefore stops itself on its second
    // pass, at i == 1 in the first frame, when the handle refers to it. The remaining frames show
    // that no third "tick" follows.
    self = owner->StartCoroutine([](Recorder& o, Journal& j, Coroutine& me) -> Routine {
        for (int i = 0;; ++i) {
            j.Add("tick");
            if (i == 1) {
                o.StopCoroutine(me);
                j.Add("after stop");  // runs on to the next wait, then ends
            }
            co_await NextFrame{};
        }
    }(*owner, journal, self));
    for (int i = 0; i < 4; ++i) scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("tick", "tick", "after stop"));
    EXPECT_EQ(scene.liveRoutineCount(), 0u);
}

// Routines started frame after frame (the liquid's tilt steps): a handle kept from one that
// ended stops nothing when later routines take its place.
TEST_F(Routines, AFinishedRoutinesHandleStopsNoLaterOne) {
    // With one step the routine is over after the first frame; the second frame gives the scene
    // time to let go of it before the next one starts.
    Coroutine finished = owner->StartCoroutine(Steps(journal, 1));
    scene.Frame(kFrame);
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("step 0", "done"));
    Coroutine later = owner->StartCoroutine(Steps(journal, 2));
    owner->StopCoroutine(finished);
    for (int i = 0; i < 3; ++i) scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("step 0", "step 1", "done"));
    EXPECT_TRUE(later);
}

// The text is built before the first wait and written after the last, so a routine whose frame was
// overwritten by another in between would write the wrong line.
Routine Echo(Journal& j, int value, int frames) {
    const std::string mine = "echo " + std::to_string(value);
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    j.Add(mine);
}

// A short routine started every frame (as the liquid's tilt step is) lives in a frame that an
// ended one left: each keeps its own state while others end and start around it.
TEST_F(Routines, RoutinesStartedEveryFrameKeepTheirOwnState) {
    constexpr int kStarted = 40;
    std::set<std::string> expected;
    for (int i = 0; i < kStarted; ++i) {
        // Waits of 1, 2 and 3 frames make routines end out of starting order: number 2 ends in
        // frame 4, after number 3, which ends in frame 3. That is why the lines are compared as a
        // set.
        owner->StartCoroutine(Echo(journal, i, 1 + i % 3));
        expected.insert("echo " + std::to_string(i));
        scene.Frame(kFrame);
    }
    // Number 38 waits three frames, the last of them after the loop, so extra frames are needed
    // before the live count can reach zero.
    for (int i = 0; i < 3; ++i) scene.Frame(kFrame);
    const std::vector<std::string> lines = journal.Take();
    // The set below would hide a line written twice; comparing the sizes catches it.
    EXPECT_EQ(lines.size(), expected.size());
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), expected);
    EXPECT_EQ(scene.liveRoutineCount(), 0u);
}

// Every way a routine's owner can end it; the routine must not resume afterwards.
TEST_F(Routines, StopAllHideAndDestroyEndRoutines) {
    struct Case {
        const char* name;
        std::function<void(Scene&, GameObject&, Recorder&)> end;
    };
    const std::vector<Case> cases = {
        {"StopAllCoroutines", [](Scene&, GameObject&, Recorder& r) { r.StopAllCoroutines(); }},
        {"hide the object", [](Scene&, GameObject& o, Recorder&) { o.SetActive(false); }},
        {"hide the parent", [](Scene&, GameObject& o, Recorder&) { o.parent()->SetActive(false); }},
        {"destroy", [](Scene& s, GameObject& o, Recorder&) { s.Destroy(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateObject("Parent");
        GameObject& kid = scene.CreateObject("Kid", &parent);
        auto& rec = kid.AddComponent<Recorder>(journal, "K");
        rec.recordFrames = false;
        // The unary plus turns each captureless lambda into a plain function pointer. Without it
        // the three have different types and the braced list could not be looped over.
        for (auto make : {+[](Journal& j) -> Routine {
                              for (;;) {
                                  co_await NextFrame{};
                                  j.Add("next");
                              }
                          },
                          +[](Journal& j) -> Routine {
                              for (;;) {
                                  co_await WaitForEndOfFrame{};
                                  j.Add("end");
                              }
                          },
                          +[](Journal& j) -> Routine {
                              for (;;) {
                                  co_await WaitForFixedUpdate{};
                                  j.Add("fixed");
                              }
                          }}) {
            rec.StartCoroutine(make(journal));
        }
        // Drops what creating the kid wrote, along with lines left by the previous case's
        // teardown.
        journal.Take();
        scene.Frame(GameTime::kFixedDeltaTime);
        // Seeing all three routines resume here proves they were running, so the silence after the
        // end is due to ending them. The frame lasts one fixed step so that the fixed-step wait
        // gets its turn too.
        EXPECT_THAT(journal.Take(), ElementsAre("K.Start", "fixed", "next", "end"));
        c.end(scene, kid, rec);
        scene.Frame(GameTime::kFixedDeltaTime);
        scene.Frame(GameTime::kFixedDeltaTime);
        std::vector<std::string> after = journal.Take();
        // Hiding or destroying the kid may write its own "K." hook lines; only lines from routines
        // count as a failure.
        std::erase_if(after, [](const std::string& l) { return l.rfind("K.", 0) == 0; });
        EXPECT_THAT(after, IsEmpty());
        EXPECT_EQ(scene.liveRoutineCount(), 0u);
        scene.Destroy(parent);
        scene.Frame(kFrame);
    }
}

TEST_F(Routines, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    object.SetActive(false);
    bool ran = false;
    // Calling the lambda only creates the routine. Its body waits for StartCoroutine to run it, so
    // the flag stays false when the start is refused.
    Coroutine h = owner->StartCoroutine([](bool& r) -> Routine {
        r = true;
        co_return;
    }(ran));
    EXPECT_FALSE(h);
    EXPECT_FALSE(ran);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("inactive"));
    EXPECT_EQ(scene.liveRoutineCount(), 0u);
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    owner->StartCoroutine(Steps(journal, 3));
    owner->StartCoroutine([](Journal& j) -> Routine {
        co_await NextFrame{};
        j.Add("about to fail");
        throw std::runtime_error("straw snapped");
    }(journal));
    owner->StartCoroutine([]() -> Routine {
        // This failure comes out of the condition while the scene checks it, not out of a
        // statement of the routine's body, and must be contained in the same way.
        const std::function<bool()> broken = []() -> bool {
            throw std::runtime_error("bad condition");
        };
        co_await WaitUntil(broken);
    }());
    journal.Take();
    EXPECT_NO_THROW(scene.Frame(kFrame));
    EXPECT_THAT(journal.Take(), ElementsAre("step 1", "about to fail"));
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_THAT(log.errors[0], HasSubstr("straw snapped"));
    EXPECT_THAT(log.errors[1], HasSubstr("bad condition"));
    scene.Frame(kFrame);
    scene.Frame(kFrame);
    // The routine started first had written "step 1" in the frame of both failures and still goes
    // on to its end.
    EXPECT_THAT(journal.Take(), ElementsAre("step 2", "done"));
    EXPECT_EQ(scene.liveRoutineCount(), 0u);
}

TEST_F(Routines, RoutinesStartedWhileRoutinesRunWaitForTheNextPass) {
    owner->StartCoroutine([](Recorder& o, Journal& j) -> Routine {
        co_await WaitForEndOfFrame{};
        // The inner routine runs to its first wait inside this call, so its line comes before the
        // outer one's. It then asks for the end of a frame whose end-of-frame pass is already
        // under way, and so resumes in the next frame.
        o.StartCoroutine([](Journal& jj) -> Routine {
            jj.Add("inner started");
            co_await WaitForEndOfFrame{};
            jj.Add("inner end of frame");
        }(j));
        j.Add("outer end of frame");
    }(*owner, journal));
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("inner started", "outer end of frame"));
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("inner end of frame"));
}

// 0.02 s of scaled time per fixed step, as many as the frame needs, capped for a long frame.
TEST_F(Routines, FixedStepsFollowScaledTime) {
    struct Case {
        const char* name;
        float frame;
        int frames;
        float timeScale;
        std::int64_t steps;
    };
    // One scaled second holds 1 / 0.02 = 50 steps at each frame rate. At 144 fps a frame is
    // shorter than a step, so some frames make none; at 30 fps it is longer, so some make two. At
    // half speed, 60 frames give 0.5 s, or 25 steps.
    const std::vector<Case> cases = {
        {"60 fps for 1 s", 1.0f / 60, 60, 1, 50},
        {"30 fps for 1 s", 1.0f / 30, 30, 1, 50},
        {"144 fps for 1 s", 1.0f / 144, 144, 1, 50},
        {"half speed for 1 s", 1.0f / 60, 60, 0.5f, 25},
        {"paused", 1.0f / 60, 60, 0, 0},
        {"one 2 s frame is capped", 2.0f, 1, 1,
         static_cast<std::int64_t>(GameTime::kMaximumDeltaTime / GameTime::kFixedDeltaTime)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene fresh(log);
        int fixedUpdates = 0;
        int stepHooks = 0;
        auto& rec = fresh.CreateObject("A").AddComponent<Recorder>(journal, "A");
        rec.on["FixedUpdate"] = [&] { ++fixedUpdates; };
        // The step length is the same at each time scale: slower time makes fewer steps, not
        // shorter ones. The hook, the FixedUpdate calls and the scene's own count must all agree.
        fresh.SetPhysicsStep([&](float dt) {
            EXPECT_FLOAT_EQ(dt, GameTime::kFixedDeltaTime);
            ++stepHooks;
        });
        fresh.Load();
        fresh.time().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) fresh.Frame(c.frame);
        EXPECT_EQ(fresh.fixedStepCount(), c.steps);
        EXPECT_EQ(fixedUpdates, c.steps);
        EXPECT_EQ(stepHooks, c.steps);
        journal.Take();
    }
}

}  // namespace
}  // namespace teavora::engine::testing
