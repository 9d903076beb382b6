#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneMemory.h"
#include "platform/engine/Transform.h"

namespace teavora::engine {

class Scene;

// A scene object: a name, a tag, an active flag, a transform, its behaviours and its children.
// The scene owns the root objects, each object owns its children and behaviours; destroying an
// object (Scene::Destroy) takes effect at the end of the frame. Objects and behaviours made
// before the scene loads live in its SceneMemory; deleting one runs its destructor as always and
// leaves its bytes to the scene.
class GameObject {
  public:
    using Children = std::vector<std::unique_ptr<GameObject>,
                                 SceneMemory::Allocator<std::unique_ptr<GameObject>>>;
    using Behaviours =
        std::vector<std::unique_ptr<Behaviour>, SceneMemory::Allocator<std::unique_ptr<Behaviour>>>;

    GameObject(Scene& scene, std::string name) : GameObject(scene, std::move(name), nullptr) {}
    ~GameObject();
    static void operator delete(GameObject* object, std::destroying_delete_t);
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
    const Children& children() const { return children_; }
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
        static_assert(alignof(T) <= alignof(std::max_align_t) && sizeof(T) <= UINT32_MAX);
        std::unique_ptr<T> owned;
        if (void* place = BuildingMemory(sizeof(T), alignof(T))) {
            owned.reset(::new (place) T(std::forward<Args>(args)...));
            static_cast<Behaviour&>(*owned).sceneBytes_ = static_cast<std::uint32_t>(sizeof(T));
        } else {
            owned = std::make_unique<T>(std::forward<Args>(args)...);
        }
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
    const Behaviours& behaviours() const { return behaviours_; }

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
    // `memory`: the scene's, for an object made while it is built (its lists grow there too).
    GameObject(Scene& scene, std::string name, SceneMemory* memory);
    void Attach(std::unique_ptr<Behaviour> behaviour);
    // Room in the scene's SceneMemory while it is being built, else null (then: the heap).
    void* BuildingMemory(std::size_t size, std::size_t align);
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
    bool inSceneMemory_ = false;
    bool activeInHierarchy_ = true;      // cached: see RefreshHierarchy
    bool destroyedInHierarchy_ = false;  // cached: see RefreshHierarchy
    GameObject* parent_ = nullptr;
    Children children_;
    Behaviours behaviours_;
    Lifetime lifetime_;  // last: ends before the behaviours go
};

}  // namespace teavora::engine
