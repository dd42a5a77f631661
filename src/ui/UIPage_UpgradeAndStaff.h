#pragma once
// The page of a built building, with two tabs. Upgrade: level, production and income, the
// item rows bought with money, the three stage rewards and the level panel (raise the level,
// finish a running upgrade with diamonds, or go to the research the next level waits for).
// Staff: the building's staff member with three skills, levelled up with diamonds.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "ui/BuildingPageActions.h"
#include "ui/UIBase.h"
#include "ui/UIPageData.h"

class MyButton;
class UI_BuildingItem;
class UI_BuildingRewardItem;
class UI_BuildingStaffItem;
struct SweetBuildingItemData;
struct SweetStaffData;
struct BuildStageRewardData;
struct SweetTaskData;
namespace engine {
class SkeletonAnimation;
namespace ui {
class Button;
class Image;
class ScrollRect;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

enum class UpgradePlaneState : int { NoUp = 1, CanUp = 2, Uping = 3, UnLock = 4 };

class UIPage_UpgradeAndStaff : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_UpgradeAndStaff";

  std::vector<UI_BuildingItem*> BuildingItems;
  std::vector<UI_BuildingRewardItem*> BuildingRewardItems;
  std::vector<UI_BuildingStaffItem*> StaffItems;
  std::vector<std::string> buildItemNames;
  std::vector<SweetBuildingItemData*> buildItemDatas;
  std::vector<BuildStageRewardData>* CurBuildingStageRewardDatas = nullptr;
  int allItemUpgradePoints = 0;
  int curItemUpgradePoints = 0;
  int finishDiamondNum = 0;
  SweetStaffData* sweetStaffDatas = nullptr;

  // Upgrade tab.
  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Transform_Content = nullptr;
  engine::GameObject* Transform_Upgrade = nullptr;
  engine::ui::Text* Text_BuildName = nullptr;
  engine::ui::Text* Text_RANK = nullptr;
  engine::ui::Text* Text_ProduceSpeed = nullptr;
  engine::ui::Text* Text_StaffNumber = nullptr;
  engine::ui::Text* Text_MoneyAndMin = nullptr;
  engine::ui::ScrollRect* Scroll_UpgradeItem = nullptr;
  engine::GameObject* Transform_NoUp = nullptr;
  engine::ui::Text* Text_CurrentLevelNumbers = nullptr;
  engine::ui::Slider* Slider_RewardProgress = nullptr;
  engine::GameObject* Transform_CanUp = nullptr;
  engine::ui::Text* Text_AfterLevelNumber = nullptr;
  engine::ui::Text* Text_BeforeLevelNumber = nullptr;
  engine::ui::Text* Text_CanUpDes = nullptr;
  MyButton* Btn_UpgradeLevel = nullptr;
  engine::ui::Text* Text_BuildingUpgradeMoneyNum = nullptr;
  engine::SkeletonAnimation* Spin_DianJi = nullptr;
  engine::GameObject* Transform_Uping = nullptr;
  engine::ui::Text* Text_AfterLevelNumber_Uping = nullptr;
  engine::ui::Text* Text_BeforeLevelNumber_Uping = nullptr;
  engine::ui::Slider* Slider_UpgradingProgress = nullptr;
  engine::ui::Text* Text_RemainUpgradingTimes = nullptr;
  engine::ui::Button* Btn_FinshBuild = nullptr;
  engine::ui::Text* Text_DiamondNumbers = nullptr;
  engine::GameObject* Transform_CantUp = nullptr;
  engine::ui::Text* Text_AfterLevelNumber_CantUp = nullptr;
  engine::ui::Text* Text_BeforeLevelNumber_CantUp = nullptr;
  engine::ui::Text* Text_UnLockDes = nullptr;
  engine::ui::Button* Btn_UnLock = nullptr;
  // Staff tab.
  engine::GameObject* Transform_Staff = nullptr;
  engine::ui::Image* Image_StaffIcon = nullptr;
  engine::ui::Text* Text_StaffName = nullptr;
  engine::ui::Text* Text_StaffDes = nullptr;
  engine::ui::Text* Text_StaffLevel = nullptr;
  engine::ui::Button* Btn_StaffUpgrade = nullptr;
  engine::ui::Text* Text_StaffUpgrade = nullptr;
  engine::ui::Text* Text_CostDiamond = nullptr;
  // The tab buttons and the marker shown on the active one.
  engine::ui::Button* Btn_TabUpgrade = nullptr;
  engine::ui::Button* Btn_TabStaff = nullptr;
  engine::GameObject* Image_TabUpgradeOn = nullptr;
  engine::GameObject* Image_TabStaffOn = nullptr;
  engine::ui::Button* Btn_Close = nullptr;

  std::shared_ptr<UIPage_UpgradeAndStaffData> mPrivateData;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;
  void DoEvent(EventID eventID, const EventArgs& param) override;

  void ToogleSwitchUpgradeOrStaff(bool isOn);
  void OnCloseBtn() { ClosePanel(nullptr); }
  void ClosePanel(std::function<void()> callback);

  void CommonUpdateInitInfo();
  void UpdateItemData();
  void UpdateRewardData();
  void UpdateRewardInfo();
  void SwitchUpgradeState(UpgradePlaneState state);
  // The level panel as the page opens on it: Uping, NoUp, CanUp or UnLock.
  void ChooseLevelPanel();
  UpgradePlaneState state() const { return state_; }

  void UpgradeBtnOnClick();
  void FinishBtnOnClick();
  void BtnUnLockOnClick();
  void UpgradeStaffBtn();
  void UpdateStaffInfo();
  void InitStaffInfo();
  void CanShowDianJiSpine(const SweetTaskData* task);

  void StartUping(int maxCd, int curCd);
  void StopUping();
  bool IsUping() const { return uping_; }

  static std::string NumberToRomanNum(int number);
  // The item points at which the three stage rewards fall due: ceil(A/3), ceil(2A/3), A.
  static std::array<int, 3> RewardThresholds(int allPoints);
  // Items not at full level first, then full ones; by IndexId within each (stable).
  static void OrderByBuildItem(std::vector<SweetBuildingItemData*>& items);

  BuildingBase* Building() const { return mPrivateData ? mPrivateData->BuildingBase : nullptr; }

 private:
  engine::Routine UpingRoutine(int maxCd, int curCd);
  void ShowOnly(engine::GameObject* panel);
  void SetNumerals(engine::ui::Text* from, engine::ui::Text* to);
  void ShowPageHint();
  bool StateFlag() const;
  void SetStateFlag(bool value) const;

  UpgradePlaneState state_ = UpgradePlaneState::NoUp;
  bool uping_ = false;
  int shownLevel_ = -1;  // the level the page shows
  int hintLoops_ = 0;
  building_pages::ClickBinding upgradeLevel_, finishBuild_, staffUpgrade_, unlock_, tabUpgrade_, tabStaff_, close_;
};
