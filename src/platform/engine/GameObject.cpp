/*
 * Keeps the object tree and carries changes of activity down it. A change to an object's own flags
 * or parent first refreshes the cached hierarchy flags of the subtree, and only then are OnDisable
 * or OnEnable delivered, so hooks see the new state. Delivery walks use snapshot stacks shared
 * through the scene, which nested walks grow and cut back. Ownership sits in the parent's list or
 * the scene's roots, and moving an object passes its owning pointer from one list to another.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Scene.h"

namespace teavora::engine {

namespace {
// Most objects carry a few behaviours and children: room for that many at the first, so building
// the screens grows each list once.
constexpr std::size_t kFirstRoom = 4;
}  // namespace

GameObject::GameObject(Scene& scene, std::string name, SceneMemory* memory)
    : scene_(&scene),
      name_(std::move(name)),
      transform_(*this),
      inSceneMemory_(memory != nullptr),
      children_(SceneMemory::Allocator<std::unique_ptr<GameObject>>(memory)),
      behaviours_(SceneMemory::Allocator<std::unique_ptr<Behaviour>>(memory)) {}

GameObject::~GameObject() = default;

void GameObject::operator delete(GameObject* object, std::destroying_delete_t) {
    // Read before the destructor ends the field; it decides below where the bytes go.
    const bool inSceneMemory = object->inSceneMemory_;
    object->~GameObject();
    if (inSceneMemory) {
        SceneMemory::Retire(object, sizeof(GameObject));
    } else {
        ::operator delete(object);
    }
}

void* GameObject::BuildingMemory(std::size_t size, std::size_t align) {
    return scene_->BuildingMemory(size, align);
}

void GameObject::SetTag(std::string tag) {
    // An equal tag returns early, so it does not count as a change of activity.
    if (tag == tag_) return;
    tag_ = std::move(tag);
    scene_->ActivityChanged();
}

void GameObject::RefreshHierarchy() {
    scene_->ActivityChanged();
    const bool wasActive = activeInHierarchy_;
    const bool wasDestroyed = destroyedInHierarchy_;
    // Both flags read the parent's cached values, so a parent must be refreshed before its
    // children. Hiding a parent turns a child's cached flag off but leaves its activeSelf_ true,
    // so showing the parent brings the child back.
    activeInHierarchy_ = activeSelf_ && !inert_ && (!parent_ || parent_->activeInHierarchy_);
    destroyedInHierarchy_ = destroyRequested_ || (parent_ && parent_->destroyedInHierarchy_);
    // The children's flags follow only their own and these: when these stay, so do theirs (a
    // hidden panel's subtree is not walked again when its screen is shown or hidden).
    if (activeInHierarchy_ == wasActive && destroyedInHierarchy_ == wasDestroyed) return;
    // One not woken yet runs in no walk whatever its object does (Awake refreshes it).
    for (auto& b : behaviours_) {
        if (b->awoken_) scene_->RefreshRuns(*b);
    }
    for (auto& c : children_) c->RefreshHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    RefreshHierarchy();
    // Under an inactive parent nothing became visible or hidden, so there is no hook to deliver;
    // the new flag counts once the parent is shown.
    if (!parentActive || inert_) return;
    // While the scene is being built no behaviour has had OnEnable (their hooks wait for the
    // load) and, with no routine anywhere, hiding has nothing to stop: the walk is skipped.
    if (!active && !scene_->loaded_ && scene_->routines_.empty()) return;
    if (active) {
        DeliverEnable();
    } else {
        DeliverDisable();
    }
}

void GameObject::DeliverEnable() {
    if (!activeInHierarchy()) return;
    // Walk a snapshot: an OnEnable may add behaviours or children.
    std::vector<Behaviour*>& mine = scene_->behaviourSnapshots_;
    const std::size_t firstMine = mine.size();
    // The snapshot goes on top of a stack that outer walks may still be using. Nested walks can
    // make the vector reallocate, so the loop goes by index and keeps no iterator or element
    // reference.
    for (auto& b : behaviours_) mine.push_back(b.get());
    const std::size_t endMine = mine.size();
    for (std::size_t i = firstMine; i < endMine; ++i) {
        Behaviour* b = mine[i];
        // Tested again for each behaviour, because an earlier OnEnable in this walk may have
        // hidden the object, disabled a later behaviour or already caused its delivery.
        if (b->awoken_ && b->enabled_ && !b->onEnableDelivered_ && activeInHierarchy()) {
            b->onEnableDelivered_ = true;
            scene_->Call(*b, "OnEnable", [b] { b->OnEnable(); });
        }
    }
    // Cuts the stack back to where this walk began, leaving an outer walk's entries in place.
    mine.resize(firstMine);
    std::vector<GameObject*>& kids = scene_->childSnapshots_;
    const std::size_t firstKid = kids.size();
    for (auto& c : children_) kids.push_back(c.get());
    const std::size_t endKid = kids.size();
    for (std::size_t i = firstKid; i < endKid; ++i) {
        GameObject* c = kids[i];
        if (c->activeSelf_) c->DeliverEnable();
    }
    kids.resize(firstKid);
}

void GameObject::DeliverDisable() {
    std::vector<Behaviour*>& mine = scene_->behaviourSnapshots_;
    const std::size_t firstMine = mine.size();
    for (auto& b : behaviours_) mine.push_back(b.get());
    const std::size_t endMine = mine.size();
    for (std::size_t i = firstMine; i < endMine; ++i) {
        Behaviour* b = mine[i];
        // Routines stop for every behaviour here, even one that is disabled or never had OnEnable,
        // and before its OnDisable runs.
        scene_->StopAllOf(*b);
        if (b->onEnableDelivered_) {
            b->onEnableDelivered_ = false;
            scene_->Call(*b, "OnDisable", [b] { b->OnDisable(); });
        }
    }
    mine.resize(firstMine);
    std::vector<GameObject*>& kids = scene_->childSnapshots_;
    const std::size_t firstKid = kids.size();
    for (auto& c : children_) kids.push_back(c.get());
    const std::size_t endKid = kids.size();
    for (std::size_t i = firstKid; i < endKid; ++i) kids[i]->DeliverDisable();
    kids.resize(firstKid);
}

GameObject& GameObject::AddChild(std::string name) {
    if (children_.capacity() == 0) children_.reserve(kFirstRoom);
    children_.push_back(scene_->NewObject(std::move(name)));
    GameObject& c = *children_.back();
    c.parent_ = this;
    c.transform_.parent_ = &transform_;
    // Set before the refresh, which reads it: a child of an inert object becomes inert too, and so
    // inactive. A new object starts with its cached flag true, so under a hidden parent the
    // refresh turns it off.
    c.inert_ = inert_;
    c.RefreshHierarchy();
    return c;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    // The pointer is moved out before the erase, which would otherwise destroy the child.
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    owned->transform_.parent_ = nullptr;
    owned->RefreshHierarchy();
    return owned;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_) return;
    // Climbs from the new parent to its root. Meeting this object on the way means the move would
    // put it below itself, cut off from the roots.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            scene_->log().Error("SetParent refused: '" + name_ + "' cannot be its own ancestor");
            return;
        }
    }
    // Taken before detaching: DetachChild refreshes the object as if it were a root, which can
    // turn the cached flag on for a moment.
    const bool wasActive = activeInHierarchy();
    transform_.ParentChanging();
    std::unique_ptr<GameObject> owned = scene_->Detach(*this);
    if (!owned) return;
    if (newParent) {
        owned->parent_ = newParent;
        owned->transform_.parent_ = &newParent->transform_;
        newParent->children_.push_back(std::move(owned));
    } else {
        scene_->roots_.push_back(std::move(owned));
    }
    RefreshHierarchy();
    const bool nowActive = activeInHierarchy();
    // Hooks follow only a real difference between before and after. Moved from one active parent
    // to another, the object gets neither hook and its routines run on.
    if (wasActive && !nowActive) DeliverDisable();
    if (!wasActive && nowActive) DeliverEnable();
}

int GameObject::siblingIndex() const {
    const auto indexIn = [this](const auto& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == this) return static_cast<int>(i);
        }
        return -1;
    };
    return parent_ ? indexIn(parent_->children_) : indexIn(scene_->roots_);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        // A child's whole subtree is searched before its next sibling. If the children are A and
        // X, and A also holds an X, the one inside A is found.
        if (GameObject* found = c->FindChild(name)) return found;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    // Set before Register, since hooks that run from there reach the object and the scene through
    // this pointer.
    behaviour->gameObject_ = this;
    Behaviour& b = *behaviour;
    if (behaviours_.capacity() == 0) behaviours_.reserve(kFirstRoom);
    behaviours_.push_back(std::move(behaviour));
    if (!inert_) scene_->Register(b);
}

}  // namespace teavora::engine
