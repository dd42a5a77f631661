#pragma once
// One state view of a research-centre entry: the building's icon, name and description and,
// by state, the running research's countdown, the researched count, the construction's
// countdown or the building's price, with the one action button of that state. Its `state`
// comes from the template; the entry shows the view of the state it is in.

#include <vector>

#include "core/NamedEnum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui
class BuildingBase;
struct ResearchSweetData;
struct SweetResearchUIData;
struct SweetBuildingData;

// The state of a research building's entry.
#define SW_RESEARCH_BUILDING_STATES(X) X(Researching, 0) X(CanResearch, 1) X(InBuild, 2) X(CanUpgrade, 3) X(CantUpgrade, 4)
DECLARE_NAMED_ENUM(ResearchBuildingState, SW_RESEARCH_BUILDING_STATES)

class UI_ResearchBuildingItem : public engine::Component {
 public:
  ResearchBuildingState state = ResearchBuildingState::CanResearch;
  SweetResearchUIData* researchUIData = nullptr;
  engine::WeakRef<BuildingBase> building;
  std::vector<ResearchSweetData*> researchSweetDataList;
  ResearchSweetData* researchSweetData = nullptr;

  engine::ui::Image* Image_BuildingIcon = nullptr;
  engine::ui::Text* LocalizationText_BuildingName = nullptr;
  engine::ui::Text* Text_ResearchDes = nullptr;
  engine::ui::Button* Btn_Event = nullptr;
  engine::ui::Text* Text_CostNumber = nullptr;
  engine::ui::Slider* Slider_ResearchingRemainTime = nullptr;
  engine::ui::Text* Text_ResearchingRemainTime = nullptr;
  engine::GameObject* Trans_CanResearchTipImg = nullptr;
  engine::ui::Slider* Slider_ResearchedProgress = nullptr;
  engine::ui::Text* Text_ResearchedProgress = nullptr;
  engine::ui::Text* Text_CantUpgradeWarnTips = nullptr;
  engine::ui::Slider* Slider_UnderConstructionProgress = nullptr;
  engine::ui::Text* Text_BuildRemainTime = nullptr;
  float timer = 1;
  bool isResearch = false;
  bool isBuild = false;

  void Init(SweetResearchUIData* record, ResearchBuildingState viewState);

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  void ResearchingFinishOnClick();
  void BtnCanResearchOnClick();
  void BtnCanUpgradeOnClick();
  void BtnNoEnoughNoMoney();

 private:
  void BindChildren();
  void RefreshCountdown();
  SweetBuildingData* BuildingData() const;
  bool bound_ = false;
};
