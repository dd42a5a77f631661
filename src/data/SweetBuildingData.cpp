/*
 * Answers questions about one building by joining its fixed table fields with the progress kept in
 * the player store. The level doubles as a list index: entry Level() describes the next upgrade,
 * entry Level() - 1 what the building has now. Income is built in layers: items, staff and
 * research give percents, the Total...Buff methods turn them into factors, the per-minute methods
 * multiply these with the base value, and double money is applied last. Setters are const because
 * they write to the store, not to the record.
 */
#include "data/SweetBuildingData.h"

#include "core/EventID.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "data/ServiceCalls.h"
#include "engine/log/Log.h"

using data_services::At;
using data_services::Store;

namespace {
// The tables write a missing dependency as the text "null", so it is compared as an ordinary
// string.
const std::string kNull = "null";
const char* kType = SweetBuildingData::TypeName;
}  // namespace

// ---- Stage rewards ----

std::string BuildStageRewardData::RewardKey() const {
  // Level 2, name 糖浆工厂 and stage 1 give "BuildingReward2糖浆工厂1". Init must have set BuildingName
  // first, or the flag is looked up under a key without the name.
  return "BuildingReward" + std::to_string(Level) + BuildingName + std::to_string(RewardStage);
}

const engine::StoreKey& BuildStageRewardData::Key() const {
  // Comparing the three parts avoids joining the string on each call. All three must be remembered
  // along with the key, or a changed part would go on reading the old flag.
  if (key_.empty() || keyLevel_ != Level || keyStage_ != RewardStage || keyName_ != BuildingName) {
    key_ = engine::StoreKey(RewardKey());
    keyName_ = BuildingName;
    keyLevel_ = Level;
    keyStage_ = RewardStage;
  }
  return key_;
}

bool BuildStageRewardData::CheckReward() const { return Store().GetInt(Key(), 0) == 1; }

// Records only whether the reward was collected and pays nothing out. False makes the stage
// collectable again, which DoLevelUp uses.
void BuildStageRewardData::GetReward(bool isGet) const { Store().SetInt(RewardKey(), isGet ? 1 : 0); }

// ---- Level and unlocking ----

const engine::StoreKey& SweetBuildingData::Key(engine::StoreKey& slot, const char* prefix) const {
  return Key(slot, prefix, ID);
}

const engine::StoreKey& SweetBuildingData::Key(engine::StoreKey& slot, const char* prefix, const std::string& suffix) const {
  // A filled slot is returned without looking at prefix or suffix, so each slot must serve one
  // pair only, and ID and Name must be final before the first read.
  if (slot.empty()) slot = engine::StoreKey(prefix + suffix);
  return slot;
}

int SweetBuildingData::Level() const { return Store().GetInt(Key(levelKey_, "BuildingLevel"), 0); }

// The text joined here must stay equal to the one Level() builds through its cached key, otherwise
// writes and reads go to different entries. The other setters follow the same rule.
void SweetBuildingData::SetLevel(int level) const { Store().SetInt("BuildingLevel" + ID, level); }

// The level is stored first because CurBuildStageRewardData picks its entry by the current level:
// going from 1 to 2 clears the flags of BuildReward[1]. The vault (金库) skips this step. The events
// go out last, so listeners read the finished state.
void SweetBuildingData::DoLevelUp() {
  SetLevel(Level() + 1);
  SetInBuilding(false);
  if (Name != "金库") {
    for (auto& reward : CurBuildStageRewardData()) reward.GetReward(false);
  }
  GameEntry::Event()->Send(EventID::RefreshTaskUI);
  GameEntry::Event()->Send(EventID::RefreshBuildingUI);
}

bool SweetBuildingData::IsUnLockDependyBuilding() const {
  if (DependyBuildingID == kNull) return true;
  // An ID that no building has counts as locked, and so does a building still at level 0.
  auto* building = data_services::Data().GetSweetBuildingData(DependyBuildingID);
  return building != nullptr && building->Level() > 0;
}

std::string SweetBuildingData::CurDependyResearchID() const {
  // At maximum level there is no next upgrade to look up. A missing entry also yields "null",
  // which CompleteDependyResearch takes as no research required.
  if (IsMaxLevel()) return kNull;
  const auto* id = At(DependyResearchID, Level(), kType, ID, "DependyResearchID");
  return id ? *id : kNull;
}

