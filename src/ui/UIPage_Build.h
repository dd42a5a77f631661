#pragma once
// The page of a building that is not built yet or is being built: the prerequisite to build
// first (Unlock), the price and build time with the build button (Upgrade), or the running
// construction's countdown with finish-now for diamonds (Building). Only one construction
// runs at a time; a busy builder brings up UIPage_ConstructionBusy instead.

#include <functional>
#include <memory>
#include <optional>

#include "ui/BuildingPageActions.h"
#include "ui/UIBase.h"
#include "ui/UIPageData.h"

class MyButton;
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class UIPage_Build : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_Build";

  enum class BuildType : int { Building = 0, Unlock = 1, Upgrade = 2 };

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  engine::ui::Image* Image_BuildIcon = nullptr;
  engine::ui::Text* Text_BuildName = nullptr;
  engine::ui::Text* Text_BuildDes = nullptr;
  engine::Transform* Transform_Building = nullptr;
  engine::ui::Slider* Slider_RemainBuildingTime = nullptr;
  engine::ui::Text* Text_RemainBuildingTime = nullptr;
  engine::ui::Button* Btn_Finish = nullptr;
  engine::ui::Text* Text_DiamondNumber = nullptr;
  engine::Transform* Transform_Upgrade = nullptr;
  engine::ui::Text* Text_BuildTime = nullptr;
  MyButton* Btn_Upgrade = nullptr;
  engine::ui::Text* Text_UpgradeMoneyNumber = nullptr;
  engine::Transform* Transform_Unlock = nullptr;
  engine::ui::Text* Text_UnLockTips = nullptr;
  engine::ui::Button* Btn_Unlock = nullptr;

  bool updateBuildInfo = false;
  float timer = 1;
  std::shared_ptr<UIPage_BuildData> mPrivateData;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;
  void FixedUpdate() override;

  void SwitchBuildPage(BuildType type);
  void BuildUpgrade();
  void BuildUnlock();
  void BuildFinish();
  // Hides the page with its mask; then runs act (if any) and closes it.
  void CloseUI(std::function<void()> act = nullptr);

  BuildingBase* Building() const { return mPrivateData ? mPrivateData->BuildingBase : nullptr; }
  // The sub-panel shown; none while the template's default shows.
  std::optional<BuildType> shownType() const { return shown_; }

 private:
  void RefreshCountdown();
  std::optional<BuildType> shown_;
  building_pages::ClickBinding close_, finish_, upgrade_, unlock_;
};
