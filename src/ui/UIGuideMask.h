#pragma once
// The tutorial's screen blocker: one full-screen image (Mask) on the top layer from the
// tutorial's start to its end, so that only what the tutorial's overlays offer can be tapped.

#include "ui/UIBase.h"

namespace engine::ui {
class Image;
}

class UIGuideMaskData : public engine::ui::PanelData {};

class UIGuideMask : public UIBase {
 public:
  static constexpr const char* Name = "UIGuideMask";
  engine::ui::Image* Mask = nullptr;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void ClearUIComponents() override;
};
