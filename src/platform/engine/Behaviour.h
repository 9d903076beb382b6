#pragma once
#include <cstdint>
#include <functional>
#include <new>
#include <string>

#include "platform/engine/GameTime.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace teavora::engine {

class GameObject;
class Scene;
class Transform;

// A component attached to a scene object. Everything on an object is a Behaviour: the game's
// behaviours, UI widgets, colliders, audio sources. The scene calls the hooks below; their order:
//
//   Scene load     every object is built and every field set; then Awake for every behaviour, in
//                  creation order, active or not; only then OnEnable for those whose object is
//                  active in the hierarchy. So every single instance registered in Awake exists
//                  before any other hook runs.
//   Instantiate    the copy gets Awake, then OnEnable (if active), at once; Start later.
//   Start          once, just before the behaviour's first Update, only while active and enabled.
//   FixedUpdate    every fixed step of 0.02 s of scaled time, before the physics step (once
//                  Start has run).
//   Update         every frame, in creation order, while active and enabled.
//   SetActive(false) on an object or an ancestor: OnDisable for its enabled behaviours and those
//                  of its descendants; their routines stop; colliders end their contacts.
//   OnDestroy      at the end of the frame in which Destroy was called, or fell due for a
//                  delayed Destroy (after OnDisable, which only enabled ones get), children too.
//   OnApplicationPause(bool) reaches every behaviour, active or not.
//   OnScreenChanged  the screen the scene is shown on changed its size, pixel ratio or safe
//                  area (a phone turned, a page resized): reaches every awoken behaviour, active
//                  or not, in creation order, between frames. What fits itself to the screen
//                  fits again here; the rest of the state stays as it is.
//
// The base FixedUpdate and Update are empty and tell the scene so the first time they run: the
// scene then stops calling that hook on this behaviour. An override must therefore never call
// the base version of those two.
class Behaviour {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();
    // Runs the destructor; the bytes go back to the heap, or stay with the scene's SceneMemory
    // for a behaviour made while the scene was built (GameObject::AddComponent).
    static void operator delete(Behaviour* behaviour, std::destroying_delete_t);

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    const GameTime& time() const;
    Logger& log() const;
    template <class T>
    T& Service() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs `routine` at once up to its first wait and keeps it running from the frame loop until
    // it ends, is stopped, or this object is hidden or destroyed. On an inactive object it logs an
    // error and does nothing (the handle is empty).
    Coroutine StartCoroutine(Routine routine);
    // Ends the routine (if it still runs) and empties the handle. Safe from inside the routine.
    void StopCoroutine(Coroutine& handle);
    void StopAllCoroutines();

    // Calls `call` once `seconds` of scaled time have passed, unless this behaviour is destroyed
    // or CancelInvoke is called first. Hiding the object does not cancel it.
    void Invoke(std::function<void()> call, double seconds);
    void CancelInvoke();
    // Calls `call` once `seconds` of real time have passed, whatever the time scale, unless this
    // behaviour is destroyed first. Hiding the object does not cancel it.
    void InvokeRealtime(std::function<void()> call, double seconds);
    // This behaviour's life (its object's), for callbacks it hands to services and SDKs.
    Lifetime::Handle handle() const;

  protected:
    // Whether the frames call Update (true from the start). A behaviour whose Update has nothing
    // to do for a while (a silent audio source) rests with false, and asks again with true: it
    // keeps its place in the creation order, and asked during a walk of the Updates it is called
    // in that walk if its turn has not yet passed, as an object shown then would be.
    void SetUpdateWanted(bool wanted);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { hasFixedUpdate_ = false; }
    virtual void Update() { hasUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnScreenChanged() {}

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableDelivered_ = false;  // OnEnable ran and no OnDisable since
    bool hasFixedUpdate_ = true;      // cleared by the empty base hook
    bool hasUpdate_ = true;
    bool updateWanted_ = true;      // SetUpdateWanted
    std::uint32_t sceneBytes_ = 0;  // its size when it lives in the scene's SceneMemory, else 0
    // The scene's lists of behaviours, each in creation order; a behaviour leaves a list once it
    // can no longer need it (destroyed, started, found to have no such hook).
    enum HookList : std::size_t { kEveryBehaviour, kAwaitingStart, kFixedUpdaters, kUpdaters };
    static constexpr std::size_t kHookListCount = 4;
    std::size_t listIndex_[kHookListCount] = {};  // position in each list while in it
};

}  // namespace teavora::engine
