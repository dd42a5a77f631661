#pragma once
// Base of everything the scene owns (game objects and components): an instance id and a
// liveness token, so that WeakRef<T> can tell when its object is gone.

#include <cstdint>
#include <memory>

namespace engine {

// One slot per live object in one dense table, whose generation moves on when the object goes:
// a WeakRef asked every frame looks at 4 bytes among many others' instead of a control block of
// its own on the heap. A freed slot is reused, under its new generation.
struct LifeSlots {
  static inline std::uint32_t* generations = nullptr;
  static std::uint32_t Acquire();
  static void Release(std::uint32_t slot);
};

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
  template <typename T>
  friend class WeakRef;

  int instanceId_;
  std::uint32_t lifeSlot_;
  std::shared_ptr<const void> life_;
};

// A pointer that knows when its target has been destroyed. Get() answers null afterwards.
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* target) : ptr_(target) {
    if (target) {
      slot_ = static_cast<const Object*>(target)->lifeSlot_;
      generation_ = LifeSlots::generations[slot_];
    }
  }

  T* Get() const { return ptr_ && LifeSlots::generations[slot_] == generation_ ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  void Reset() { *this = WeakRef(); }

  friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.Get() == b.Get(); }
  friend bool operator==(const WeakRef& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;  // the slot's while the target lives
};

}  // namespace engine
