#pragma once
// The money vault: its capacity (the money cap), its level and the one panel of its upgrade
// state — needs research, can be bought, under construction, or at the maximum. The vault's
// upgrade does not wait for the builder: it starts while another construction runs.

#include "ui/UIBase.h"
#include "ui/UIPageData.h"

namespace engine::ui {
class Button;
class Graphic;
class Image;
class Slider;
class Text;
}  // namespace engine::ui
struct SweetBuildingData;

class UIPage_Treasury : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_Treasury";

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  engine::ui::Text* Text_CurMoneyLimit = nullptr;
  engine::ui::Image* Image_JinkuIcon = nullptr;
  engine::GameObject* Trans_Upgrade = nullptr;
  engine::ui::Text* Text_UpgradeCurLevel = nullptr;
  engine::ui::Text* Text_UpgradeNextLevel = nullptr;
  engine::ui::Button* Btn_Upgrade = nullptr;
  engine::ui::Button* Btn_CantUpgrade = nullptr;
  engine::ui::Text* Text_UpgradeMoneyNum = nullptr;
  engine::GameObject* Trans_UnLock = nullptr;
  engine::ui::Text* Text_UnLockCurLevel = nullptr;
  engine::ui::Text* Text_UnLockNextLevel = nullptr;
  engine::ui::Button* Btn_UnLock = nullptr;
  engine::ui::Text* Text_UnlockTips = nullptr;
  engine::GameObject* Trans_Uping = nullptr;
  engine::ui::Text* Text_UpingCurLevel = nullptr;
  engine::ui::Text* Text_UpingNextLevel = nullptr;
  engine::ui::Button* Btn_Finish = nullptr;
  engine::ui::Text* Text_FinishDiamondNum = nullptr;
  engine::ui::Slider* Slider_Uping = nullptr;
  engine::ui::Text* Text_UpingRemianTime = nullptr;
  engine::GameObject* Trans_Max = nullptr;
  engine::GameObject* Trans_MAxLevel = nullptr;
  engine::GameObject* Trans_NextLevel = nullptr;
  engine::ui::Text* Text_NextLevelCapacityNum = nullptr;
  SweetBuildingData* sweetBuildingData = nullptr;
  bool isBuilding = false;
  float timer = 0;
  std::shared_ptr<UIPage_TreasuryData> mPrivateData;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;
  void DoEvent(EventID eventID, const EventArgs& param) override;
  void Update() override;

  void UpdateInfo();
  void BtnUpgrade();
  void BtnFinish();
  void BtnCantUpgrade();
  void BtnUnLock();
  void CloseUI();

 private:
  void UnbindActions();
};
