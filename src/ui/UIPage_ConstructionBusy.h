#pragma once
// The notice that the single builder (busyType 1) or the single researcher (busyType 2) is
// busy: the running job's countdown and finish-now for diamonds. It closes by itself within
// half a second of the job's end.

#include <memory>

#include "ui/BuildingPageActions.h"
#include "ui/UIBase.h"
#include "ui/UIPageData.h"

struct ResearchSweetData;
namespace engine::ui {
class AuthoredAnimation;
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class UIPage_ConstructionBusy : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_ConstructionBusy";

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  engine::ui::Text* Text_ConstructionBusy = nullptr;
  engine::ui::Text* Text_Des = nullptr;
  engine::ui::Slider* Slider_RemainBuildingTime = nullptr;
  engine::ui::Text* Text_RemainBuildingTime = nullptr;
  engine::ui::Button* Btn_Finish = nullptr;
  engine::ui::Text* Text_DiamondNumber = nullptr;

  float timer = 1;
  int finishDiamond = 0;
  engine::WeakRef<BuildingBase> curBuildBuilding;
  ResearchSweetData* researchSweetData = nullptr;
  engine::ui::AuthoredAnimation* UIAnimation = nullptr;  // the content's authored animations
  std::shared_ptr<UIPage_ConstructionBusyData> mPrivateData;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;
  void FixedUpdate() override;

  void Refresh();
  void FinishConstruction();
  void CloseUI();
  bool IsResearcher() const { return mPrivateData && mPrivateData->busyType == 2; }

 private:
  // The job is over: the building is no longer under construction, the research no longer runs.
  bool JobOver() const;
  building_pages::ClickBinding close_, finish_;
  bool closing_ = false;
};
