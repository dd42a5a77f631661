#pragma once
// Components give game objects their behaviour. The engine calls these hooks; override the
// ones you need (they are called only if a class below Component declares them, so an
// unused hook costs nothing per frame).
//
//   Awake        once, when the component comes into being on an object active in the
//                hierarchy, or when its object first becomes active. Other components of
//                the object may not be awake yet.
//   OnEnable     each time it becomes active and enabled (after Awake the first time).
//   Start        once, before its first FixedUpdate/Update, at the start of the frame after it
//                was first enabled; every Awake of the objects created with it has run.
//   FixedUpdate  each fixed step (0.02 s of scaled time; none or several per frame).
//   Update       once per frame.
//   LateUpdate   after every Update of the frame (and the routines and tweens).
//   OnDisable    each time it stops being active and enabled; also before OnDestroy.
//   OnDestroy    when destroyed (end of the frame of the Destroy call); only if it was awake.
//
// Declare overrides of the hooks public (the engine checks at compile time which per-frame
// hooks a class declares, and needs to see them):
//   right: public: void Update() override;
//   wrong: private: void Update() override;   // does not compile in AddComponent<T>
//
// Any hook may create, activate, deactivate or destroy objects, its own included. A
// component that is disabled, deactivated or destroyed gets no further hooks that frame.
// Deactivating the object (not disabling the component) stops its routines; so does
// destruction. See Runtime.h for the order of a whole frame.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Component;

// A class's own per-frame hooks as plain functions, made once per class: the frame's walks
// call through them, reading only their lists and not each component's virtual table.
using FrameHook = void (*)(Component&);
struct FrameHooks {
  FrameHook call[3];  // fixed update, update, late update; null where the class declares none
};
// A per-frame hook, by its place in FrameHooks::call.
enum class FrameHookId { FixedUpdate = 0, Update = 1, LateUpdate = 2 };

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool IsAwake() const { return awake_; }
  bool IsDestroying() const { return destroying_; }

  // A hook that has nothing to do for a while can sleep: the frame's walk then passes its entry
  // without touching the component, and it keeps its place in the list, so the calls that do
  // happen keep their order. It sleeps until woken, through disabling and enabling too. Sleep
  // only while the hook would do nothing, and wake it with the change that gives it work:
  //   void Update() override { if (queue_.empty()) SleepHook(engine::FrameHookId::Update); ... }
  //   void Push(Item i) { queue_.push_back(i); WakeHook(engine::FrameHookId::Update); }
  // Woken during a walk, it is called in that walk if its entry is still ahead.
  void SleepHook(FrameHookId hook);
  void WakeHook(FrameHookId hook);
  bool IsHookAsleep(FrameHookId hook) const { return asleep_ & (1u << static_cast<int>(hook)); }

  // Timed routines owned by this component. Starting one on an inactive object logs a
  // warning and answers an empty handle.
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(std::string_view name);  // every routine of that name on this component
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  template <typename T> T* GetComponent() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application goes to the background (true) or comes back (false); sent to every
  // active and enabled component (Scene::BroadcastApplicationPause).
  virtual void OnApplicationPause(bool /*paused*/) {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Scene;

  // Sets the hook's bit and gives its list entry the call that follows from it.
  void SetHookAsleep(FrameHookId hook, bool asleep);
  // What the walk of list `which` calls: the class's hook once started and while awake, else null.
  FrameHook CallFor(int which) const {
    return started_ && !(asleep_ & (1u << which)) ? hooks_->call[which] : nullptr;
  }

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, asked for all the time
  const FrameHooks* hooks_ = nullptr;  // the concrete class's per-frame hooks
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;        // OnEnable called and OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  unsigned char asleep_ = 0;    // a bit per hook (FrameHookId), set while it sleeps
  int slot_[3] = {-1, -1, -1};  // positions in the scene's per-frame lists
  int routineCount_ = 0;        // routines owned, so destruction only scans when needed
  friend class RoutineScheduler;
};

// Which per-frame hooks T declares (anywhere below Component).
template <typename T>
constexpr unsigned DeclaredHooks() {
  unsigned bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= 1;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= 2;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= 4;
  return bits;
}

// T's hooks, called by name on T: the object is exactly a T (AddComponent<T> made it).
template <typename T>
inline constexpr FrameHooks kFrameHooksOf = {{
    DeclaredHooks<T>() & 1 ? static_cast<FrameHook>([](Component& c) { static_cast<T&>(c).T::FixedUpdate(); })
                           : nullptr,
    DeclaredHooks<T>() & 2 ? static_cast<FrameHook>([](Component& c) { static_cast<T&>(c).T::Update(); }) : nullptr,
    DeclaredHooks<T>() & 4 ? static_cast<FrameHook>([](Component& c) { static_cast<T&>(c).T::LateUpdate(); })
                           : nullptr,
}};

}  // namespace engine
