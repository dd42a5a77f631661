#pragma once
// Double income for ten minutes per advertisement, up to thirty minutes held. The remaining
// time and its bar refresh every second of fixed-step time.

#include <memory>

#include "ui/ButtonBinding.h"
#include "ui/UIBase.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class UIPage_DoubleMoneyData : public engine::ui::PanelData {};

class UIPage_DoubleMoney : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_DoubleMoney";

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  engine::ui::Slider* Slider_BoostTime = nullptr;
  engine::ui::Text* Text_BoostTime = nullptr;
  engine::ui::Button* Btn_Boost = nullptr;

  float timer = 1;
  std::shared_ptr<UIPage_DoubleMoneyData> mPrivateData;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;
  void FixedUpdate() override;

  void BtnADDoubleMoney_OnClick();
  void CloseUI();

 private:
  void RefreshTime();

  ButtonBinding close_, boost_;
};
