#pragma once
// The earnings collected while the game was closed: a tenth of the income for up to four
// hours, taken plainly or doubled by an advertisement. Opened 0.3 s after the loading page
// closes when the player was away long enough.

#include <memory>

#include "ui/ButtonBinding.h"
#include "ui/RewardPayout.h"
#include "ui/UIBase.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class UIPage_OffLineData : public engine::ui::PanelData {};

class UIPage_OffLine : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_OffLine";

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  engine::ui::Slider* Slider_OfflineDuration = nullptr;
  engine::ui::Text* Text_OffLineTimes = nullptr;
  engine::ui::Text* Text_NormalMoneyNum = nullptr;
  engine::ui::Text* Text_DoubleMoneyNum = nullptr;
  engine::ui::Button* Btn_Boost = nullptr;
  engine::ui::Button* Btn_Get = nullptr;

  int offLineTime = 0;
  double offLineMoney = 0;
  std::shared_ptr<UIPage_OffLineData> mPrivateData;

  // An offer shown but neither taken nor declined before the game ended: the page opens for
  // it at the next start.
  static bool HasPendingOffer();
  static void DropPendingOffer();

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;

  void GetOffLineReward();
  void GetDoubleLineReward();
  void CloseUI();

 private:
  void Fill();
  void Close();

  ButtonBinding close_, get_, boost_;
  std::shared_ptr<RewardClaim> reward_;
};
