#pragma once
// Looks that only a drawn frame needs (belt slats, head tip bars, building signs). Each
// component of type T joins while it is enabled, and a draw pass ahead of the world's calls
// its Draw() to bring what it shows up to date, so a headless run that draws nothing pays
// nothing for them.

#include <algorithm>
#include <vector>

#include "engine/render/SceneShapes.h"
#include "engine/render/View.h"
#include "engine/scene/Runtime.h"

template <typename T>
class DrawnLooks final : public engine::FrameSystem {
 public:
  static DrawnLooks& Get() { return engine::Runtime::Current().System<DrawnLooks>(); }

  void Add(T* c) {
    if (!passAdded_) {
      passAdded_ = true;
      engine::View::Get().AddPass(engine::SceneRenderer::kPassOrder - 1, [this](engine::DrawList&) {
        for (T* each : members_) each->Draw();
      });
    }
    members_.push_back(c);
  }
  void Remove(T* c) { std::erase(members_, c); }

 private:
  std::vector<T*> members_;
  bool passAdded_ = false;
};
