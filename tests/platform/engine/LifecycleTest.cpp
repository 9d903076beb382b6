/*
 * Pins down the order in which a scene calls the hooks of its behaviours, from loading through
 * frames to destruction. Tests build a small tree of objects with Recorders, call Load, run frames
 * and compare the journal with the exact lines expected. Changes made before Load write nothing;
 * after it, showing, hiding and adding call hooks at once, while Destroy waits for the end of the
 * frame. Objects are often changed from inside a hook, to see what a walk already under way makes
 * of it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace teavora::engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class Lifecycle : public ::testing::Test {
  protected:
    // Frame lines are off by default so that the expected lists stay short; the returned reference
    // lets a test turn them on or disable the behaviour in the same statement.
    Recorder& Add(GameObject& object, std::string name) {
        auto& r = object.AddComponent<Recorder>(journal, std::move(name));
        r.recordFrames = false;
        return r;
    }
    NullLogger log;
    Scene scene{log};
    Journal journal;
};

TEST_F(Lifecycle, LoadAwakesEveryoneBeforeAnyOnEnableAndStartsBeforeFirstUpdate) {
    GameObject& a = scene.CreateObject("A");
    GameObject& hidden = scene.CreateObject("Hidden");
    GameObject& child = scene.CreateObject("Child", &a);
    Add(a, "A");
    Add(hidden, "H");
    Add(child, "C").recordFrames = true;
    hidden.SetActive(false);
    EXPECT_THAT(journal.Take(), IsEmpty()) << "no hook runs while the scene is being built";

    scene.Load();
    // Hidden was created between A and its child, so the lines follow creation order and not the
    // tree. Being inactive holds back OnEnable but not Awake.
    EXPECT_THAT(journal.Take(),
                ElementsAre("A.Awake", "H.Awake", "C.Awake", "A.OnEnable", "C.OnEnable"));

    const float step = GameTime::kFixedDeltaTime;  // one fixed step per frame
    scene.Frame(step);
    EXPECT_THAT(journal.Take(), ElementsAre("A.Start", "C.Start", "C.FixedUpdate", "C.Update"));
    scene.Frame(step);
    EXPECT_THAT(journal.Take(), ElementsAre("C.FixedUpdate", "C.Update")) << "Start runs once";

    hidden.SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("H.OnEnable"));
    scene.Frame(step);
    EXPECT_THAT(journal.Take(), ElementsAre("H.Start", "C.FixedUpdate", "C.Update"));
}

TEST_F(Lifecycle, DisabledBehaviourIsAwakenedButNotEnabledNorStarted) {
    GameObject& a = scene.CreateObject("A");
    Add(a, "A").SetEnabled(false);
    scene.Load();
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("A.Awake"));
    // The late OnEnable comes at once and Start follows in the next frame, just as for an object
    // that is shown late.
    a.GetComponent<Recorder>()->SetEnabled(true);
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnEnable", "A.Start"));
}

TEST_F(Lifecycle, InstantiatedAtRunTimeGetsAwakeAndOnEnableAtOnceAndStartNextFrame) {
    GameObject& holder = scene.CreateObject("Holder");
    scene.Load();
    Prefab piece("Piece", [this](GameObject& root) {
        Add(root, "P");
        Add(root.AddChild("Inner"), "I");
    });

    // From inside an Update: the copy's hooks run during that call; Start waits a frame.
    Recorder& host = Add(holder, "Host");
    GameObject* copy = nullptr;
    host.on["Update"] = [&] {
        // The check keeps later frames from making more copies.
        if (!copy) copy = &scene.Instantiate(piece, holder);
    };
    // Host was added after Load, so its Awake and OnEnable have already been written; they are
    // dropped here.
    journal.Take();
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(),
                ElementsAre("Host.Start", "P.Awake", "I.Awake", "P.OnEnable", "I.OnEnable"));
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), ElementsAre("P.Start", "I.Start"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Piece");
    EXPECT_EQ(copy->siblingIndex(), 0);
    GameObject& second = scene.Instantiate(piece, holder);
    EXPECT_EQ(&second, &holder.child(1)) << "a copy is the last child";
}

TEST_F(Lifecycle, TemplateIsInertAndOutsideTheHierarchy) {
    GameObject& holder = scene.CreateObject("Holder");
    scene.Load();
    Prefab piece("Piece", [this](GameObject& root) {
        Add(root, "P");
        root.AddChild("Sprite");
    });
    GameObject& inert = scene.TemplateOf(piece);
    EXPECT_EQ(&scene.TemplateOf(piece), &inert) << "built once";
    EXPECT_NE(inert.FindChild("Sprite"), nullptr) << "it carries what the template builds";
    EXPECT_FALSE(inert.activeInHierarchy());
    // Showing, destroying and pausing would each write a line or remove a live object; on the
    // template they must do nothing, and a routine is refused as well.
    inert.SetActive(true);
    scene.Destroy(inert);
    scene.SetApplicationPaused(true);
    Recorder* rec = inert.GetComponent<Recorder>();
    ASSERT_NE(rec, nullptr);
    EXPECT_FALSE(rec->StartCoroutine([]() -> Routine { co_return; }()));
    for (int i = 0; i < 3; ++i) scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), IsEmpty());
    EXPECT_EQ(scene.Find("Piece"), nullptr);
    EXPECT_EQ(scene.Find("Sprite"), nullptr);
    // Only Holder counts; neither the template nor its Sprite does.
    EXPECT_EQ(scene.liveObjectCount(), 1u);

    scene.Instantiate(piece, holder);
    EXPECT_THAT(journal.Take(), ElementsAre("P.Awake", "P.OnEnable")) << "copies are live";
}

TEST_F(Lifecycle, PrefabOutlivingItsSceneBuildsAFreshTemplateForTheNext) {
    Prefab piece("Piece", [](GameObject& root) { root.AddChild("Sprite"); });
    {
        // This scene ends before the prefab does, so the prefab must not be left pointing at a
        // template that died with it.
        Scene first(log);
        EXPECT_EQ(&first.TemplateOf(piece).scene(), &first);
    }
    EXPECT_EQ(piece.templateObject(), nullptr) << "the scene took its template with it";
    EXPECT_EQ(&scene.TemplateOf(piece).scene(), &scene);
}

TEST_F(Lifecycle, HidingAParentReachesOnlyDescendantsThatWereEnabled) {
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& kid = scene.CreateObject("Kid", &parent);
    GameObject& hiddenKid = scene.CreateObject("HiddenKid", &parent);
    Add(parent, "P");
    Add(kid, "K");
    Add(kid, "Off").SetEnabled(false);
    Add(hiddenKid, "HK");
    hiddenKid.SetActive(false);
    scene.Load();
    journal.Take();

    // Starts as true so that the check fails if the hook does not run at all.
    bool parentActiveDuringDisable = true;
    // Kid has two Recorders; GetComponent gives the first one added, "K", which is the enabled
    // one.
    kid.GetComponent<Recorder>()->on["OnDisable"] = [&] {
        parentActiveDuringDisable = kid.activeInHierarchy();
    };
    parent.SetActive(false);
    EXPECT_THAT(journal.Take(), ElementsAre("P.OnDisable", "K.OnDisable"));
    EXPECT_FALSE(parentActiveDuringDisable) << "marked inactive before OnDisable";
    parent.SetActive(false);
    EXPECT_THAT(journal.Take(), IsEmpty()) << "hiding twice says nothing";

    // "Off" has its own switch off and HiddenKid its own flag, so showing the parent brings back
    // neither.
    parent.SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("P.OnEnable", "K.OnEnable"));
}

TEST_F(Lifecycle, ApplicationPauseReachesEveryBehaviour) {
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B", &a);
    Add(a, "A");
    Add(b, "B").SetEnabled(false);
    // A is on a hidden object and B is disabled as well, yet both must hear of the pause.
    a.SetActive(false);
    scene.Load();
    journal.Take();
    scene.SetApplicationPaused(true);
    scene.SetApplicationPaused(false);
    EXPECT_THAT(journal.Take(),
                ElementsAre("A.OnApplicationPause(true)", "B.OnApplicationPause(true)",
                            "A.OnApplicationPause(false)", "B.OnApplicationPause(false)"));
}

// One frame with something waiting in every phase, each writing its name when it runs.
TEST_F(Lifecycle, FrameRunsItsPhasesInOrder) {
    GameObject& a = scene.CreateObject("A");
    Recorder& rec = a.AddComponent<Recorder>(journal, "A");
    scene.AddFrameStartHook([&] { journal.Add("frame-start"); });
    scene.SetPhysicsStep([&](float) { journal.Add("physics"); });
    scene.SetRenderHook([&] { journal.Add("render"); });
    scene.Load();
    journal.Take();

    // The routine reaches the journal through this lambda's captures, so the lambda has to stay
    // alive until the last waiter has resumed; the name is a parameter and lives in the routine's
    // own frame.
    auto waiter = [&](std::string name, auto wait) -> Routine {
        co_await wait;
        journal.Add(name);
    };
    // Started first but expected last of the routines, while "fixed" is started fourth and
    // expected first: their places come from the phases and not from the order of starting.
    rec.StartCoroutine(waiter("end-of-frame", WaitForEndOfFrame{}));
    const std::function<bool()> always = [] { return true; };
    rec.StartCoroutine(waiter("until", WaitUntil(always)));
    rec.StartCoroutine(waiter("next-frame", NextFrame{}));
    rec.StartCoroutine(waiter("fixed", WaitForFixedUpdate{}));
    rec.StartCoroutine(waiter("seconds", WaitForSeconds(0)));
    rec.Invoke([&] { journal.Add("invoke"); }, 0);
    scene.mainThread().Post([&] { journal.Add("main-thread"); });
    // Created after Load, so Awake and OnEnable run at once and are dropped by the Take below. It
    // is doomed before its first frame and therefore gets no Start, only OnDisable and OnDestroy
    // at the end.
    GameObject& doomed = scene.CreateObject("Doomed");
    doomed.AddComponent<Recorder>(journal, "D").recordFrames = false;
    scene.Destroy(doomed);
    journal.Take();

    scene.Frame(GameTime::kFixedDeltaTime);
    EXPECT_THAT(journal.Take(),
                ElementsAre("frame-start", "main-thread", "A.Start", "A.FixedUpdate", "physics",
                            "fixed", "A.Update", "until", "next-frame", "seconds", "invoke",
                            "render", "end-of-frame", "D.OnDisable", "D.OnDestroy"));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndLaterPhasesSkipIt) {
    GameObject& killer = scene.CreateObject("Killer");  // created first: updates first
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& kid = scene.CreateObject("Kid", &parent);
    Recorder& kill = Add(killer, "Killer");
    Recorder& p = Add(parent, "P");
    Recorder& k = Add(kid, "K");
    scene.Load();
    scene.Frame(kFrame);
    // Turned on only now, so that the next frame shows how far the two get: FixedUpdate comes
    // before the killer's Update, their own Update after it.
    p.recordFrames = k.recordFrames = true;

    Ref<GameObject> parentRef = parent.ref();
    Ref<Recorder> kidRef = kid.RefTo(&k);
    kill.on["Update"] = [&] {
        // The action stays set for the frame after the parent is gone, and the empty reference
        // keeps it from using the dead object.
        if (!parentRef) return;
        scene.Destroy(parent);
        scene.Destroy(parent);  // twice is harmless
        EXPECT_EQ(scene.Find("Kid"), &kid) << "still there during the frame";
        EXPECT_TRUE(kid.destroyed());
    };
    journal.Take();
    scene.Frame(GameTime::kFixedDeltaTime);
    EXPECT_THAT(journal.Take(), ElementsAre("P.FixedUpdate", "K.FixedUpdate", "P.OnDisable",
                                            "K.OnDisable", "P.OnDestroy", "K.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(kidRef);
    EXPECT_EQ(scene.Find("Kid"), nullptr);
    EXPECT_EQ(scene.liveObjectCount(), 1u);
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), IsEmpty());
}

// A destroyed object is hidden before its hooks run: what its OnDisable and OnDestroy (and the
// trigger exits they cause) see of it and its children is an object already gone from view.
TEST_F(Lifecycle, DestroyMarksTheObjectInactiveBeforeItsHooks) {
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& kid = scene.CreateObject("Kid", &parent);
    Recorder& p = Add(parent, "P");
    Recorder& k = Add(kid, "K");
    scene.Load();
    // Gets the bare hook name when neither object is shown, so a plain "P.OnDisable" means that
    // both flags were already down.
    std::vector<std::string> seen;
    const auto look = [&](const char* hook) {
        return [&seen, &parent, &kid, hook] {
            seen.push_back(std::string(hook) + (parent.activeInHierarchy() ? " parent shown" : "") +
                           (kid.activeInHierarchy() ? " kid shown" : ""));
        };
    };
    p.on["OnDisable"] = look("P.OnDisable");
    k.on["OnDisable"] = look("K.OnDisable");
    p.on["OnDestroy"] = look("P.OnDestroy");
    scene.Destroy(parent);
    EXPECT_TRUE(parent.activeInHierarchy()) << "shown until the end of the frame";
    scene.Frame(kFrame);
    EXPECT_THAT(seen, ElementsAre("P.OnDisable", "K.OnDisable", "P.OnDestroy"));
}

TEST_F(Lifecycle, DestroyAfterSecondsOfScaledTime) {
    GameObject& a = scene.CreateObject("A");
    Add(a, "A");
    scene.Load();
    scene.Destroy(a, 0.5);
    scene.time().timeScale = 0.5f;
    journal.Take();
    // At half speed a frame adds 1/120 s: 59 frames give 0.492 s, and the 60th reaches 0.5 s.
    for (int i = 0; i < 59; ++i) scene.Frame(kFrame);
    EXPECT_NE(scene.Find("A"), nullptr) << "0.49 s of scaled time so far";
    EXPECT_FALSE(a.destroyed());
    scene.Frame(kFrame);
    EXPECT_EQ(scene.Find("A"), nullptr);
    EXPECT_THAT(journal.Take(), ElementsAre("A.Start", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(Lifecycle, DestroyingAnAlreadyHiddenObjectSkipsOnDisable) {
    GameObject& a = scene.CreateObject("A");
    Add(a, "A");
    a.SetActive(false);
    scene.Load();
    scene.Destroy(a);
    scene.Frame(kFrame);
    // OnDisable answers an earlier OnEnable, which a behaviour hidden since before Load did not
    // get; OnDestroy needs only the Awake.
    EXPECT_THAT(journal.Take(), ElementsAre("A.Awake", "A.OnDestroy"));
}

// The hierarchy flags follow every change of the tree: hiding, moving, adding under a hidden or
// doomed parent, destroying an ancestor.
TEST_F(Lifecycle, HierarchyFlagsFollowMovesAndAncestors) {
    GameObject& shown = scene.CreateObject("Shown");
    GameObject& hidden = scene.CreateObject("Hidden");
    GameObject& kid = scene.CreateObject("Kid", &shown);
    GameObject& grandKid = scene.CreateObject("GrandKid", &kid);
    hidden.SetActive(false);
    scene.Load();
    EXPECT_TRUE(grandKid.activeInHierarchy());

    kid.SetParent(&hidden);
    EXPECT_FALSE(kid.activeInHierarchy());
    EXPECT_FALSE(grandKid.activeInHierarchy());
    GameObject& late = scene.CreateObject("Late", &grandKid);
    EXPECT_FALSE(late.activeInHierarchy()) << "born under a hidden ancestor";
    hidden.SetActive(true);
    EXPECT_TRUE(late.activeInHierarchy());
    kid.SetActive(false);
    // As a root it has no hidden ancestor left, so only the flag cleared just before keeps it and
    // its descendants hidden.
    kid.SetParent(nullptr);
    EXPECT_FALSE(late.activeInHierarchy()) << "its own flag still holds it hidden";
    kid.SetActive(true);
    EXPECT_TRUE(late.activeInHierarchy());

    // Under a hidden panel the flags hold while its screen is hidden and shown again.
    GameObject& panel = scene.CreateObject("Panel", &shown);
    GameObject& button = scene.CreateObject("Button", &panel);
    auto& pressed = button.AddComponent<Recorder>(journal, "Button");
    panel.SetActive(false);
    // Showing the screen again must stop at the panel, whose own flag is still off; otherwise the
    // button would be active under a hidden panel.
    shown.SetActive(false);
    shown.SetActive(true);
    EXPECT_FALSE(button.activeInHierarchy());
    journal.Take();
    scene.Frame(kFrame);
    EXPECT_FALSE(pressed.isActiveAndEnabled());
    EXPECT_THAT(journal.Take(), Not(Contains(HasSubstr("Button."))));
    panel.SetActive(true);
    EXPECT_TRUE(button.activeInHierarchy());
    scene.Frame(kFrame);
    EXPECT_THAT(journal.Take(), Contains("Button.Update"));
    panel.SetActive(false);

    // Dooms the whole subtree at once: Late hangs below GrandKid, two levels under Kid.
    scene.Destroy(kid);
    EXPECT_TRUE(late.destroyed());
    GameObject& afterDoom = scene.CreateObject("AfterDoom", &grandKid);
    EXPECT_TRUE(afterDoom.destroyed()) << "a child of a doomed object is doomed with it";
    EXPECT_FALSE(shown.destroyed());
    scene.Destroy(shown);
    EXPECT_TRUE(button.destroyed()) << "doomed through its hidden panel";
    scene.Frame(kFrame);
    EXPECT_EQ(scene.Find("Late"), nullptr);
    EXPECT_EQ(scene.Find("Button"), nullptr);
}

// Behaviours without an Update or FixedUpdate of their own, hidden ones and shown-again ones mixed
// in creation order: every one that has the hook gets it, in creation order, each frame.
TEST_F(Lifecycle, UpdateOrderHoldsAcrossHidingAndHooklessBehaviours) {
    struct Quiet : Behaviour {};  // no hook of its own
    GameObject& a = scene.CreateObject("A");
    a.AddComponent<Quiet>();
    Recorder& ra = a.AddComponent<Recorder>(journal, "A");
    GameObject& b = scene.CreateObject("B");
    b.AddComponent<Quiet>();
    Recorder& rb = b.AddComponent<Recorder>(journal, "B");
    GameObject& c = scene.CreateObject("C");
    Recorder& rc = c.AddComponent<Recorder>(journal, "C");
    scene.Load();
    scene.Frame(GameTime::kFixedDeltaTime);
    journal.Take();

    b.SetActive(false);
    scene.Frame(GameTime::kFixedDeltaTime);
    EXPECT_THAT(journal.Take(), ElementsAre("B.OnDisable", "A.FixedUpdate", "C.FixedUpdate",
                                            "A.Update", "C.Update"));
    b.SetActive(true);
    // C updates last, so A has already had both its hooks in this frame; its OnDisable and
    // OnDestroy follow at the end.
    rc.on["Update"] = [&] { scene.Destroy(a); };
    scene.Frame(GameTime::kFixedDeltaTime);
    EXPECT_THAT(journal.Take(),
                ElementsAre("B.OnEnable", "A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate",
                            "A.Update", "B.Update", "C.Update", "A.OnDisable", "A.OnDestroy"));
    // A is gone after that frame, and the action would use a dead reference if it ran again.
    rc.on.clear();
    GameObject& d = scene.CreateObject("D");
    d.AddComponent<Recorder>(journal, "D");
    scene.Frame(GameTime::kFixedDeltaTime);
    EXPECT_THAT(journal.Take(),
                ElementsAre("D.Awake", "D.OnEnable", "D.Start", "B.FixedUpdate", "C.FixedUpdate",
                            "D.FixedUpdate", "B.Update", "C.Update", "D.Update"));
    (void)ra;
    (void)rb;
}

// A behaviour resting from its Update keeps its place in the order: asked again by one before it
// in the walk it is called in that frame, by one after it in the next.
TEST_F(Lifecycle, ARestingBehaviourKeepsItsPlaceInTheUpdateOrder) {
    GameObject& object = scene.CreateObject("O");
    Recorder& first = object.AddComponent<Recorder>(journal, "First");
    Recorder& resting = object.AddComponent<Recorder>(journal, "Rest");
    Recorder& last = object.AddComponent<Recorder>(journal, "Last");
    scene.Load();
    scene.Frame(kFrame);
    journal.Take();
    // Runs one frame and keeps only the Update lines, so that the result does not depend on how
    // many fixed steps fall in it.
    const auto updates = [&] {
        scene.Frame(kFrame);
        std::vector<std::string> out;
        for (const std::string& line : journal.Take()) {
            if (line.ends_with(".Update")) out.push_back(line);
        }
        return out;
    };
    const auto wake = [&] { resting.SetUpdateWanted(true); };

    resting.SetUpdateWanted(false);
    EXPECT_THAT(updates(), ElementsAre("First.Update", "Last.Update"));
    // First comes before Rest in the walk, so the wish is seen in time for this same frame.
    first.on["Update"] = wake;
    EXPECT_THAT(updates(), ElementsAre("First.Update", "Rest.Update", "Last.Update"));
    first.on.erase("Update");

    resting.SetUpdateWanted(false);
    // Last comes after Rest, whose turn has passed by then; the wish counts from the next frame.
    last.on["Update"] = wake;
    EXPECT_THAT(updates(), ElementsAre("First.Update", "Last.Update"));
    // The wish itself remains when the action is removed, so Rest updates below without being
    // asked again.
    last.on.erase("Update");
    EXPECT_THAT(updates(), ElementsAre("First.Update", "Rest.Update", "Last.Update"));

    // Hidden and shown again while resting, it still rests; its own wish brings it back.
    resting.SetUpdateWanted(false);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_THAT(updates(), ElementsAre("First.Update", "Last.Update"));
    resting.SetUpdateWanted(true);
    EXPECT_THAT(updates(), ElementsAre("First.Update", "Rest.Update", "Last.Update"));
}

TEST_F(Lifecycle, ShowingOrHidingFromInsideAHideWalksEachObjectAsItWasWhenItsTurnCame) {
    // P hides: its first child's OnDisable hides another tree and adds a child to P; the
    // second child's OnEnable (when P shows again) shows that tree back. Each walk keeps to
    // the behaviours and children its object had when its turn came.
    GameObject& p = scene.CreateObject("P");
    GameObject& first = scene.CreateObject("First", &p);
    GameObject& second = scene.CreateObject("Second", &p);
    GameObject& other = scene.CreateObject("Other");
    GameObject& otherKid = scene.CreateObject("OtherKid", &other);
    Add(p, "P");
    Recorder& f = Add(first, "F");
    Add(first, "F2");
    Recorder& s = Add(second, "S");
    Add(other, "O");
    Add(otherKid, "OK");
    scene.Load();
    journal.Take();

    f.on["OnDisable"] = [&] {
        // Hides the other tree in full, O and OK, before P's walk goes on to F2, the second
        // behaviour on the same object.
        other.SetActive(false);
        // P is already marked inactive, so L gets its Awake but no OnEnable, and hence no
        // OnDisable in this walk.
        Add(scene.CreateObject("Late", &p), "L");
    };
    p.SetActive(false);
    EXPECT_THAT(journal.Take(),
                ElementsAre("P.OnDisable", "F.OnDisable", "O.OnDisable", "OK.OnDisable", "L.Awake",
                            "F2.OnDisable", "S.OnDisable"));
    f.on.clear();
    // Runs in the middle of showing P: O and OK come on before L, which is P's last child and
    // still has its turn to come.
    s.on["OnEnable"] = [&] { other.SetActive(true); };
    p.SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("P.OnEnable", "F.OnEnable", "F2.OnEnable", "S.OnEnable",
                                            "O.OnEnable", "OK.OnEnable", "L.OnEnable"));
}

TEST_F(Lifecycle, UpdateOrderHoldsWhileDestroyedBehavioursLeaveGapsOverManyFrames) {
    // Objects destroyed a few at a time, new ones added between: every frame's Updates run in
    // creation order over the live ones, whether or not the scene has tidied its lists yet.
    std::vector<GameObject*> objects;
    std::vector<std::string> live;
    // Keeps two lists in step: the objects, to find what to destroy, and the expected names in
    // creation order. The object is called "O5" where its Recorder writes "5".
    auto add = [&](int i) {
        GameObject& o = scene.CreateObject("O" + std::to_string(i));
        o.AddComponent<Recorder>(journal, std::to_string(i));
        objects.push_back(&o);
        live.push_back(std::to_string(i));
    };
    for (int i = 0; i < 24; ++i) add(i);
    scene.Load();
    scene.Frame(GameTime::kFixedDeltaTime);
    journal.Take();

    int next = 24;
    // A round removes two and adds one, so 24 live objects shrink to 14 and both picks stay within
    // the list. The first round takes 1 and 22 and adds 24.
    for (int round = 0; round < 10; ++round) {
        // Destroy the second and the last-but-one live objects, then add one.
        for (const std::string& name : {live[1], live[live.size() - 2]}) {
            // The names in the loop's list are copies, so erasing from live below does not change
            // the one in use. Entries of destroyed objects are set to null, and the search has to
            // skip them before it reads a name.
            auto gone = std::find_if(objects.begin(), objects.end(),
                                     [&](GameObject* o) { return o && o->name() == "O" + name; });
            scene.Destroy(**gone);
            *gone = nullptr;
            std::erase(live, name);
        }
        // Completes the destruction; its lines are dropped, and only the frame after the new
        // object is added gets compared.
        scene.Frame(GameTime::kFixedDeltaTime);
        journal.Take();
        add(next++);
        scene.Frame(GameTime::kFixedDeltaTime);
        std::vector<std::string> updates;
        // Cutting the 7 characters of ".Update" leaves the bare name, to be compared with live as
        // a whole, order included.
        for (const std::string& line : journal.Take()) {
            if (line.ends_with(".Update")) updates.push_back(line.substr(0, line.size() - 7));
        }
        EXPECT_EQ(updates, live) << "round " << round;
    }
}

TEST_F(Lifecycle, TeardownIsCleanWithWorkStillPending) {
    // Held by pointer so that the scene can be destroyed in the middle of the test, while the
    // journal and logger it uses are still alive.
    auto scene2 = std::make_unique<Scene>(log);
    GameObject& a = scene2->CreateObject("A");
    Recorder& rec = Add(a, "A");
    GameObject& kid = scene2->CreateObject("Kid", &a);
    Add(kid, "K");
    bool reset = false;
    scene2->AddTeardownHook([&] { reset = true; });
    scene2->Load();
    struct Guard {
        Recorder* owner;
        ~Guard() {  // a routine's locals may still reach the engine as the frame goes
            owner->StopAllCoroutines();
            owner->StartCoroutine([]() -> Routine { co_await NextFrame{}; }());
        }
    };
    // The owner is passed as a parameter, which the routine's frame stores, because the lambda is
    // a temporary.
    rec.StartCoroutine([](Recorder* owner) -> Routine {
        Guard guard{owner};
        co_await WaitForSeconds(100);
    }(&rec));
    rec.Invoke([] {}, 100);
    // No frame follows, so this destruction, the two delays of 100 s, the delayed destroy and the
    // post are all still waiting when the scene goes.
    scene2->Destroy(kid);
    scene2->Destroy(a, 100);
    scene2->RunAfterRealtime(100, [] {});
    scene2->mainThread().Post([] {});
    // The suspended routine goes with the scene, and its guard then stops and starts routines on
    // an owner that is itself being torn down; this has to end without a crash, and the teardown
    // hook must have run.
    scene2.reset();
    EXPECT_TRUE(reset);
}

}  // namespace
}  // namespace teavora::engine::testing
