#pragma once
// The tutorial's pointing finger: a finger button over a target (a point of the world or of
// the interface) that must be tapped ClickTimes times. Each tap runs OnClick; the last one
// closes the overlay. Looks: None (finger only), Mask (dimming with a focus ring around the
// target), UIItem (dimming without the ring; the target draws itself above it).

#include <functional>

#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"
#include "engine/ui/UIEvent.h"
#include "progression/GuideIDs.h"
#include "ui/UIBase.h"

namespace engine {
class SkeletonAnimation;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class UIFingerData : public engine::ui::PanelData {
 public:
  std::function<void()> OnClick;
  glm::vec3 Pos{0.0f};
  glm::vec3 Offset{0.0f};
  int ClickTimes = 1;
  bool IsWorldPoint = false;
  UIFingerType MaskType = UIFingerType::Mask;
};

class UIFinger : public UIBase {
 public:
  static constexpr const char* Name = "UIFinger";

  engine::ui::Image* Fouce = nullptr;
  engine::ui::Image* Mask = nullptr;
  engine::ui::Button* btnFinger = nullptr;
  engine::SkeletonAnimation* FingerSpin = nullptr;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;
  void LateUpdate() override;

  int clickTimes() const { return data_ ? data_->ClickTimes : 0; }

 private:
  void Place();
  void OnFingerClick();
  std::shared_ptr<UIFingerData> data_;
  engine::ui::UIEvent<>::Id listener_ = 0;
  engine::TweenHandle fade_;
};
