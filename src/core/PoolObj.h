#pragma once
// Base of every pooled component: remembers the pool it came from. Subclasses override the
// hooks to reset their own state (calling the base).

#include <string>
#include <string_view>

#include "core/Component_Ex.h"

class PoolObj : public Component_Ex {
 public:
  std::string PoolName;

  // Made in advance: the instance waits inactive.
  virtual void OnPreload();
  // Handed out of pool poolName.
  virtual void OnCreate(std::string_view poolName);
  // Taken back.
  virtual void OnRecycle();
  // Back into the pool named by PoolName (the game passes false).
  virtual void RecycleSelf(bool includeChild);
  // Every active PoolObj below this one, other than itself, back into its own pool.
  void RecycleChilds();

  // Pooled things (workers, products, effects) do nothing with events; one that does
  // overrides this together with DoEvent.
  bool HandlesEvent(EventID) const override { return false; }
};
