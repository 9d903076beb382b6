#include "platform/engine/Scene.h"

#include "platform/engine/GuardedCall.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <utility>

namespace teavora::engine {

namespace detail {
double ScaledTime(Scene& scene) {
    return scene.time().time;
}
double RealTime(Scene& scene) {
    return scene.time().realtimeSinceStartup;
}
// The frame a wait is asked for in: between frames, the one just finished.
std::int64_t FrameCount(Scene& scene) {
    return scene.inFrame() ? scene.time().frameCount : scene.time().frameCount - 1;
}
std::int64_t FixedStepCount(Scene& scene) {
    return scene.fixedStepCount();
}
}  // namespace detail

namespace {
constexpr double kStepEpsilon = 1e-9;        // absorbs rounding when frames add up to whole steps
constexpr const char* kSceneName = "scene";  // where a platform hook's failure is reported
// A list is compacted once one entry in this many is a null.
constexpr std::size_t kCompactShare = 4;
// Room in each hook list at the first behaviour: a game's scene registers some 950, so the lists
// grow once or not at all instead of a dozen times each.
constexpr std::size_t kFirstListRoom = 1024;
// Finished routines' entries kept for new ones (a routine started every frame then allocates
// only its own frame).
constexpr std::size_t kSpareRoutineEntries = 16;
}  // namespace

struct Scene::RoutineEntry {
    std::uint64_t id;
    Behaviour* owner;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
    bool live() const { return handle && !stopped; }
};

Scene::Scene(Logger& log, std::uint64_t seed) : log_(&log), random_(seed) {}

Scene::~Scene() {
    tearingDown_ = true;
    for (auto& hook : teardownHooks_) hook();
    // A routine's locals may reach back into the scene as their frames go (stop routines, start
    // new ones): take the list out first, so those calls find nothing to touch.
    std::vector<std::unique_ptr<RoutineEntry>> routines = std::move(routines_);
    routines_.clear();
    for (auto& r : routines) {
        if (Routine::Handle h = std::exchange(r->handle, {})) h.destroy();
    }
    routines.clear();
    delayedCalls_.clear();
    pendingHooks_.clear();
    for (auto& list : lists_) list.clear();
    for (auto& runs : runs_) runs.clear();
    // Last created goes first; an object going away only ever sees live objects in roots().
    while (!roots_.empty()) {
        std::unique_ptr<GameObject> last = std::move(roots_.back());
        roots_.pop_back();
        last.reset();
    }
    templates_.clear();
}

// ---------------------------------------------------------------- building

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    if (parent) return parent->AddChild(std::move(name));
    roots_.push_back(NewObject(std::move(name)));
    return *roots_.back();
}

std::unique_ptr<GameObject> Scene::NewObject(std::string name) {
    if (loaded_) return std::make_unique<GameObject>(*this, std::move(name));
    void* place = memory_.Allocate(sizeof(GameObject), alignof(GameObject));
    return std::unique_ptr<GameObject>(::new (place) GameObject(*this, std::move(name), &memory_));
}

void Scene::ProvideService(const std::type_info& type, void* service) {
    auto known = std::find_if(services_.begin(), services_.end(),
                              [&](const ProvidedService& p) { return *p.type == type; });
    if (known != services_.end()) {
        known->service = service;
    } else {
        services_.push_back({&type, service});
    }
    serviceSlots_.assign(std::bit_ceil(2 * services_.size()), ProvidedService{nullptr, nullptr});
    const std::size_t mask = serviceSlots_.size() - 1;
    for (const ProvidedService& p : services_) {
        std::size_t i = ServiceSlot(*p.type, mask);
        while (serviceSlots_[i].type) i = (i + 1) & mask;
        serviceSlots_[i] = p;
    }
}

void Scene::ServiceMissing(const std::type_info& type) {
    throw std::logic_error(std::string("service not provided: ") + type.name());
}

void* Scene::FindServiceByName(const std::type_info& type) const {
    for (const ProvidedService& p : services_) {
        if (*p.type == type) return p.service;
    }
    return nullptr;
}