bool SweetBuildingData::CompleteDependyResearch() const {
  const std::string id = CurDependyResearchID();
  if (id == kNull) return true;
  auto* research = data_services::Data().GetResearchSweetData(id);
  return research != nullptr && research->IsReserached();
}

// ---- Price and construction ----

int SweetBuildingData::CurPrice() const {
  // Level 0 reads Price[0], the cost of unlocking. A missing entry makes the price 0, so callers
  // cannot tell it from a free upgrade.
  const int* price = At(Price, Level(), kType, ID, "Price");
  if (!price) return 0;
  // Single precision, truncated: 1000 at a 33 % buff costs 669.
  const float value = static_cast<float>(*price) * TotalPriceBuff();
  return static_cast<int>(value);
}

int SweetBuildingData::CurBuildTime() const {
  if (IsMaxLevel()) return 0;
  const int* time = At(BuildTime, Level(), kType, ID, "BuildTime");
  return time ? *time : 0;
}

engine::DateTime SweetBuildingData::BuildDate() const {
  // Without a stored date the answer is the present moment, taken anew on each call, so the
  // countdown does not advance until SetBuildDate has run.
  return Store().GetDateTime("BuildDate" + ID, data_services::Now());
}

void SweetBuildingData::SetBuildDate(engine::DateTime date) const { Store().SetDateTime("BuildDate" + ID, date); }

bool SweetBuildingData::InBuilding() const { return Store().GetBool(Key(inBuildingKey_, "InBuilding"), false); }

void SweetBuildingData::SetInBuilding(bool value) const { Store().SetBool("InBuilding" + ID, value); }

// Not clamped at zero: a 60 second build started 75 seconds ago gives -15, so callers should test
// for zero or less. The InBuilding flag is separate and stays set until someone clears it, as
// DoLevelUp does.
int SweetBuildingData::RemainingTime() const {
  return CurBuildTime() - data_services::SecondsSince(BuildDate());
}

// ---- Items and capacity ----

std::vector<std::string> SweetBuildingData::ItemsOfLevelIndex(int index) const {
  const auto* items = At(BuildItem, index, kType, ID, "BuildItem");
  return items ? items->ItemList : std::vector<std::string>{};
}

// At level 0 this asks for index -1 and relies on At answering null, which becomes an empty list.
std::vector<std::string> SweetBuildingData::CurBuildingItem() const { return ItemsOfLevelIndex(Level() - 1); }

std::vector<std::string> SweetBuildingData::NextBuildingItem() const { return ItemsOfLevelIndex(Level()); }

// The value of the first item of a level (the vault's capacity), read in place: the top bar
// asks for it several times a second.
int SweetBuildingData::FirstItemValue(int index) const {
  const auto* items = At(BuildItem, index, kType, ID, "BuildItem");
  if (!items || items->ItemList.empty()) return 0;
  auto* item = data_services::Data().GetSweetBuildingItemData(items->ItemList.front());
  return item ? item->Value : 0;
}

int SweetBuildingData::CurCapacity() const { return FirstItemValue(Level() - 1); }

int SweetBuildingData::NextCapacity() const {
  // The first item of another building holds a buff percent, not a capacity, so only the vault may
  // go on.
  if (Name != "金库") {
    engine::Log::Error("不是金库 不存在容量属性");
    return 0;
  }
  return FirstItemValue(Level());
}

// ---- Buffs ----

TableHint& SweetBuildingData::ItemHint(std::size_t level, std::size_t item) const {
  // Shapes the hints like BuildItem, one per item of each level. Both indexes must already be
  // valid for BuildItem, since nothing is checked here. The returned reference lasts only until
  // the next resize.
  if (itemHints_.size() != BuildItem.size()) itemHints_.resize(BuildItem.size());
  auto& hints = itemHints_[level];
  if (hints.size() != BuildItem[level].ItemList.size()) hints.resize(BuildItem[level].ItemList.size());
  return hints[item];
}

