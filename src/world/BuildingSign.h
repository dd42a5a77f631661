#pragma once
// The sign over a building on the map: its localized name and level ("Chocolate Factory Lv.2";
// only the name while it is locked), drawn by the BillboardRenderer on the same object and
// redrawn when the level or the language changes.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class BuildingBase;

class BuildingSign : public engine::Component {
 public:
  float scale = 0.02f;  // world units per sign unit

  void LateUpdate() override;

  // The sign's text for a building name (already localized) and level.
  static std::string Text(const std::string& name, int level);

 private:
  engine::WeakRef<BuildingBase> building_;  // found once: it is asked every frame
  int shownLevel_ = -1;
  int framesSinceName_ = 0;
  std::string shownName_;
};
