/*
 * Shows one building item as a list row and sells its next level for money. Init hands the row a
 * record, fills in what stays fixed for it and leaves the changing numbers to UpdateInfo, which
 * can be run again at any time. A tap on the button checks the balance, raises the level in the
 * record, charges the price and redraws the row. The row only points at its record, so the record
 * must outlive its use here.
 */
#include "ui/UI_BuildingItem.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "data/SweetBuildingData.h"
#include "data/SweetBuildingItemData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Selectable.h"
#include "world/BuildingBase.h"
#include "world/MapManager.h"

using namespace building_pages;

void UI_BuildingItem::Awake() {
  Component_Ex::Awake();
  BindChildren();
}

// Awake, Init and ShowDianJiSpineAni all call this, so whichever runs first does the lookup by
// name and the later calls return at once.
void UI_BuildingItem::BindChildren() {
  // Rows start inactive in the template: the page initialises them before their first Awake.
  if (bound_) return;
  bound_ = true;
  engine::GameObject& go = gameObject();
  Text_ItemName = engine::ui::FindDescendantAs<engine::ui::Text>(go, "Text_ItemName");
  Text_ItemDes = engine::ui::FindDescendantAs<engine::ui::Text>(go, "Text_ItemDes");
  Text_ItemLevel = engine::ui::FindDescendantAs<engine::ui::Text>(go, "Text_ItemLevel");
  Text_ItemPrice = engine::ui::FindDescendantAs<engine::ui::Text>(go, "Text_ItemPrice");
  Text_ItemProgress = engine::ui::FindDescendantAs<engine::ui::Text>(go, "Text_ItemProgress");
  Image_ItemIcon = engine::ui::FindDescendantAs<engine::ui::Image>(go, "Image_ItemIcon");
  Slider_ItemProgress = engine::ui::FindDescendantAs<engine::ui::Slider>(go, "Slider_ItemProgress");
  Btn_Upgrade = engine::ui::FindDescendantAs<engine::ui::Button>(go, "Btn_Upgrade");
  Transform_Upgrade = engine::ui::FindDescendantAs<engine::GameObject>(go, "Transform_Upgrade");
  Transform_CompeletUpgrade = engine::ui::FindDescendantAs<engine::GameObject>(go, "Transform_CompeletUpgrade");
  Spin_DianJi = engine::ui::FindDescendantAs<engine::SkeletonAnimation>(go, "Spin_DianJi");
}

void UI_BuildingItem::OnEnable() { buy_.Bind(Btn_Upgrade, [this] { BtnUpgradeOnClick(); }); }

void UI_BuildingItem::OnDisable() { buy_.Unbind(); }

// A null record leaves the row on its previous one. Passing the same record again redraws
// everything, including the swap between the buy part and the completed part, which UpdateInfo
// does not touch.
void UI_BuildingItem::Init(SweetBuildingItemData* record) {
  BindChildren();
  if (!record) return;
  itemData = record;
  if (Text_ItemName) Text_ItemName->text = Text(record->Name);
  if (Slider_ItemProgress) {
    Slider_ItemProgress->SetWholeNumbers(true);
    Slider_ItemProgress->SetMaxValue(static_cast<float>(record->AllUpgradePoints()));
  }
  SetIconSprite(Image_ItemIcon, record->IconName);
  UpdateInfo();
  SetActive(Transform_Upgrade, !record->IsMaxLevel());
  SetActive(Transform_CompeletUpgrade, record->IsMaxLevel());
}

// Keeps up to six significant digits and drops trailing zeros: 20.0f gives "20" and 1.5f gives
// "1.5".
std::string UI_BuildingItem::BuffText(float buff) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(buff));
  return buf;
}

// This also hides the tap hint, so ShowDianJiSpineAni must come after Init or UpdateInfo for the
// hint to be seen. When no building data is found, the buff and the total level are shown as 0.
void UI_BuildingItem::UpdateInfo() {
  if (Spin_DianJi) SetActive(&Spin_DianJi->gameObject(), false);
  if (!itemData) return;
  DataManager* economy = GameEntry::Data();
  SweetBuildingData* building = economy ? economy->GetSweetBuildingData(itemData->BuildingID) : nullptr;
  if (Text_ItemDes) {
    std::string des = Text(itemData->Des);
    const std::string buff = BuffText(building ? building->GetItemBuff(itemData->Type) : 0.0f);
    // The search resumes behind the inserted text, so that text is not scanned again. With a buff
    // of 1.5, "+**%" becomes "+1.5%" and the search goes on at the "%".
    for (std::size_t at = des.find("**"); at != std::string::npos; at = des.find("**", at + buff.size()))
      des.replace(at, 2, buff);
    Text_ItemDes->text = des;
  }
  if (Slider_ItemProgress) Slider_ItemProgress->SetValue(static_cast<float>(itemData->Level()));
  if (Text_ItemProgress)
    Text_ItemProgress->text = std::to_string(itemData->Level()) + "/" + std::to_string(itemData->AllUpgradePoints());
  if (Text_ItemLevel)
    Text_ItemLevel->text = "Lv." + std::to_string(building ? building->GetTotalLevel(itemData->Type) : 0);
  if (!itemData->IsMaxLevel() && Text_ItemPrice) Text_ItemPrice->text = Util::Num2String(itemData->CurPrice());
}

void UI_BuildingItem::BtnUpgradeOnClick() {
  DataManager* economy = GameEntry::Data();
  if (!itemData || !economy || itemData->IsMaxLevel()) return;
  // Read once before the level-up, so that the check and the charge use the same amount even if
  // the level-up changes the current price.
  const int price = itemData->CurPrice();
  if (economy->Money() < static_cast<double>(price)) {
    ShowShortfall(TipsType::Money);
    return;
  }
  // The level is stored before the money is taken: a kill between the two never loses money.
  // The level-up sends the page's refresh events; this row may be re-initialised by them.
  SweetBuildingItemData* item = itemData;
  if (MapManager* map = GameEntry::Map())
    if (BuildingBase* b = map->GetBuildingBase(item->BuildingID)) b->UpgradePlayPS();
  item->DoLevelUp();
  economy->UseMoney(price);
  if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshTaskUI);
  UpdateInfo();
  // If a refresh event gave the row another record, Init has already set both parts for that one,
  // and the sold item's state must not overwrite them.
  if (item->IsMaxLevel() && itemData == item) {
    SetActive(Transform_Upgrade, false);
    SetActive(Transform_CompeletUpgrade, true);
  }
}

void UI_BuildingItem::ShowDianJiSpineAni() {
  BindChildren();
  if (!Spin_DianJi) return;
  SetActive(&Spin_DianJi->gameObject(), true);
  hintLoops_ = 0;
  engine::WeakRef<UI_BuildingItem> self(this);
  // The animation loops, and its callback counts the calls: the first four return early and the
  // fifth hides the hint. The weak reference makes a call that arrives after the row is gone do
  // nothing.
  Spin_DianJi->SetAnimation("dianji_quan", true, [self] {
    UI_BuildingItem* row = self.Get();
    if (!row || ++row->hintLoops_ < 5) return;
    if (row->Spin_DianJi) SetActive(&row->Spin_DianJi->gameObject(), false);
  });
}

namespace {
engine::Component* MakeBuildingItem(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<UI_BuildingItem>();
}
}  // namespace
SW_REGISTER_COMPONENT(UI_BuildingItem, MakeBuildingItem);