void Scene::Register(Behaviour& behaviour) {
    if (tearingDown_) return;
    ActivityChanged();
    if (lists_[Behaviour::kEveryBehaviour].capacity() == 0) {
        for (std::size_t k = 0; k < Behaviour::kHookListCount; ++k) {
            lists_[k].reserve(kFirstListRoom);
            runs_[k].reserve(kFirstListRoom);
        }
    }
    for (std::size_t k = 0; k < Behaviour::kHookListCount; ++k) {
        behaviour.listIndex_[k] = lists_[k].size();
        lists_[k].push_back(&behaviour);
        runs_[k].push_back(0);  // not awoken yet
    }
    if (!loaded_ || copying_ > 0) {
        pendingHooks_.push_back(&behaviour);
        return;
    }
    behaviour.awoken_ = true;
    ActivityChanged();
    RefreshRuns(behaviour);
    Call(behaviour, "Awake", [&] { behaviour.Awake(); });
    if (behaviour.enabled_ && behaviour.gameObject().activeInHierarchy() &&
        !behaviour.onEnableDelivered_) {
        behaviour.onEnableDelivered_ = true;
        Call(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
    }
}

void Scene::FlushPendingHooks() {
    std::vector<Behaviour*> batch;
    batch.swap(pendingHooks_);
    for (Behaviour* b : batch) {
        if (!b->awoken_) {
            b->awoken_ = true;
            ActivityChanged();
            RefreshRuns(*b);
            Call(*b, "Awake", [b] { b->Awake(); });
        }
    }
    for (Behaviour* b : batch) {
        if (b->enabled_ && !b->onEnableDelivered_ && b->gameObject().activeInHierarchy()) {
            b->onEnableDelivered_ = true;
            Call(*b, "OnEnable", [b] { b->OnEnable(); });
        }
    }
}

void Scene::Load() {
    if (loaded_) return;
    std::string missing;
    for (const RequiredService& r : required_) {
        if (!FindServiceOf(*r.type)) missing += (missing.empty() ? "" : ", ") + std::string(r.name);
    }
    if (!missing.empty()) throw std::logic_error("services not provided: " + missing);
    loaded_ = true;
    FlushPendingHooks();
}

GameObject& Scene::Instantiate(const Prefab& prefab, GameObject& parent) {
    ++copying_;
    GameObject& copy = parent.AddChild(prefab.name());
    prefab.BuildInto(copy);
    --copying_;
    if (loaded_ && copying_ == 0) FlushPendingHooks();
    return copy;
}

GameObject& Scene::TemplateOf(const Prefab& prefab) {
    // The scene owns the copy and the prefab only remembers it: a prefab kept across scenes
    // (scene data, a test's table) then never hands out a copy tied to a scene that is gone.
    std::shared_ptr<GameObject> cached = prefab.template_.lock();
    if (cached && &cached->scene() == this) return *cached;
    auto inert = std::make_shared<GameObject>(*this, prefab.name());
    inert->inert_ = true;
    inert->activeSelf_ = false;
    inert->RefreshHierarchy();
    prefab.BuildInto(*inert);
    prefab.template_ = inert;
    templates_.push_back(inert);
    return *inert;
}

void Scene::Destroy(GameObject& object, double delay) {
    if (object.inert_) return;
    if (delay <= 0) {
        object.destroyRequested_ = true;
        object.RefreshHierarchy();
        pendingDestroy_.push_back({object.ref(), -1});
    } else {
        pendingDestroy_.push_back({object.ref(), time_.time + delay});
    }
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    if (object.parent_) return object.parent_->DetachChild(object);
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::Forget(GameObject& object) {
    for (auto& b : object.behaviours_) {
        StopAllOf(*b);
        CancelInvokesOf(*b);
        for (std::size_t k = 0; k < Behaviour::kHookListCount; ++k) Unlist(*b, k);
        std::erase(pendingHooks_, b.get());
    }
    for (auto& c : object.children_) Forget(*c);
}

void Scene::DestroyNow(GameObject& object) {
    object.destroyRequested_ = true;
    if (object.activeInHierarchy()) {
        object.activeSelf_ = false;  // marked inactive first, so exit callbacks see it hidden
        object.RefreshHierarchy();
        object.DeliverDisable();
    } else {
        object.RefreshHierarchy();
    }
    std::function<void(GameObject&)> destroyHooks = [&](GameObject& o) {
        for (auto& b : o.behaviours_) {
            if (b->awoken_) Call(*b, "OnDestroy", [&b] { b->OnDestroy(); });
        }
        for (auto& c : o.children_) destroyHooks(*c);
    };
    destroyHooks(object);
    Forget(object);
    std::unique_ptr<GameObject> owned = Detach(object);
    owned.reset();
}

void Scene::DestroyDue() {
    // Destroy hooks may destroy more objects: walk by index until the list is settled.
    for (std::size_t i = 0; i < pendingDestroy_.size();) {
        PendingDestroy& p = pendingDestroy_[i];
        if (!p.object) {
            pendingDestroy_.erase(pendingDestroy_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (p.due > time_.time + kStepEpsilon) {
            ++i;
            continue;
        }
        GameObject* target = p.object.get();
        pendingDestroy_.erase(pendingDestroy_.begin() + static_cast<std::ptrdiff_t>(i));
        DestroyNow(*target);
        i = 0;
    }
    CompactLists();
}

void Scene::Unlist(Behaviour& b, std::size_t k) {
    std::vector<Behaviour*>& list = lists_[k];
    const std::size_t at = b.listIndex_[k];
    if (at < list.size() && list[at] == &b) {
        list[at] = nullptr;
        runs_[k][at] = 0;
        firstNull_[k] = listNulls_[k] == 0 ? at : std::min(firstNull_[k], at);
        ++listNulls_[k];
        nullsAdded_ = true;
    }
}

void Scene::CompactLists() {
    // Only a new null can bring a list to its share (lists only grow otherwise).
    if (!nullsAdded_) return;
    nullsAdded_ = false;
    for (std::size_t k = 0; k < Behaviour::kHookListCount; ++k) {
        std::vector<Behaviour*>& list = lists_[k];
        if (listNulls_[k] == 0 || listNulls_[k] * kCompactShare < list.size()) continue;
        std::vector<std::uint8_t>& runs = runs_[k];
        std::size_t kept = firstNull_[k];
        for (std::size_t i = kept; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[kept] = list[i];
            runs[kept] = runs[i];
            list[kept]->listIndex_[k] = kept;
            ++kept;
        }
        list.resize(kept);
        runs.resize(kept);
        listNulls_[k] = 0;
        eligible_[k].epoch = kNoEpoch;  // its positions moved
    }
}

void Scene::RefreshRuns(const Behaviour& b) {
    // The three walked lists at once (hiding a screen refreshes each behaviour on it).
    const GameObject& o = *b.gameObject_;
    const bool live = b.awoken_ && b.enabled_ && o.activeInHierarchy_ && !o.destroyedInHierarchy_;
    const auto set = [&](std::size_t k, bool runs) {
        const std::size_t at = b.listIndex_[k];
        if (at < lists_[k].size() && lists_[k][at] == &b) runs_[k][at] = runs;
    };
    set(Behaviour::kAwaitingStart, live && !b.started_);
    set(Behaviour::kFixedUpdaters, live && b.started_);
    set(Behaviour::kUpdaters, live && b.started_ && b.updateWanted_);
}

void Scene::UpdateWantedChanged(const Behaviour& behaviour) {
    RefreshRuns(behaviour);
    // A rested entry is skipped where the walks find it; one asking again must be looked for.
    if (behaviour.updateWanted_) ++runsEpoch_;
}

template <class Run>
void Scene::EachEligible(std::size_t list, Run run) {
    // Within a frame the lists only grow at their ends (behaviours registered now wait for the
    // next phase) and lose entries to nulls: positions stay put until the end-of-frame compaction.
    // The vectors themselves may grow during the walk: indexed afresh each time.
    std::vector<Behaviour*>& entries = lists_[list];
    const std::vector<std::uint8_t>& runs = runs_[list];
    const std::size_t end = entries.size();
    EligibleCache& cache = eligible_[list];
    if (cache.epoch != runsEpoch_) {
        cache.at.clear();
        // Most entries are on hidden screens: eight of them are read at a time, and only the
        // set bytes of a word are visited (each entry is 0 or 1; on a little-endian machine,
        // as every one the game builds for, byte n of the word holds entry i + n).
        static_assert(std::endian::native == std::endian::little);
        constexpr std::size_t kWord = sizeof(std::uint64_t);
        constexpr int kByteBits = 8;
        std::size_t i = 0;
        for (; i + kWord <= end; i += kWord) {
            std::uint64_t word = 0;
            std::memcpy(&word, runs.data() + i, kWord);
            while (word != 0) {
                const int bit = std::countr_zero(word);
                cache.at.push_back(std::uint32_t(i + std::size_t(bit / kByteBits)));
                word &= word - 1;
            }
        }
        for (; i < end; ++i) {
            if (runs[i]) cache.at.push_back(std::uint32_t(i));
        }
        cache.epoch = runsEpoch_;
    }
    // Until activity changes, what was found eligible stays so; an entry may only have gone
    // (a null: destroyed, or found to have no such hook) or rested.
    const std::uint64_t epoch = runsEpoch_;
    std::size_t next = 0;
    for (std::size_t k = 0; k < cache.at.size(); ++k) {
        const std::size_t i = cache.at[k];
        if (runs[i]) run(entries[i]);
        next = i + 1;
        if (runsEpoch_ != epoch) {
            for (std::size_t j = next; j < end; ++j) {
                if (runs[j]) run(entries[j]);
            }
            return;
        }
    }
}

// ---------------------------------------------------------------- routines

Coroutine Scene::Start(Behaviour& owner, Routine routine) {
    if (tearingDown_) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.gameObject().destroyed()) {
        log_->Error("Coroutine couldn't be started because the game object '" +
                    owner.gameObject().name() + "' is inactive!");
        return {};
    }
    Routine::Handle h = routine.Release();
    if (!h) return {};
    h.promise().scene = this;
    std::unique_ptr<RoutineEntry> entry;
    if (spareRoutines_.empty()) {
        entry = std::make_unique<RoutineEntry>(RoutineEntry{nextRoutineId_++, &owner, h});
    } else {
        entry = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
        *entry = RoutineEntry{nextRoutineId_++, &owner, h};
    }
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    Resume(e);
    return Coroutine{e.id};
}

void Scene::Resume(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& promise = e.handle.promise();
    if (!promise.error.empty()) {
        log_->Error("Routine on '" + e.owner->gameObject().name() + "' failed: " + promise.error);
        promise.error.clear();
    }
    if (e.handle.done() || e.stopped) {
        Routine::Handle h = std::exchange(e.handle, {});
        routinesEnded_ = true;
        h.destroy();
    }
}

void Scene::Kill(RoutineEntry& e) {
    if (!e.handle) return;
    e.stopped = true;
    if (e.running) return;  // Resume ends it when it next suspends
    // Empty the entry before the frame goes: its locals' destructors may stop routines again.
    Routine::Handle h = std::exchange(e.handle, {});
    routinesEnded_ = true;
    h.destroy();
}

void Scene::Stop(Coroutine handle) {
    auto it = std::lower_bound(routines_.begin(), routines_.end(), handle.id,
                               [](const auto& r, std::uint64_t id) { return r->id < id; });
    if (it == routines_.end() || (*it)->id != handle.id) return;
    Kill(**it);
}

void Scene::StopAllOf(const Behaviour& owner) {
    // By index over the routines that exist now: a dying routine's locals may start new ones.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i]->owner == &owner) Kill(*routines_[i]);
    }
}

template <class Due>
void Scene::ResumeWhere(unsigned kinds, Due due) {
    // The snapshot reuses the last walk's memory (a nested walk would start an empty one). Only
    // routines waiting for one of `kinds` can be due: a routine's wait changes only while it runs,
    // which in this phase is at its own turn, so leaving the others out changes nothing.
    std::vector<RoutineEntry*> snapshot = std::move(resumeSnapshot_);
    snapshot.clear();
    for (auto& r : routines_) {
        if (r->live() && (kinds & WaitBit(r->handle.promise().wait.kind))) {
            snapshot.push_back(r.get());
        }
    }
    for (RoutineEntry* r : snapshot) {
        // A routine whose object was destroyed this frame is skipped like its behaviour.
        if (!r->live() || r->running || r->owner->gameObject().destroyed()) continue;
        bool ready = false;
        // A WaitUntil condition is the routine's own code: it may throw.
        if (!GuardedCall(*log_, "Routine", r->owner->gameObject().name(),
                         [&] { ready = due(*r); })) {
            Kill(*r);
        }
        if (ready) Resume(*r);
    }
    resumeSnapshot_ = std::move(snapshot);
}

void Scene::CompactRoutines() {
    // Most frames end no routine: nothing to move.
    if (!routinesEnded_) return;
    routinesEnded_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i]->handle) {
            if (spareRoutines_.size() < kSpareRoutineEntries) {
                spareRoutines_.push_back(std::move(routines_[i]));
            }
            continue;
        }
        if (kept != i) routines_[kept] = std::move(routines_[i]);
        ++kept;
    }
    routines_.resize(kept);
}

