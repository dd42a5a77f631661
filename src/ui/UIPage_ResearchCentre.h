#pragma once
// The research centre: every research building, the unlocked ones first, then those still to
// be built, each leading to its research page, to building it, or to finishing its running
// research. The main screen's ad banner is hidden while it is open.

#include <vector>

#include "engine/tween/Tween.h"
#include "ui/UIBase.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui
class UI_ResearchBuildings;
struct SweetResearchUIData;

class UIPage_ResearchCentre : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_ResearchCentre";

  engine::ui::Image* Image_researchRollBg = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  engine::GameObject* Trans_UnlockedArea = nullptr;
  engine::GameObject* Trans_LockArea = nullptr;
  engine::GameObject* Research = nullptr;
  std::vector<UI_ResearchBuildings*> allBuildings;
  std::vector<SweetResearchUIData*> UnLockResearchUIDataList;
  std::vector<SweetResearchUIData*> LockResearchUIDataList;
  float rollOffset = 0;  // the background pattern's scroll, 0 to 1

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;
  void DoEvent(EventID eventID, const EventArgs& param) override;

  void UpdateAllResearchBuildingList();
  void DistributionItemToArea();
  void CloseUI();

 private:
  void RebuildAreas();
  void ApplyRoll();
  engine::TweenHandle roll_;
  engine::GameObject* pool_ = nullptr;
  engine::GameObject* rollPattern_ = nullptr;
};
