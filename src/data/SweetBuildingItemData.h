#pragma once
// A building item bought with money, level by level.

#include <string>
#include <vector>

#include "data/BaseData.h"
#include "engine/store/KeyValueStore.h"

struct SweetBuildingItemData : BaseData {
  static constexpr const char* TypeName = "SweetBuildingItemData";

  std::string Name;
  std::string Des;
  std::string IconName;
  int Type = 0;   // item kind 1..7
  int Value = 0;  // percent per level, or the vault capacity
  std::vector<int> Price;
  std::string BuildingID;
  int IndexId = 0;

  int Level() const;
  void SetLevel(int level) const;
  bool IsMaxLevel() const { return Level() >= AllUpgradePoints(); }
  int AllUpgradePoints() const { return static_cast<int>(Price.size()); }
  int CurPrice() const;
  int CurBuffCount() const { return Level() * Value; }
  void DoLevelUp();

 private:
  // The level is read for every building's income and speed: its key is built once.
  mutable engine::StoreKey levelKey_;
};
