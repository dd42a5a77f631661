/*
 * Chooses which state view of a research building is visible. Init must come first, as it builds
 * the map from state to view; UpdateItemInfo then hides the mapped views, derives the state from
 * live data and hands the record to the matching one. The refresh event repeats this with the
 * stored record.
 */
#include "ui/UI_ResearchBuildings.h"

#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

void UI_ResearchBuildings::Init() {
  stateToUIItemMap.clear();
  for (UI_ResearchBuildingItem* item : GetComponentsInChildren<UI_ResearchBuildingItem>(true)) {
    // If two views carry the same state, the later one takes the place in the map and the earlier
    // one stays hidden.
    stateToUIItemMap[item->state] = item;
    item->gameObject().SetActive(false);
  }
}

ResearchBuildingState UI_ResearchBuildings::StateOf(const SweetResearchUIData& record) {
  DataManager* data = GameEntry::Data();
  SweetBuildingData* building = data ? data->GetSweetBuildingData(record.ID) : nullptr;
  if (!building) return ResearchBuildingState::CantUpgrade;
  if (building->IsUnlock()) {
    // One running research of this study is enough to make the whole entry Researching.
    for (auto& research : data->GetAllResearchSweetData())
      if (research.StudyID == record.StudyID && research.InResearch()) return ResearchBuildingState::Researching;
    return ResearchBuildingState::CanResearch;
  }
  if (building->InBuilding()) return ResearchBuildingState::InBuild;
  // Money alone is not enough: the required building must be unlocked too.
  if (data->Money() >= building->CurPrice() && building->IsUnLockDependyBuilding())
    return ResearchBuildingState::CanUpgrade;
  return ResearchBuildingState::CantUpgrade;
}

void UI_ResearchBuildings::UpdateItemInfo(SweetResearchUIData* record) {
  researchUIData = record;
  for (auto& [state, item] : stateToUIItemMap) item->gameObject().SetActive(false);
  gameObject().SetActive(true);
  if (!record) return;
  const ResearchBuildingState state = StateOf(*record);
  // A state without a mapped view leaves the entry with its views hidden.
  if (auto it = stateToUIItemMap.find(state); it != stateToUIItemMap.end()) it->second->Init(record, state);
}

void UI_ResearchBuildings::DoEvent(EventID eventID, const EventArgs&) {
  if (eventID == EventID::RefreshStudyBuildsUI && researchUIData) UpdateItemInfo(researchUIData);
}

namespace {
engine::Component* MakeEntry(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<UI_ResearchBuildings>();
}
}  // namespace

SW_REGISTER_COMPONENT(UI_ResearchBuildings, MakeEntry);