std::size_t Scene::liveRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->live(); }));
}

// ---------------------------------------------------------------- delayed work

void Scene::CancelInvokesOf(const Behaviour& owner) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& c) { return c.owner == &owner; });
}

void Scene::AddDelayedCall(Behaviour& owner, double seconds, std::function<void()> call) {
    if (tearingDown_) return;
    delayedCalls_.push_back({&owner, time_.time + seconds, std::move(call), nextDelayedCallId_++});
}

void Scene::RunDelayedCalls() {
    // The calls due now, by id: each is looked up again before it runs, so one cancelled by an
    // earlier call of this batch is skipped, and calls added meanwhile wait for a later frame.
    std::vector<std::uint64_t> due;
    for (const DelayedCall& c : delayedCalls_) {
        if (c.due <= time_.time + kStepEpsilon) due.push_back(c.id);
    }
    for (std::uint64_t id : due) {
        auto it = std::lower_bound(delayedCalls_.begin(), delayedCalls_.end(), id,
                                   [](const DelayedCall& c, std::uint64_t v) { return c.id < v; });
        if (it == delayedCalls_.end() || it->id != id) continue;
        // An owner destroyed this frame takes its calls with it at the end of the frame.
        if (it->owner->gameObject().destroyed()) continue;
        Behaviour* owner = it->owner;
        std::function<void()> call = std::move(it->call);
        delayedCalls_.erase(it);
        GuardedCall(*log_, "Invoke", owner->gameObject().name(), call);
    }
}

