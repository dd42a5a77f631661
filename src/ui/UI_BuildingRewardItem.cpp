/*
 * Displays one stage reward and pays it out on request. Init stores the reward record and draws
 * its amount, icon and taken state; GetReward later works on that same record, so Init has to come
 * first. Whether the reward was taken is kept in the record, not in this component, which only
 * mirrors it through ShowTaken.
 */
#include "ui/UI_BuildingRewardItem.h"

#include <nlohmann/json.hpp>

#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "data/SweetBuildingData.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "ui/BuildingPageActions.h"

void UI_BuildingRewardItem::Awake() {
  Component_Ex::Awake();
  BindChildren();
}

void UI_BuildingRewardItem::BindChildren() {
  // The reward bar starts hidden in the template: the page fills it before its first Awake.
  if (bound_) return;
  bound_ = true;
  if (auto* go = engine::ui::FindDescendant(gameObject(), "Text_BuildingRewardNum"))
    Text_BuildingRewardNum = go->GetComponent<engine::ui::Text>();
  GetRewardObj = engine::ui::FindDescendant(gameObject(), "GetRewardObj");
  NoGetRewardObj = engine::ui::FindDescendant(gameObject(), "NoGetRewardObj");
  if (auto* go = engine::ui::FindDescendant(gameObject(), "Image_RewardType"))
    Image_RewardType = go->GetComponent<engine::ui::Image>();
}

// The pointer is kept without a copy, so the record must stay in place until another Init replaces
// it. A null clears it, which turns GetReward into a no-op but leaves the old amount and icon on
// display.
void UI_BuildingRewardItem::Init(const BuildStageRewardData* data) {
  BindChildren();
  rewardData = data;
  if (!data) return;
  if (Text_BuildingRewardNum) Text_BuildingRewardNum->text = Util::Num2String(data->RewardNum);
  building_pages::SetUISprite(Image_RewardType, data->RewardType == 2 ? "Icon_Diamond" : "Icon_Money", false);
  ShowTaken(data->CheckReward());
}

// Keeps the two marker objects opposite, so one is active exactly when the other is not.
void UI_BuildingRewardItem::ShowTaken(bool taken) {
  building_pages::SetActive(GetRewardObj, taken);
  building_pages::SetActive(NoGetRewardObj, !taken);
}

// Calling this again after a payout does nothing, because CheckReward then reports the reward as
// taken. Type 2 pays diamonds and type 1 pays money, each with its own flying icons.
void UI_BuildingRewardItem::GetReward() {
  if (!rewardData || rewardData->CheckReward()) return;
  // Marked taken before it pays: a reward is never paid twice, not even across a kill.
  rewardData->GetReward(true);
  DataManager* economy = GameEntry::Data();
  ::Util* util = GameEntry::Util();
  if (economy && rewardData->RewardType == 2) {
    economy->AddDiamond(rewardData->RewardNum);
    if (util) util->DoRewardAnim("TX_AddDiamond", "Btn_AddDiamond", nullptr, true, 8);
  } else if (economy && rewardData->RewardType == 1) {
    economy->AddMoney(rewardData->RewardNum, true, false);
    if (util) util->DoRewardAnim("TX_AddMoney", "Btn_AddMoney", nullptr, true, 8);
  }
  ShowTaken(true);
}

namespace {
engine::Component* MakeRewardItem(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<UI_BuildingRewardItem>();
}
}  // namespace
SW_REGISTER_COMPONENT(UI_BuildingRewardItem, MakeRewardItem);
