/*
 * Keeps a staff member's level in the player store and derives price and buffs from per-level
 * lists. Work speed and level-up buffs add up the levels gained, while the revenue buff is a
 * single entry.
 */
#include "data/SweetStaffData.h"

#include <algorithm>
#include <numeric>

#include "core/EventID.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/ServiceCalls.h"

using data_services::Store;

namespace {
int EntryAt(const std::vector<int>& list, int level, const std::string& id, const char* field) {
  const int* value = data_services::At(list, level, SweetStaffData::TypeName, id, field);
  return value ? *value : 0;
}

int SumBelow(const std::vector<int>& list, int level) {
  // The clamp keeps the end inside the list for negative or too large levels. With {5, 10, 20},
  // level 2 gives 15 and level 9 gives 35.
  const auto end = list.begin() + std::clamp<std::ptrdiff_t>(level, 0, static_cast<std::ptrdiff_t>(list.size()));
  return std::accumulate(list.begin(), end, 0);
}
}  // namespace

int SweetStaffData::Level() const {
  if (levelKey_.empty()) levelKey_ = engine::StoreKey("BuildingItemLevel" + ID);
  return Store().GetInt(levelKey_, 0);
}

void SweetStaffData::SetLevel(int level) const { Store().SetInt("BuildingItemLevel" + ID, level); }

int SweetStaffData::CurPrice() const {
  // The maximum level equals the number of prices, so the lookup would run one past the end.
  if (IsMaxLevel()) return 0;
  return EntryAt(Price, Level(), ID, "Price");
}

const std::vector<int>* SweetStaffData::GetStaffSkill(StaffSkillType staffSkillType) const {
  switch (staffSkillType) {
    case StaffSkillType::收费增加:
      return &RevenueBuff;
    case StaffSkillType::加快工作速度:
      return &WorkSpeedBuff;
    case StaffSkillType::减少升级时间:
      return &LevelUpBuff;
  }
  // Reached when a number outside the enum was cast to it.
  return nullptr;
}

// Level 2 of {5, 10, 20} gives 20, with nothing added up. To have a value at maximum level the
// list needs one entry more than Price.
int SweetStaffData::CurRevenueBuff() const { return EntryAt(RevenueBuff, Level(), ID, "RevenueBuff"); }

int SweetStaffData::CurWorkSpeedBuff() const { return EntryAt(WorkSpeedBuff, Level(), ID, "WorkSpeedBuff"); }

int SweetStaffData::CurLevelUpBuff() const { return EntryAt(LevelUpBuff, Level(), ID, "LevelUpBuff"); }

int SweetStaffData::CurTotalRevenueBuff() const { return CurRevenueBuff(); }

int SweetStaffData::CurTotalWorkSpeedBuff() const { return SumBelow(WorkSpeedBuff, Level()); }

int SweetStaffData::CurTotalLevelUpBuff() const { return SumBelow(LevelUpBuff, Level()); }

void SweetStaffData::DoLevelUp() {
  SetLevel(Level() + 1);
  GameEntry::Event()->Send(EventID::RefreshStaffUI);
}
