#pragma once
// The staff of a building, bought with diamonds; three skills that buff the building.

#include <string>
#include <vector>

#include "data/BaseData.h"
#include "engine/store/KeyValueStore.h"
#include "data/DataEnums.h"

struct SweetStaffData : BaseData {
  static constexpr const char* TypeName = "SweetStaffData";

  std::string Name;
  std::string Des;
  std::string IconName;
  std::vector<int> RevenueBuff;
  std::vector<int> WorkSpeedBuff;
  std::vector<int> LevelUpBuff;
  std::vector<int> Price;

  int Level() const;
  void SetLevel(int level) const;
  bool IsMaxLevel() const { return Level() >= static_cast<int>(Price.size()); }
  int CurPrice() const;
  // The skill's per-level list; null for a value that is no skill.
  const std::vector<int>* GetStaffSkill(StaffSkillType staffSkillType) const;
  int CurRevenueBuff() const;
  int CurWorkSpeedBuff() const;
  int CurLevelUpBuff() const;
  int CurTotalRevenueBuff() const;
  int CurTotalWorkSpeedBuff() const;
  int CurTotalLevelUpBuff() const;
  void DoLevelUp();

 private:
  // The level is read for every building's income and speed: its key is built once.
  mutable engine::StoreKey levelKey_;
};
