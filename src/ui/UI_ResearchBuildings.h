#pragma once
// One entry of the research centre: a research building shown through the view of the state
// it is in (running research, can research, under construction, can be built, cannot be
// built yet). Refills itself on RefreshStudyBuildsUI.

#include <map>

#include "core/Component_Ex.h"
#include "ui/UI_ResearchBuildingItem.h"

struct SweetResearchUIData;

class UI_ResearchBuildings : public Component_Ex {
 public:
  std::map<ResearchBuildingState, UI_ResearchBuildingItem*> stateToUIItemMap;
  SweetResearchUIData* researchUIData = nullptr;

  // Maps the state views below it and hides them all.
  void Init();
  void UpdateItemInfo(SweetResearchUIData* record);
  static ResearchBuildingState StateOf(const SweetResearchUIData& record);

  void DoEvent(EventID eventID, const EventArgs& param) override;
};
