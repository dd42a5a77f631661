#pragma once
// Watch an advertisement for a fixed amount of money or diamonds (OnceAdGetMoney /
// OnceGetDiamond). Opened by the top bar's add buttons and by purchases that fall short; the
// record's getRewardAction runs when the page closes, rewarded or not.

#include <memory>

#include "ui/ButtonBinding.h"
#include "ui/RewardPayout.h"
#include "ui/UIBase.h"
#include "ui/UIPageData.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class MyButton;

class UIPage_AdGetReward : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_AdGetReward";

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  engine::GameObject* Image_Money = nullptr;
  engine::GameObject* Image_Diamond = nullptr;
  engine::GameObject* Image_MoneyIcon = nullptr;
  engine::GameObject* Image_DiamondIcon = nullptr;
  engine::ui::Text* Text_RewardName = nullptr;
  engine::ui::Text* Text_YourReward = nullptr;
  MyButton* Btn_Claim = nullptr;
  engine::ui::Text* Text_RewardNum = nullptr;

  double getAdRewardNum = 0;
  bool isCanPlayAd = false;
  std::shared_ptr<UIPage_AdGetRewardData> mPrivateData;

  // Opens the page for money or diamonds unless it is open already.
  static void Open(AdRewardType rewardType, std::function<void()> getRewardAction = {});

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;

  void BtnClaimOnClick();
  void CloseUI();

 private:
  void Fill(AdRewardType type);
  void SetClaimable(bool on);

  ButtonBinding close_, claim_;
  std::shared_ptr<RewardClaim> reward_;
};
