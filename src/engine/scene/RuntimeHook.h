#pragma once
// A call from one part of the game into another that the running game connects while it is
// built, and that is gone when that game's runtime is torn down: nothing of one game reaches
// into the next (tests and the scenario runner's restart build many games in one process).
//
//   struct ProgressionHooks { static inline engine::RuntimeHook<void(int)> goToBuilding; };
//   ProgressionHooks::goToBuilding = [](int id) { ... };     // connects it in the current runtime
//   if (ProgressionHooks::goToBuilding) ProgressionHooks::goToBuilding(3);
//   ProgressionHooks::goToBuilding = nullptr;                 // disconnects it
//
// Without a current runtime the hook reads as unconnected and connecting it does nothing.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/scene/Runtime.h"

namespace engine {

// The connections of one runtime, by hook.
class RuntimeHookTable final : public FrameSystem {
 public:
  std::unordered_map<const void*, std::shared_ptr<void>> slots;
};

template <typename Signature>
class RuntimeHook;

template <typename R, typename... Args>
class RuntimeHook<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  RuntimeHook& operator=(Function f) {
    Connect(std::move(f));
    return *this;
  }
  RuntimeHook& operator=(std::nullptr_t) {
    Connect(nullptr);
    return *this;
  }

  void Connect(Function f) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return;
    auto& slots = rt->System<RuntimeHookTable>().slots;
    if (f) slots[this] = std::make_shared<Function>(std::move(f));
    else slots.erase(this);
  }

  explicit operator bool() const { return Find() != nullptr; }

  R operator()(Args... args) const {
    const Function* f = Find();
    if constexpr (std::is_void_v<R>) {
      if (f) (*f)(std::forward<Args>(args)...);
    } else {
      return f ? (*f)(std::forward<Args>(args)...) : R{};
    }
  }

 private:
  const Function* Find() const {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    auto& slots = rt->System<RuntimeHookTable>().slots;
    auto it = slots.find(this);
    return it == slots.end() ? nullptr : static_cast<const Function*>(it->second.get());
  }
};

}  // namespace engine