// Adds level times value over the items of that kind in the levels reached so far. In a building
// at level 2 only BuildItem[0] and BuildItem[1] count; an item at level 3 with value 5 adds 15.
// The second loop bound covers a level beyond the list.
float SweetBuildingData::GetItemBuff(int type) const {
  float buff = 0.0f;
  const int level = Level();
  for (int i = 0; i < level && i < static_cast<int>(BuildItem.size()); ++i) {
    const auto& items = BuildItem[static_cast<std::size_t>(i)].ItemList;
    for (std::size_t j = 0; j < items.size(); ++j) {
      auto* item = data_services::Data().GetSweetBuildingItemData(items[j], ItemHint(static_cast<std::size_t>(i), j));
      if (item && item->Type == type) buff += static_cast<float>(item->Level() * item->Value);
    }
  }
  return buff;
}

// Sums item levels, not percents, and has a side effect: it can switch on offline mode in the
// store. The test runs on the running total, so items at levels 8 and 7 reach 15 and set the flag.
// Reading the flag first avoids writing it again on later calls.
int SweetBuildingData::GetTotalLevel(int type) const {
  int total = 0;
  const int level = Level();
  for (int i = 0; i < level && i < static_cast<int>(BuildItem.size()); ++i) {
    for (const auto& itemID : BuildItem[static_cast<std::size_t>(i)].ItemList) {
      auto* item = data_services::Data().GetSweetBuildingItemData(itemID);
      if (!item || item->Type != type) continue;
      total += item->Level();
      // Offline earnings open up for good once one kind passes 14 levels.
      if (total > 14 && !Store().GetBool("EnableOfflineMode", false)) {
        Store().SetBool("EnableOfflineMode", true);
      }
    }
  }
  return total;
}

// Null when the staff table has no such ID; the three staff buffs below then count as 0.
SweetStaffData* SweetBuildingData::Staff() const {
  return data_services::Data().GetSweetStaffData(StaffID, staffHint_);
}

int SweetBuildingData::RevenueBuffByStaff() const {
  auto* staff = Staff();
  return staff ? staff->CurTotalRevenueBuff() : 0;
}

int SweetBuildingData::ProducetimeBuffByStaff() const {
  auto* staff = Staff();
  return staff ? staff->CurTotalWorkSpeedBuff() : 0;
}

int SweetBuildingData::LevelUpTimeByStaff() const {
  auto* staff = Staff();
  return staff ? staff->CurTotalLevelUpBuff() : 0;
}

int SweetBuildingData::RevenueBuffByResearch() const {
  // The key prefix names staff, yet the value is the research buff. Getter and setter share it,
  // and changing the text would lose saved values.
  return Store().GetInt(Key(revenueBuffKey_, "RevenueBuffByStaff"), 0);
}

void SweetBuildingData::SetRevenueBuffByResearch(int value) const { Store().SetInt("RevenueBuffByStaff" + ID, value); }

int SweetBuildingData::PriceBuffByResearch() const {
  return Store().GetInt(Key(priceBuffKey_, "PriceBuffByResearch"), 0);
}

void SweetBuildingData::SetPriceBuffByResearch(int value) const { Store().SetInt("PriceBuffByResearch" + ID, value); }

float SweetBuildingData::TotalRevenueBuff() const {
  // Percents are added before they become a factor, so they do not compound: 20 from items, 10
  // from staff and 5 from research give 1.35.
  const float percent = GetItemBuff(1) + static_cast<float>(RevenueBuffByStaff()) +
                        static_cast<float>(RevenueBuffByResearch());
  return 1.0f + percent / 100.0f;
}

float SweetBuildingData::TotalProduceTimeBuff() const {
  // A factor on the cycle length, so a larger buff makes it smaller: 20 from items and 5 from
  // staff give 0.75, a quarter less time.
  return 1.0f - (GetItemBuff(2) + static_cast<float>(ProducetimeBuffByStaff())) / 100.0f;
}

float SweetBuildingData::TotalWorkSpeedBuff() const { return 1.0f - GetItemBuff(4) / 100.0f; }

float SweetBuildingData::TotalPriceBuff() const {
  return 1.0f - static_cast<float>(PriceBuffByResearch()) / 100.0f;
}

// A plain share without the 1 the other factors start from: 15 percent gives 0.15, and no items
// give 0.
float SweetBuildingData::TotalGratuityBuff() const { return GetItemBuff(7) / 100.0f; }

// ---- Production and income ----

float SweetBuildingData::BaseProductValue() const {
  // Uses the third entry at every building level. A shorter list gives 0, which makes all the
  // income below 0 too.
  const int* value = At(BaseValue, 2, kType, ID, "BaseValue");
  return value ? static_cast<float>(*value) : 0.0f;
}

