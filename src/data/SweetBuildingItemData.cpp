/*
 * Keeps an item's level in the player store and announces upgrades by event. DoLevelUp stores the
 * level first, so the maximum check and the listeners see the new one. It neither takes money nor
 * stops at the maximum; the caller must see to both.
 */
#include "data/SweetBuildingItemData.h"

#include "core/EventID.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/DataEnums.h"
#include "data/ServiceCalls.h"

using data_services::Store;

int SweetBuildingItemData::Level() const {
  if (levelKey_.empty()) levelKey_ = engine::StoreKey("BuildingItemLevel" + ID);
  return Store().GetInt(levelKey_, 0);
}

void SweetBuildingItemData::SetLevel(int level) const { Store().SetInt("BuildingItemLevel" + ID, level); }

int SweetBuildingItemData::CurPrice() const {
  const int* price = data_services::At(Price, Level(), TypeName, ID, "Price");
  return price ? *price : 0;
}

void SweetBuildingItemData::DoLevelUp() {
  SetLevel(Level() + 1);
  data_services::PlaySound("YX_Sn_Upgrade");
  auto* events = GameEntry::Event();
  events->Send(EventID::RefreshBuildingRewardUI);
  const bool atMax = IsMaxLevel();
  if (atMax) events->Send(EventID::RefreshBuildingItemUI);
  switch (Type) {
    case 2:
      events->Send(EventID::AddFactoryProduceSpeed, BuildingID);
      break;
    case 3:
      events->Send(EventID::AddConveyorBelt, BuildingID);
      break;
    case 5:
      // Workers arrive only with the final upgrade: with three prices, the third one sends the
      // event and the first two do not.
      if (atMax) events->Send(EventID::AddEmployee, BuildingID, static_cast<int>(EmployeeType::采集员工));
      break;
    case 6:
      if (atMax) events->Send(EventID::AddEmployee, BuildingID, static_cast<int>(EmployeeType::搬运员工));
      break;
    default:
      break;
  }
}
