#pragma once
// The daily reward of the 7-day cycle (taken plainly or doubled by an advertisement) and the
// four online rewards of the day, with their countdowns. Opened from the main screen by name
// ("UIPage_DailyReward"); HasRewardToCollect() tells its button when to call for attention.

#include <memory>

#include "ui/ButtonBinding.h"
#include "ui/UIBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
struct RewardData;

class UIPage_DailyRewardData : public engine::ui::PanelData {};

class UIPage_DailyReward : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_DailyReward";
  static constexpr int kDays = 7;
  static constexpr int kOnline = 4;
  // Taps on the online claim are ignored this long after a claim.
  static constexpr float kOnlineClaimPause = 1.1f;

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  engine::ui::Button* Btn_DailyClaim = nullptr;
  engine::ui::Button* Btn_DailyClaimX2 = nullptr;
  engine::ui::Text* Text_DailyCountdown = nullptr;
  engine::ui::Button* Btn_OnlineClaim = nullptr;
  engine::ui::Text* Text_OnlineCountdown = nullptr;

  float timer = 1;
  std::shared_ptr<UIPage_DailyRewardData> mPrivateData;

  static bool HasRewardToCollect();

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;
  void DoEvent(EventID eventID, const EventArgs& param) override;
  void FixedUpdate() override;

  void BtnDailyClaim();
  void BtnDailyClaimX2();
  void BtnOnlineClaim();
  void CloseUI();
  void Refresh();

 private:
  void RefreshDays();
  void RefreshOnline();
  void RefreshCountdowns();
  static void ClaimDaily(bool isAds);

  ButtonBinding close_, daily_, dailyX2_, online_;
  double onlinePausedUntil_ = -1;
};
