#pragma once
// A named object in the scene: active flag, layer, a transform and components.
// The scene owns every game object; an object owns its components. Create objects with
// GameObject::Create and end them with Destroy (freed at the end of the frame).

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // A new active object in the current scene, below parent (null: at the root).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // Marks the object (and its children) for destruction at the end of the frame.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  std::string tag;  // free text; nothing in the engine reads it
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  bool IsDestroying() const { return destroying_; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);

  // Per-frame code asks the same objects for the same kinds again and again: each answer
  // (found or not) is remembered until the object's components change.
  template <typename T>
  T* GetComponent() const {
    const std::type_info* kind = &typeid(T);
    for (const ComponentLookup& l : lookups_)
      if (l.kind == kind) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
        found = t;
        break;
      }
    lookups_.push_back({kind, found});
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // Self first, then the children depth-first in sibling order.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Self first, then the ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added, starts being destroyed or is removed.
  unsigned componentsVersion() const { return componentsVersion_; }

 private:
  friend class Scene;
  friend class Transform;
  GameObject(Scene& scene, std::string name);

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().template CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> component, const FrameHooks& hooks);
  void ComponentsChanged() {
    lookups_.clear();
    ++componentsVersion_;
  }
  // Recomputes activeInHierarchy for this subtree and calls the hooks of what changed.
  void RefreshActive();

  Scene* scene_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  int layer_ = 0;
  std::size_t sceneIndex_ = 0;  // position in the scene's object list
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  struct ComponentLookup {
    const std::type_info* kind;
    void* found;  // a T*, null when there is none
  };
  mutable std::vector<ComponentLookup> lookups_;
  unsigned componentsVersion_ = 0;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  AttachComponent(std::move(owned), kFrameHooksOf<T>);
  return raw;
}

template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
