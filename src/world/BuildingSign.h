#pragma once
// The sign over a building on the map: its localized name and level ("Chocolate Factory Lv.2";
// only the name while it is locked), drawn by the BillboardRenderer on the same object and
// redrawn, when a frame is drawn, after the level or the language changed.

#include <string>

#include "core/LocalizationManager.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class BuildingBase;

class BuildingSign : public engine::Component {
 public:
  float scale = 0.02f;  // world units per sign unit

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Writes the label when the level or the language changed (when a frame is drawn).
  void Draw();

  // The sign's text for a building name (already localized) and level.
  static std::string Text(const std::string& name, int level);

 private:
  BuildingBase* Building();

  engine::WeakRef<BuildingBase> building_;  // found once: it is asked in every drawn frame
  bool boardMade_ = false;
  int shownLevel_ = -1;
  SystemLanguage shownLanguage_ = SystemLanguage::Unknown;
};
