#pragma once
// The one scene: owns every game object, keeps the per-frame dispatch lists and the queue
// of objects to destroy at the end of the frame.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Scene {
 public:
  Scene() = default;
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The root objects in their order.
  const std::vector<Transform*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }

  // The first active object with that name, walking the hierarchy depth-first; a path
  // "a/b" starts at a root named a.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindIncludingInactive(std::string_view name) const;
  // The live object with that instance id (inactive included), or null.
  GameObject* FindByInstanceID(int instanceId) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Transform* root : roots_)
      if (auto* t = root->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Transform* root : roots_) {
      auto found = root->gameObject().GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    }
    return out;
  }

  // Frame phases, called by the Runtime.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();
  // Calls OnApplicationPause on every active and enabled component, depth-first.
  void BroadcastApplicationPause(bool paused);
  // Destroys everything now (teardown).
  void Clear();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  // call: the component's hook, set once it has had its Start (the walk reads only the list,
  // not every component). Null before that, while the hook sleeps, and in a hole left by a
  // component that went.
  struct DispatchEntry {
    Component* component;
    FrameHook call;
  };
  struct DispatchList {
    std::vector<DispatchEntry> items;
    std::size_t holes = 0;
    int walking = 0;
  };

  GameObject* NewObject(std::string name, Transform* parent);
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void AddRoot(Transform* t, int index = -1);
  void RemoveRoot(Transform* t);
  // Brings a component's state in line with its object and flags: Awake on first activity,
  // OnEnable/OnDisable when it becomes live or stops being live.
  void UpdateLive(Component* c);
  void RefreshActive(GameObject& object);
  void CollectActivityChanges(GameObject& object, std::vector<GameObject*>& changed);
  void MarkDestroying(GameObject& object);
  void Enlist(Component* c);   // joins the dispatch lists of its hooks
  void Delist(Component* c);
  void QueueStart(Component* c);
  void MarkStarted(Component* c);  // its entries get their calls
  void RefreshCall(Component* c, int which);  // its entry in list `which` calls what CallFor says
  template <int Which>
  void Walk();
  static void Compact(DispatchList& list, int which);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  DispatchList lists_[3];  // fixed update, update, late update
  std::vector<WeakRef<Component>> startQueue_;
  std::vector<WeakRef<GameObject>> destroyQueue_;
  std::vector<WeakRef<Component>> componentDestroyQueue_;
  // Lists RefreshActive reuses (a hook may refresh again while one is in use).
  std::vector<std::vector<GameObject*>> spareChangeLists_;
  bool clearing_ = false;
};

}  // namespace engine
