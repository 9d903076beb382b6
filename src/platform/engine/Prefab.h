#pragma once
#include <functional>
#include <memory>
#include <string>

namespace teavora::engine {

class GameObject;

// A scene-object template: a name and the steps that build one copy (components, fields,
// children). Scene::Instantiate builds a fresh copy from it; Template() builds one inert copy,
// outside any scene's hierarchy and never enabled, for reading what the template carries (such
// as a topping's preview sprite). Behaviours of a template reach their own parts in Awake.
class Prefab {
  public:
    using Build = std::function<void(GameObject& root)>;
    Prefab() = default;
    Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }
    void BuildInto(GameObject& root) const {
        if (build_) build_(root);
    }
    // The inert copy, built on first use by the scene that owns it; null before that and once
    // that scene is gone (the scene owns it, so a prefab may safely outlive its scene).
    GameObject* templateObject() const { return template_.lock().get(); }

  private:
    friend class Scene;
    std::string name_;
    Build build_;
    mutable std::weak_ptr<GameObject> template_;
};

}  // namespace teavora::engine
