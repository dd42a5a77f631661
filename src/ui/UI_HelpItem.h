#pragma once
// One food the helper may be given: a toggle of the page's group with the food's icon, which
// pops when chosen. A tap while the pop still plays does not change the choice.

#include <functional>

#include "core/Component_Ex.h"
#include "engine/tween/Tween.h"
#include "world/WorldIDs.h"

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

class UI_HelpItem : public Component_Ex {
 public:
  ProductID ID = ProductID::Null;
  std::function<void(ProductID)> OnClick;
  engine::ui::Toggle* Toogle = nullptr;
  engine::ui::Image* Image_FoodIcon = nullptr;
  bool isAniEnd = true;
  engine::TweenHandle sequence;

  void InitInfo(ProductID id, std::function<void(ProductID)> onClick);
  void IsChoose(bool isOn);
  void OnDestroy() override;

 private:
  int listener_ = 0;
};
