#pragma once
// Base of everything the scene owns (game objects and components): an instance id and a
// liveness token, so that WeakRef<T> can tell when its object is gone.

#include <memory>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  // The token lives exactly as long as the object; weak pointers to it expire with it.
  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  int instanceId_;
  std::shared_ptr<const void> life_;
};

// A pointer that knows when its target has been destroyed. Get() answers null afterwards.
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->LifeToken();
  }

  T* Get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  void Reset() { *this = WeakRef(); }

  friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.Get() == b.Get(); }
  friend bool operator==(const WeakRef& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace engine
