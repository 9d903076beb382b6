/*
 * Gives a behaviour its link to the object and scene it belongs to: nearly all the work is
 * forwarded through gameObject_ to the scene, which runs the hooks, routines and delayed calls.
 * Switching a behaviour on or off updates its own flag first, then tells the scene, and last
 * delivers the matching hook. Deleting one either frees heap bytes or hands them back to the
 * scene's memory.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneMemory.h"

namespace teavora::engine {

Behaviour::~Behaviour() = default;

// The start address and the size are read before the destructor runs, since the cast needs the
// live object and the field ends with it.
void Behaviour::operator delete(Behaviour* behaviour, std::destroying_delete_t) {
    void* start = dynamic_cast<void*>(behaviour);  // the whole object, wherever this base sits
    const std::size_t sceneBytes = behaviour->sceneBytes_;
    behaviour->~Behaviour();
    if (sceneBytes > 0) {
        SceneMemory::Retire(start, sceneBytes);
    } else {
        ::operator delete(start);
    }
}

Transform& Behaviour::transform() const {
    return gameObject_->transform();
}
Scene& Behaviour::scene() const {
    return gameObject_->scene();
}
const GameTime& Behaviour::time() const {
    return scene().time();
}
Logger& Behaviour::log() const {
    return scene().log();
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before Attach there is no object and so no scene to tell; the flag alone is kept.
    if (gameObject_) {
        gameObject_->scene().ActivityChanged();
        gameObject_->scene().RefreshRuns(*this);
    }
    if (!awoken_ || gameObject_->inert_) return;
    if (value && gameObject_->activeInHierarchy() && !onEnableDelivered_) {
        // The mark is set before the hook runs, so an OnEnable that calls SetEnabled(false) gets
        // its OnDisable at once, and a nested SetEnabled(true) cannot deliver OnEnable twice.
        onEnableDelivered_ = true;
        scene().Call(*this, "OnEnable", [this] { OnEnable(); });
    } else if (!value && onEnableDelivered_) {
        onEnableDelivered_ = false;
        scene().Call(*this, "OnDisable", [this] { OnDisable(); });
    }
}

void Behaviour::SetUpdateWanted(bool wanted) {
    if (updateWanted_ == wanted) return;
    updateWanted_ = wanted;
    if (gameObject_) gameObject_->scene().UpdateWantedChanged(*this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return scene().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine& handle) {
    if (handle) scene().Stop(handle);
    handle = {};
}

void Behaviour::StopAllCoroutines() {
    scene().StopAllOf(*this);
}

void Behaviour::Invoke(std::function<void()> call, double seconds) {
    scene().AddDelayedCall(*this, seconds, std::move(call));
}

void Behaviour::CancelInvoke() {
    scene().CancelInvokesOf(*this);
}

void Behaviour::InvokeRealtime(std::function<void()> call, double seconds) {
    scene().RunAfterRealtime(seconds, handle(), std::move(call));
}

Lifetime::Handle Behaviour::handle() const {
    return gameObject().handle();
}

}  // namespace teavora::engine
