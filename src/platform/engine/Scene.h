#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Calendar.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/GuardedCall.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Logger.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneMemory.h"

namespace teavora::engine {

// The one scene: owns every object and runs the frame loop. One call to Frame() is one frame:
//
//   1. frame-start hooks (platform events, the script's commands, this frame's input state)
//   2. work posted to the main thread, including real-time delays that are due
//   3. pending Start calls
//   4. fixed steps of 0.02 s of scaled time, as many as the elapsed time needs (at most
//      kMaximumDeltaTime worth): FixedUpdate, the physics step (with its trigger callbacks),
//      then routines waiting for the physics step
//   5. Update of every active behaviour, in creation order
//   6. routines waiting for the next frame, for seconds (scaled or real) that have passed or
//      for a condition; then delayed calls that are due
//   7. the render hook
//   8. routines waiting for the end of the frame
//   9. destruction of the objects destroyed during the frame
//
// Each phase walks a snapshot: a behaviour or routine added during a phase waits for the next
// one; one destroyed or stopped during it is skipped. From the moment Destroy is called, the
// object's behaviours, routines and delayed calls are skipped by every later phase. No wait
// resumes in the frame it was asked for in, except the end of the frame (asked for from phase 8
// itself: the next frame's); a wait asked for between frames resumes in the next frame.
class Scene {
  public:
    explicit Scene(Logger& log, std::uint64_t seed = 0);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // ---- building ----
    // Creates an object as the last child of `parent` (or as a root). Before Load, and while a
    // template is being copied, its behaviours' hooks wait; otherwise they run as they are added.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Awake for every behaviour, then OnEnable for the active ones. Call once, after building.
    // Every service named by RequireService must have been provided by then: a missing one is a
    // wiring fault and throws std::logic_error here, before any hook runs, never from a frame.
    void Load();
    bool loaded() const { return loaded_; }
    // Copies a template as the last child of `parent`; the copy gets Awake and OnEnable at once.
    GameObject& Instantiate(const Prefab& prefab, GameObject& parent);
    // The template's inert copy, for reading what it carries. Built once per scene and owned by
    // it: it never gets hooks, never appears in roots(), Find or ForEachObject.
    GameObject& TemplateOf(const Prefab& prefab);
    // Destroys the object (and its children) at the end of this frame, or after `delay` seconds
    // of scaled time. Safe to call twice.
    void Destroy(GameObject& object, double delay = 0);

    // ---- the frame loop ----
    void Frame(float realDeltaSeconds);
    // True while Frame() runs. A wait asked for between frames (at load, or from outside the
    // loop) counts as asked for in the frame before, so it can resume in the next one.
    bool inFrame() const { return inFrame_; }
    // Changes whenever an object is shown, hidden or destroyed or its tag set, or a behaviour is
    // added, enabled, disabled, woken or started: what was worked out from the objects, their tags
    // and their behaviours holds until it changes.
    std::uint64_t activityEpoch() const { return activityEpoch_; }
    // The app goes to the background (true) or returns (false): every behaviour hears it.
    void SetApplicationPaused(bool paused);
    // The screen changed (its size, pixel ratio or safe area, already updated where the scene's
    // services read it): every behaviour hears OnScreenChanged. Call between frames.
    void ScreenChanged();

