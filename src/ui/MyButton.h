#pragma once
// The game's button: a click sound (ClipName), a press animation (shrink or grow while held)
// and, as a long-press button, OnLongPrass fired at once on the press, after 0.3 s, after a
// further 0.2 s and then every 0.05 s while held (unscaled time). In templates:
//   { "type": "MyButton", "ClipName": "YX_button", "AnimType": "缩小", "IsLongPrassButton": false }

#include <string>

#include <glm/vec3.hpp>

#include "core/NamedEnum.h"
#include "engine/ui/Selectable.h"

#define SW_ANIM_TYPES(X) X(None, 0) X(缩小, 1) X(放大, 2)
DECLARE_NAMED_ENUM(AnimType, SW_ANIM_TYPES)

class MyButton : public engine::ui::Button {
 public:
  std::string ClipName = "YX_button";
  ::AnimType AnimType = ::AnimType::None;
  bool IsLongPrassButton = false;
  engine::ui::UIEvent<> OnLongPrass;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;

  void OnClick();

  float interval() const { return _interval; }
  bool isClick() const { return _isClick; }

 private:
  void ScaleTo(glm::vec3 scale);

  float _interval = 0.3f;
  glm::vec3 _defaultScale{1.0f};
  bool _isClick = false;
  double _clickTime = 0;
  engine::ui::UIEvent<>::Id listener_ = 0;
  bool listenerOnLongPress_ = false;
};
