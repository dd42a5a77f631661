#pragma once
// The singleton patterns of the services.
//
// SingletonComponent<T, Base> is a scene component of which one exists per running game:
//
//   class PoolManager : public SingletonComponent<PoolManager, Component_Ex> {
//    protected:
//     void OnSingletonInit() override;   // the service's set-up, runs once
//   };
//   PoolManager* pool = PoolManager::Instance();
//
// Instance() answers the known instance; else it looks for a T already placed in the scene
// (inactive ones included); else it creates a scene object named after T with a T on it.
// OnSingletonInit runs once, right after the instance was found or created. A second T
// that awakes while one is known destroys itself (object and all) with the warning
// "has instance destory " + T's name. A subclass that overrides Awake calls
// SingletonComponent::Awake() first.
//
// The instance is held weakly, so a torn-down game leaves nothing behind: the next game's
// first Instance() finds or creates a fresh one. While a game is being torn down
// Instance() answers the instance if it still lives and never creates one.

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

// The class name as written in code (no namespaces, no template arguments' noise).
std::string SingletonTypeName(const std::type_info& type);

class SingletonCreation {
 public:
  // Set by the game while it tears down.
  static bool Blocked() { return blocked_; }
  static void SetBlocked(bool blocked) { blocked_ = blocked; }

 private:
  static inline bool blocked_ = false;
};

template <typename T, typename Base = engine::Component>
class SingletonComponent : public Base {
 public:
  static T* Instance() {
    if (T* known = instance_.Get()) {
      EnsureInit(known);
      return known;
    }
    if (SingletonCreation::Blocked()) return nullptr;
    auto* runtime = engine::Runtime::CurrentOrNull();
    if (!runtime) {
      engine::Log::Error(SingletonTypeName(typeid(T)) + ": no running game");
      return nullptr;
    }
    T* found = runtime->scene().template FindObjectOfType<T>(true);
    if (!found || found->IsDestroying()) {
      auto* object = engine::GameObject::Create(SingletonTypeName(typeid(T)));
      found = object->template AddComponent<T>();
    }
    instance_ = engine::WeakRef<T>(found);
    EnsureInit(found);
    return found;
  }

  // The instance if one is known and alive; never creates.
  static T* InstanceOrNull() { return instance_.Get(); }
  static bool HasInstance() { return instance_.IsAlive(); }

  void Awake() override {
    T* self = static_cast<T*>(this);
    T* known = instance_.Get();
    if (known && known != self) {
      engine::Log::Warning("has instance destory " + SingletonTypeName(typeid(T)));
      duplicate_ = true;
      engine::GameObject::Destroy(&this->gameObject());
      return;
    }
    instance_ = engine::WeakRef<T>(self);
    Base::Awake();
  }

 protected:
  SingletonComponent() = default;
  // The service's set-up; runs once per instance.
  virtual void OnSingletonInit() {}
  // True on a duplicate that is destroying itself; subclasses skip their own Awake work.
  bool IsDuplicate() const { return duplicate_; }

 private:
  static void EnsureInit(T* t) {
    auto* self = static_cast<SingletonComponent*>(t);
    if (self->inited_) return;
    self->inited_ = true;
    self->OnSingletonInit();
  }

  static inline engine::WeakRef<T> instance_;
  bool inited_ = false;
  bool duplicate_ = false;
};
