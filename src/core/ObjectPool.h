#pragma once
// A plain-object pool: a stack of idle objects; Get pops one or makes a new one with its
// default constructor. The pool owns every object it made (addresses stay stable).

#include <deque>
#include <functional>
#include <vector>

#include "engine/log/Log.h"

template <typename T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  ObjectPool() = default;
  ObjectPool(Action actionOnGet, Action actionOnRelease)
      : onGet_(std::move(actionOnGet)), onRelease_(std::move(actionOnRelease)) {}

  int countAll() const { return countAll_; }
  int countInactive() const { return static_cast<int>(stack_.size()); }
  int countActive() const { return countAll_ - countInactive(); }

  T* Get() {
    T* element;
    if (stack_.empty()) {
      element = &made_.emplace_back();
      ++countAll_;
    } else {
      element = stack_.back();
      stack_.pop_back();
    }
    if (onGet_) onGet_(*element);
    return element;
  }

  void Release(T* element) {
    if (!element) return;
    // Pushing it again would hand the same object out twice.
    if (!stack_.empty() && stack_.back() == element) {
      engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
      return;
    }
    if (onRelease_) onRelease_(*element);
    stack_.push_back(element);
  }

 private:
  std::deque<T> made_;
  std::vector<T*> stack_;
  int countAll_ = 0;
  Action onGet_, onRelease_;
};
