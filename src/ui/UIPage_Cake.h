#pragma once
// The cake visitor's offer: a free bake by the apprentice (succeeds when a draw of 0..100 is
// at most 10) or, for an advertisement, a bake by the master that always succeeds. A good
// cake pays OnceAdGetMoney; a bad one may be baked again for an advertisement. The visitor
// leaves when the page closes.

#include <memory>

#include "ui/ButtonBinding.h"
#include "ui/RewardPayout.h"
#include "ui/UIBase.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class UIPage_CakeData : public engine::ui::PanelData {};

class UIPage_Cake : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_Cake";
  static constexpr int kOffer = 1;

  engine::Transform* Trans_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::Transform* Trans_CakeOrder = nullptr;
  engine::ui::Text* Text_OrderMessage = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  engine::ui::Button* Btn_AdMaster = nullptr;
  engine::ui::Button* Btn_Apprentic = nullptr;
  engine::Transform* Trans_Baking = nullptr;
  engine::ui::Slider* Slider_Baking = nullptr;
  engine::ui::Text* Text_Baking = nullptr;
  engine::Transform* Trans_Delicious = nullptr;
  engine::ui::Text* Text_MoneyNum = nullptr;
  engine::ui::Button* Btn_OK = nullptr;
  engine::Transform* Trans_Bad = nullptr;
  engine::Transform* Trans_WhiteGuang = nullptr;
  engine::ui::Text* Text_BadCakeDes = nullptr;
  engine::ui::Button* Btn_Agin = nullptr;
  engine::ui::Button* Btn_GiveUp = nullptr;

  float timer = 0;
  bool startBake = false;
  int PrefectBake = 100;
  int NormalBake = 10;
  bool BakeResult = false;
  double getMoney = 0;
  std::shared_ptr<UIPage_CakeData> mPrivateData;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;
  void FixedUpdate() override;

  // A draw of 0..100 inclusive; success when chance is at least the draw.
  bool BakeCakeResult(int chance);
  void BtnApprenticEvent();
  void BtnAdMasterEvent();
  void OKCloseUI();
  void BtnAginBake();
  void BtnGiveUpBake();
  void CloseUI();

 private:
  void BakeAsMasterByAd(engine::Transform* UIPage_Cake::*offeredOn);
  void StartBaking();
  void BakeDone();
  void Bind(ButtonBinding& binding, engine::ui::Button* button, void (UIPage_Cake::*action)());
  engine::ui::Graphic* MaskGraphic() const;
  void Leave(engine::Transform* panel, bool accepted);

  ButtonBinding apprentic_, adMaster_, ok_, agin_, giveUp_, close_;
  std::shared_ptr<RewardClaim> reward_;
  bool busy_ = false;  // a bake or its advertisement is under way
};