    // ---- clocks, randomness, the main thread ----
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    Calendar& calendar() { return calendar_; }
    Random& random() { return random_; }
    Logger& log() const { return *log_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    std::int64_t fixedStepCount() const { return fixedSteps_; }
    // Runs `work` on the main thread once `seconds` of real time have passed (an asynchronous
    // real-time delay): it is posted to the main-thread queue and runs in phase 2 of that frame.
    // With an owner's handle it is dropped unrun if the owner is gone by then.
    void RunAfterRealtime(double seconds, std::function<void()> work);
    void RunAfterRealtime(double seconds, Lifetime::Handle owner, std::function<void()> work);

    // ---- platform hooks (set while wiring the scene, not from inside a hook) ----
    void AddFrameStartHook(std::function<void()> hook) {
        frameStartHooks_.push_back(std::move(hook));
    }
    // Called once per fixed step after FixedUpdate, with the step length.
    void SetPhysicsStep(std::function<void(float)> step) { physicsStep_ = std::move(step); }
    void SetRenderHook(std::function<void()> render) { render_ = std::move(render); }
    // Called when the scene is torn down, before its objects go: the game resets its static
    // single instances and process-wide flags here, so the next scene starts fresh.
    void AddTeardownHook(std::function<void()> hook) { teardownHooks_.push_back(std::move(hook)); }

    // ---- services the platform provides to this scene ----
    template <class T>
    void Provide(T& service) {
        ProvideService(typeid(T), &service);
    }
    template <class T>
    T* FindService() const {
        return static_cast<T*>(FindServiceOf(typeid(T)));
    }
    // Names a service the behaviours look up with Service<T>(), so Load can check it once.
    template <class T>
    void RequireService() {
        required_.push_back({&typeid(T), typeid(T).name()});
    }
    // The service, which must have been provided (a missing one is a wiring fault: it throws;
    // from inside a hook the guard reports it). Checked at Load when named by RequireService.
    template <class T>
    T& Service() const;

    // ---- looking around ----
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // The first object with that name, depth first over the roots.
    GameObject* Find(std::string_view name) const;
    // Every object, depth first, parents before children. The visitor must not add, move or
    // remove objects (Destroy is fine: it waits for the end of the frame).
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;
    // The first behaviour of type T in that order (shown or hidden), or null; the walk stops
    // there.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& r : roots_) {
            if (T* found = r->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    std::size_t liveRoutineCount() const;
    std::size_t liveObjectCount() const;

  private:
    friend class Behaviour;
    friend class GameObject;
    struct RoutineEntry;
    struct ProvidedService {
        const std::type_info* type;
        void* service;
    };
    void ProvideService(const std::type_info& type, void* service);
    // Looked up every frame by many behaviours: found by the type's address (one program has
    // one record per type) in serviceSlots_, by the type's name only when that misses.
    void* FindServiceOf(const std::type_info& type) const {
        const std::size_t mask = serviceSlots_.size() - 1;
        for (std::size_t i = ServiceSlot(type, mask);; i = (i + 1) & mask) {
            const ProvidedService& p = serviceSlots_[i];
            if (p.type == &type) return p.service;
            if (!p.type) return FindServiceByName(type);
        }
    }
    static std::size_t ServiceSlot(const std::type_info& type, std::size_t mask) {
        // Type records are a few words apart: their addresses without the low bits spread well.
        constexpr int kRecordAlignBits = 4;
        return (reinterpret_cast<std::uintptr_t>(&type) >> kRecordAlignBits) & mask;
    }
    void* FindServiceByName(const std::type_info& type) const;
    // Throws the wiring fault of a missing service; out of line, so that Service<T>(), looked up
    // many times a frame, stays a few instructions.
    [[noreturn]] static void ServiceMissing(const std::type_info& type);
    struct DelayedCall {
        Behaviour* owner;
        double due;
        std::function<void()> call;
        std::uint64_t id = 0;  // increasing: the list stays sorted by it
    };
    struct PendingDestroy {
        Ref<GameObject> object;
        double due;
    };
    struct RealtimeDelay {
        double due;
        std::function<void()> work;
        std::optional<Lifetime::Handle> owner;  // none: the scene's own, runs whatever happens
    };

    // Runs one of the behaviour's hooks through the guard (GuardedCall.h).
    template <class F>
    void Call(Behaviour& behaviour, std::string_view hook, F&& call);
    void Register(Behaviour& behaviour);
    void Unlist(Behaviour& behaviour, std::size_t list);  // leaves a null, compacted later
    // Drops the nulls of a list once they are a good share of it (a null costs a walk only a
    // skip, a compaction touches every behaviour after the first null).
    void CompactLists();
    // Something that decides whether a behaviour runs changed (an object shown, hidden or
    // destroyed, a behaviour enabled, woken, started or registered; also a tag set, for
    // activityEpoch's readers). A compacted list only forgets its own eligible positions.
    void ActivityChanged() {
        ++activityEpoch_;
        ++runsEpoch_;
    }
    // A behaviour asked for its Update or rested (Behaviour::SetUpdateWanted). Only the walks
    // hear of it: what activityEpoch's readers worked out from the objects still holds.
    void UpdateWantedChanged(const Behaviour& behaviour);
    // Brings `behaviour`'s entries in runs_ up to date: it runs in a walked list when awoken,
    // enabled, its object shown and not destroyed, and started (not yet, for kAwaitingStart),
    // and in kUpdaters while it wants its Update; kEveryBehaviour is never walked. Every writer
    // of one of those flags calls it (Register, Awake, SetEnabled, Start, SetUpdateWanted,
    // GameObject::RefreshHierarchy).
    void RefreshRuns(const Behaviour& behaviour);
    // Runs `run` on each behaviour of `list` that runs in it (runs_) when its turn comes, in
    // creation order, as a walk over the list as it stood when the phase began. Between changes
    // of activity only the behaviours found eligible last time are visited; a hook that changes
    // activity makes the rest of the walk look at every remaining entry again.
    template <class Run>
    void EachEligible(std::size_t list, Run run);
    void FlushPendingHooks();
    Coroutine Start(Behaviour& owner, Routine routine);
    void Stop(Coroutine handle);
    void StopAllOf(const Behaviour& owner);
    void CancelInvokesOf(const Behaviour& owner);
    // Resumes each live routine waiting for one of `kinds` (WaitBit) for which `due(entry)` holds
    // when its turn comes (a template: the frame's phases call it once a routine each, so the
    // test is inlined).
    static constexpr unsigned WaitBit(Wait::Kind kind) { return 1u << unsigned(kind); }
    template <class Due>
    void ResumeWhere(unsigned kinds, Due due);
    void Resume(RoutineEntry& entry);
    void Kill(RoutineEntry& entry);  // end it now, or as soon as it suspends if it is running
    void AddDelayedCall(Behaviour& owner, double seconds, std::function<void()> call);
    void CompactRoutines();
    void RunDelayedCalls();
    void DestroyDue();
    void DestroyNow(GameObject& object);
    void Forget(GameObject& object);  // drop the object's behaviours from the registries
    std::unique_ptr<GameObject> Detach(GameObject& object);
    // A new object, in memory_ while the scene is being built.
    std::unique_ptr<GameObject> NewObject(std::string name);
    void* BuildingMemory(std::size_t size, std::size_t align) {
        return loaded_ ? nullptr : memory_.Allocate(size, align);
    }

    Logger* log_;
    GameTime time_;
    Calendar calendar_;
    Random random_;
    MainThreadQueue mainThread_;
    bool loaded_ = false;
    int copying_ = 0;           // > 0 while a template is being copied
    bool tearingDown_ = false;  // set by the destructor: no hook, routine or call starts any more
    bool inFrame_ = false;
    double fixedAccumulator_ = 0;
    std::int64_t fixedSteps_ = 0;

    SceneMemory memory_;  // before everything that holds objects: it goes after them
    std::vector<std::unique_ptr<GameObject>> roots_;
    // Behaviour::HookList: every registered behaviour, those awaiting Start, those that may
    // have FixedUpdate and Update, each in creation order; nulls are compacted away.
    std::vector<Behaviour*> lists_[Behaviour::kHookListCount];
    // Beside lists_: for each entry, whether it runs in that list now (0 for a null), so
    // finding the eligible entries again is a scan of bytes, not of the behaviours and objects.
    std::vector<std::uint8_t> runs_[Behaviour::kHookListCount];
    std::size_t listNulls_[Behaviour::kHookListCount] = {};
    std::size_t firstNull_[Behaviour::kHookListCount] = {};  // valid while listNulls_ > 0
    bool nullsAdded_ = false;                                // since CompactLists last looked
    std::uint64_t activityEpoch_ = 0;
    // Changes with activityEpoch_ and whenever a behaviour asks for its Update again: an entry
    // of runs_ may have been set since the walks last looked.
    std::uint64_t runsEpoch_ = 0;
    // Per list: the positions found eligible at `epoch` (of runsEpoch_; the hidden screens'
    // behaviours, most of the scene, are skipped without being looked at).
    static constexpr std::uint64_t kNoEpoch = ~std::uint64_t{0};  // a cache found nothing yet
    struct EligibleCache {
        std::uint64_t epoch = kNoEpoch;
        std::vector<std::uint32_t> at;
    };
    EligibleCache eligible_[Behaviour::kHookListCount];
    std::vector<Behaviour*> pendingHooks_;  // waiting for Awake / OnEnable
    // Showing and hiding walk snapshots of each object's behaviours and children; they stack
    // here (a hook may show or hide more, which stacks above and unwinds before it returns).
    std::vector<Behaviour*> behaviourSnapshots_;
    std::vector<GameObject*> childSnapshots_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<RoutineEntry>> spareRoutines_;  // finished, for reuse by Start
    bool routinesEnded_ = false;  // an entry lost its routine since CompactRoutines last looked
    std::vector<RoutineEntry*> resumeSnapshot_;  // ResumeWhere's memory, kept between walks
    std::uint64_t nextRoutineId_ = 1;
    std::vector<DelayedCall> delayedCalls_;
    std::uint64_t nextDelayedCallId_ = 1;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<RealtimeDelay> realtimeDelays_;

    std::vector<std::function<void()>> frameStartHooks_;
    std::function<void(float)> physicsStep_;
    std::function<void()> render_;
    std::vector<std::function<void()>> teardownHooks_;
    std::vector<ProvidedService> services_;  // in the order provided
    // services_ again, open-addressed by ServiceSlot: at least twice as many slots as services
    // (a power of two), so a look-up meets its own entry or an empty slot within a step or two.
    // Rebuilt by each Provide (wiring only); never written while the scene runs, so reading it
    // from a service's worker thread is safe.
    std::vector<ProvidedService> serviceSlots_ = std::vector<ProvidedService>(1);
    struct RequiredService {
        const std::type_info* type;
        const char* name;
    };
    std::vector<RequiredService> required_;
    std::vector<std::shared_ptr<GameObject>> templates_;  // inert copies built by TemplateOf
};

template <class T>
T& Scene::Service() const {
    T* s = FindService<T>();
    if (!s) [[unlikely]]
        ServiceMissing(typeid(T));
    return *s;
}

template <class F>
void Scene::Call(Behaviour& behaviour, std::string_view hook, F&& call) {
    GuardedCall(*log_, hook, behaviour.gameObject().name(), std::forward<F>(call));
}

template <class T>
T& Behaviour::Service() const {
    return scene().Service<T>();
}

}  // namespace teavora::engine
