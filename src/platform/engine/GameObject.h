#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace teavora::engine {

class Scene;

// A scene object: a name, a tag, an active flag, a transform, its behaviours and its children.
// The scene owns the root objects, each object owns its children and behaviours; destroying an
// object (Scene::Destroy) takes effect at the end of the frame.
class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // A label the physics' trigger receivers read. Setting it counts as a change of activity
    // (Scene::activityEpoch).
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    // Layer for ordering when drawn; higher draws later.
    int sortingOrder = 0;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // This object and every ancestor active (kept up to date as the tree changes: no walk).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object. Hiding delivers OnDisable to the enabled behaviours of the
    // object and its descendants (after the object is marked inactive), stopping their routines;
    // showing delivers OnEnable to those that become active in the hierarchy.
    void SetActive(bool active);
    // True once Destroy was called for this object or an ancestor.
    bool destroyed() const { return destroyedInHierarchy_; }

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Creates an empty child as the last child (active, at the parent's origin).
    GameObject& AddChild(std::string name);
    // Moves this object under `newParent` (nullptr: to the scene's roots), keeping its local
    // transform. Refused (logged) when it would make a cycle.
    void SetParent(GameObject* newParent);
    int siblingIndex() const;
    // The first descendant (depth first, this object excluded) with that name.
    GameObject* FindChild(std::string_view name) const;

    // Adds a behaviour. While the scene is loading or a template is being copied, its hooks wait
    // for that to finish; on a live object it gets Awake and OnEnable at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // The first behaviour that is a T. For a final T its exact type is compared, far cheaper
    // than a cast through the class tree, and walks over the whole scene look for such types.
    template <class T>
    T* GetComponent() const {
        for (const auto& owned : behaviours_) {
            Behaviour* b = owned.get();
            if constexpr (std::is_final_v<T>) {
                if (typeid(*b) == typeid(T)) return static_cast<T*>(b);
            } else if (auto* t = dynamic_cast<T*>(b)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& c : children_) {
            if (auto* t = c->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    // Checked references that empty when this object is destroyed.
    Ref<GameObject> ref() { return Ref<GameObject>(this, lifetime_.handle()); }
    template <class T>
    Ref<T> RefTo(T* part) {
        return Ref<T>(part, lifetime_.handle());
    }
    // This object's life (and its behaviours'), for work deferred on their behalf.
    Lifetime::Handle handle() const { return lifetime_.handle(); }

  private:
    friend class Scene;
    friend class Behaviour;
    void Attach(std::unique_ptr<Behaviour> behaviour);
    void DeliverEnable();   // OnEnable down the subtree where now active and not yet delivered
    void DeliverDisable();  // OnDisable down the subtree where delivered
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    // Recomputes the cached hierarchy flags of this subtree after its own flags or its parent
    // changed, and with them whether its behaviours run in the scene's walks.
    void RefreshHierarchy();

    Scene* scene_;
    std::string name_;
    std::string tag_;
    Transform transform_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool inert_ = false;  // part of a template's inert copy: never registered, never enabled
    bool activeInHierarchy_ = true;      // cached: see RefreshHierarchy
    bool destroyedInHierarchy_ = false;  // cached: see RefreshHierarchy
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    Lifetime lifetime_;  // last: ends before the behaviours go
};

}  // namespace teavora::engine
