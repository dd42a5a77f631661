#pragma once
// A one-shot pooled effect (the coin burst, the build-finish burst): once its particles have
// played out it goes back to its pool by itself, so that no caller has to keep it.

#include "core/PoolObj.h"

class PooledEffect : public PoolObj {
 public:
  void OnCreate(std::string_view poolName) override;
  void Update() override;

 private:
  bool played_ = false;
};