void Scene::RunAfterRealtime(double seconds, std::function<void()> work) {
    realtimeDelays_.push_back(
        {time_.realtimeSinceStartup + std::max(0.0, seconds), std::move(work), std::nullopt});
}

void Scene::RunAfterRealtime(double seconds, Lifetime::Handle owner, std::function<void()> work) {
    realtimeDelays_.push_back(
        {time_.realtimeSinceStartup + std::max(0.0, seconds), std::move(work), std::move(owner)});
}

// ---------------------------------------------------------------- the frame

void Scene::Frame(float realDeltaSeconds) {
    const float dt = std::max(0.0f, realDeltaSeconds);
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += dt;
    calendar_.Advance(dt);
    inFrame_ = true;

    // 1. platform events, script commands, input for this frame
    for (auto& hook : frameStartHooks_) GuardedCall(*log_, "Frame start", kSceneName, hook);

    // 2. main-thread work, with the real-time delays that are due
    for (auto it = realtimeDelays_.begin(); it != realtimeDelays_.end();) {
        // Whether the owner is still there is asked only once the delay is due (a handle's
        // check is two atomic read-modify-writes): one whose owner went is dropped then.
        if (it->due > time_.realtimeSinceStartup + kStepEpsilon) {
            ++it;
            continue;
        }
        if (!it->owner) {
            mainThread_.Post(std::move(it->work));
        } else if (it->owner->alive()) {
            mainThread_.Post(*it->owner, std::move(it->work));
        }
        it = realtimeDelays_.erase(it);
    }
    mainThread_.RunPending(*log_);

    // 3. pending Starts
    EachEligible(Behaviour::kAwaitingStart, [this](Behaviour* b) {
        b->started_ = true;
        ActivityChanged();
        Unlist(*b, Behaviour::kAwaitingStart);
        RefreshRuns(*b);
        Call(*b, "Start", [b] { b->Start(); });
    });

    // 4. fixed steps
    fixedAccumulator_ += std::min<double>(time_.deltaTime, GameTime::kMaximumDeltaTime);
    while (fixedAccumulator_ + kStepEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        EachEligible(Behaviour::kFixedUpdaters, [this](Behaviour* b) {
            Call(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
            if (!b->hasFixedUpdate_) Unlist(*b, Behaviour::kFixedUpdaters);
        });
        if (physicsStep_) {
            GuardedCall(*log_, "Physics step", kSceneName,
                        [this] { physicsStep_(time_.fixedDeltaTime); });
        }
        ++fixedSteps_;
        time_.inFixedStep = false;
        ResumeWhere(WaitBit(Wait::Kind::FixedStep), [this](const RoutineEntry& r) {
            return r.handle.promise().wait.kind == Wait::Kind::FixedStep &&
                   fixedSteps_ > r.handle.promise().wait.fixedStep;
        });
    }

    // 5. Update
    EachEligible(Behaviour::kUpdaters, [this](Behaviour* b) {
        Call(*b, "Update", [b] { b->Update(); });
        if (!b->hasUpdate_) Unlist(*b, Behaviour::kUpdaters);
    });

    // 6. routines waiting for the next frame, seconds or a condition; delayed calls
    const std::int64_t frame = time_.frameCount;
    constexpr unsigned kFrameWaits = WaitBit(Wait::Kind::NextFrame) | WaitBit(Wait::Kind::Seconds) |
                                     WaitBit(Wait::Kind::RealtimeSeconds) |
                                     WaitBit(Wait::Kind::Until);
    ResumeWhere(kFrameWaits, [this, frame](const RoutineEntry& r) {
        const Wait& w = r.handle.promise().wait;
        if (w.frame >= frame) return false;
        switch (w.kind) {
            case Wait::Kind::NextFrame:
                return true;
            case Wait::Kind::Seconds:
                return time_.time + kStepEpsilon >= w.until;
            case Wait::Kind::RealtimeSeconds:
                return time_.realtimeSinceStartup + kStepEpsilon >= w.until;
            case Wait::Kind::Until:
                return !w.condition || w.condition();
            default:
                return false;
        }
    });
    RunDelayedCalls();

    // 7. rendering
    if (render_) GuardedCall(*log_, "Render", kSceneName, render_);

    // 8. end of frame
    ResumeWhere(WaitBit(Wait::Kind::EndOfFrame), [](const RoutineEntry& r) {
        return r.handle.promise().wait.kind == Wait::Kind::EndOfFrame;
    });

    // 9. destruction
    DestroyDue();
    CompactRoutines();
    ++time_.frameCount;
    inFrame_ = false;
}

void Scene::SetApplicationPaused(bool paused) {
    std::vector<Behaviour*> snapshot = lists_[Behaviour::kEveryBehaviour];
    for (Behaviour* b : snapshot) {
        if (b && b->awoken_) {
            Call(*b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
        }
    }
}

void Scene::ScreenChanged() {
    std::vector<Behaviour*> snapshot = lists_[Behaviour::kEveryBehaviour];
    for (Behaviour* b : snapshot) {
        if (b && b->awoken_) Call(*b, "OnScreenChanged", [b] { b->OnScreenChanged(); });
    }
}

// ---------------------------------------------------------------- looking around

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->name() == name) return r.get();
        if (GameObject* found = r->FindChild(name)) return found;
    }
    return nullptr;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        visit(o);
        for (const auto& c : o.children()) walk(*c);
    };
    for (const auto& r : roots_) walk(*r);
}

std::size_t Scene::liveObjectCount() const {
    std::size_t n = 0;
    ForEachObject([&](GameObject&) { ++n; });
    return n;
}

}  // namespace teavora::engine
