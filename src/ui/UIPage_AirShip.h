#pragma once
// The money airship's offer: watch an advertisement for OnceAdGetMoney, or decline. Either
// way the offer ends with CompleteAdTask (2), and the main screen sends the airship away.

#include <memory>

#include "ui/ButtonBinding.h"
#include "ui/RewardPayout.h"
#include "ui/UIBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class MyButton;

class UIPage_AirShipData : public engine::ui::PanelData {};

class UIPage_AirShip : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_AirShip";
  static constexpr int kOffer = 2;

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::ui::Button* Btn_NoThanks = nullptr;
  MyButton* Btn_Reception = nullptr;
  engine::ui::Text* Text_MoneyNum = nullptr;
  engine::ui::Button* Btn_Close = nullptr;  // the style's close button: declines like Btn_NoThanks

  double getMoney = 0;
  bool isCanPlay = false;
  std::shared_ptr<UIPage_AirShipData> mPrivateData;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;

  void BtnReceptionOnClick();
  void BtnNoThanksOnClick();

 private:
  void BindButtons();
  // Fades out, then reports the offer's end and closes.
  void Finish(bool accepted);

  ButtonBinding reception_, noThanks_, close_;
  std::shared_ptr<RewardClaim> reward_;
};