float SweetBuildingData::CurProduceTimeForMin() const {
  if (ProduceTime == 0.0f) return 0.0f;
  // With a ProduceTime of 10, a buff of 25 percent, a factor of 0.3 and two belts, the cycle is
  // 7.5 and the result 0.3 * 8 * 2 = 4.8 per minute.
  const float cycle = ProduceTime * TotalProduceTimeBuff();
  return factoryProduceFactor * (60.0f / cycle) * static_cast<float>(CurConveyorBeltNum());
}

float SweetBuildingData::CurCarryNumberForMin() const {
  // Buildings without a production cycle carry nothing per minute (no division by zero).
  if (ProduceTime == 0.0f) return 0.0f;
  const float cycle = ProduceTime * TotalWorkSpeedBuff();
  // Carriers take the place of belts here, and the cycle is shortened only by items of kind 4, not
  // by the staff.
  return zzCarryFactor * (60.0f / cycle) * static_cast<float>(GetEmployeeNumber(::EmployeeType::搬运员工));
}

float SweetBuildingData::PlainFactoryMoneyForMin() const {
  return CurProduceTimeForMin() * TotalRevenueBuff() * BaseProductValue();
}

double SweetBuildingData::FactoryMoneyForMin() const {
  double money = static_cast<double>(PlainFactoryMoneyForMin());
  if (data_services::Data().DoubleMoneyRemainingTime() > 0) money *= 2.0;
  return money;
}

double SweetBuildingData::CarryBoxMoneyForMin() const {
  const float perMinute = CurCarryNumberForMin() * TotalRevenueBuff() * BaseProductValue();
  double money = static_cast<double>(perMinute);
  // Doubling here needs at least 2 left on the timer, while the factory income doubles for
  // anything above 0.
  if (data_services::Data().DoubleMoneyRemainingTime() >= 2) money *= 2.0;
  return money;
}

double SweetBuildingData::CarryBoxMoney() const {
  double money = static_cast<double>(TotalRevenueBuff() * BaseProductValue());
  if (data_services::Data().DoubleMoneyRemainingTime() > 0) money *= 2.0;
  return money;
}

double SweetBuildingData::CarryBoxTipsMoney() const { return CarryBoxMoney() / 5.0; }

// ---- Workers and belts ----

int SweetBuildingData::GetEmployeeNumber(::EmployeeType staffType) const {
  // Counted per building Name, not ID, so buildings sharing a name share their workers. Nothing
  // stored means 1, so the first AddEmployeeNumber stores 2.
  return Store().GetInt("EmployeeNum" + EnumName(staffType) + Name, 1);
}

void SweetBuildingData::AddEmployeeNumber(::EmployeeType staffType) const {
  Store().SetInt("EmployeeNum" + EnumName(staffType) + Name, GetEmployeeNumber(staffType) + 1);
}

int SweetBuildingData::CurFactoryStaff() const {
  int total = 0;
  // The member EmployeeType hides the enum of the same name, hence the leading colons in the cast.
  // Types never added to count 1 each.
  for (int type : EmployeeType) total += GetEmployeeNumber(static_cast<::EmployeeType>(type));
  return total;
}

int SweetBuildingData::CurConveyorBeltNum() const {
  return Store().GetInt(Key(beltNumKey_, "ConveyorBeltNum", Name), 1);
}

void SweetBuildingData::SetCurConveyorBeltNum(int value) const { Store().SetInt("ConveyorBeltNum" + Name, value); }

// ---- Stage rewards ----

std::vector<BuildStageRewardData>& SweetBuildingData::CurBuildStageRewardData() {
  // Shared by all buildings and handed out as a changeable reference, so it is emptied before each
  // return in case a caller has filled it.
  static std::vector<BuildStageRewardData> none;
  const int index = Level() - 1;
  if (index < 0 || index >= static_cast<int>(BuildReward.size())) {
    data_services::LogMissingEntry(kType, ID, "BuildReward", index);
    none.clear();
    return none;
  }
  auto& rewards = BuildReward[static_cast<std::size_t>(index)].buildRewardDatas;
  // Stamped on every fetch because the name is not in the table and the reward keys depend on it.
  // The caller gets the table's own records, not copies.
  for (auto& reward : rewards) reward.Init(Name);
  return rewards;
}
