#pragma once
// One building of the map: its table fields and every rule about its progress. The progress
// itself lives in the player-state store and is read afresh on each question.

#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/DataEnums.h"
#include "data/TableIndex.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/DateTime.h"

struct SweetStaffData;

struct BuildStageRewardData {
  static constexpr const char* TypeName = "BuildStageRewardData";

  std::string BuildingName;  // not in the data: set from the owning building when fetched
  int Level = 0;
  int RewardStage = 0;
  int RewardType = 0;  // 1 = money, 2 = diamonds
  int RewardNum = 0;

  void Init(const std::string& name) { BuildingName = name; }
  bool CheckReward() const;
  void GetReward(bool isGet) const;
  std::string RewardKey() const;

 private:
  // RewardKey() kept as a key (the bubble asks it of every stage whenever the store moved),
  // made again when one of its parts is no longer what it was made from.
  const engine::StoreKey& Key() const;
  mutable engine::StoreKey key_;
  mutable std::string keyName_;
  mutable int keyLevel_ = 0;
  mutable int keyStage_ = 0;
};

struct BuildRewardData {
  std::vector<BuildStageRewardData> buildRewardDatas;
};

struct BuildItem {
  std::vector<std::string> ItemList;
};

struct SweetBuildingData : BaseData {
  static constexpr const char* TypeName = "SweetBuildingData";

  std::string Name;
  std::string Des;
  std::string IconName;
  std::string PreviewPictureName;
  std::vector<int> Property;
  std::vector<int> BaseValue;
  int MaxLevel = 0;
  std::string StaffID;
  std::vector<int> Price;
  std::vector<int> BuildTime;
  std::vector<BuildRewardData> BuildReward;
  std::vector<::BuildItem> BuildItem;
  std::vector<std::string> DependyResearchID;
  std::string DependyBuildingID;
  std::vector<int> EmployeeType;
  float ProduceTime = 0.0f;
  int ProduceCostNum = 0;
  int ProductMax = 0;
  int RawProductMax = 0;
  float factoryProduceFactor = 0.3f;
  float zzCarryFactor = 0.3f;
  std::vector<double> Capacity;

  // Level and unlocking.
  int Level() const;
  void SetLevel(int level) const;
  bool IsUnlock() const { return Level() > 0; }
  bool IsMaxLevel() const { return Level() >= MaxLevel; }
  void DoLevelUp();
  bool IsUnLockDependyBuilding() const;
  std::string CurDependyResearchID() const;
  bool CompleteDependyResearch() const;

  // Price and construction.
  int CurPrice() const;
  int CurBuildTime() const;
  engine::DateTime BuildDate() const;
  void SetBuildDate(engine::DateTime date) const;
  bool InBuilding() const;
  void SetInBuilding(bool value) const;
  int RemainingTime() const;

  // Items and capacity.
  std::vector<std::string> CurBuildingItem() const;
  std::vector<std::string> NextBuildingItem() const;
  int CurCapacity() const;
  int NextCapacity() const;

  // Buffs, in percent unless a factor.
  float GetItemBuff(int type) const;
  int GetTotalLevel(int type) const;
  float RevenueBuffByBuildingItem() const { return GetItemBuff(1); }
  float ProduceTimeBuffByBuildingItem() const { return GetItemBuff(2); }
  float WorkSpeedBuffByBuildingItem() const { return GetItemBuff(4); }
  float GratuityBuff() const { return GetItemBuff(7); }
  int RevenueBuffByStaff() const;
  int ProducetimeBuffByStaff() const;
  int LevelUpTimeByStaff() const;
  int RevenueBuffByResearch() const;
  void SetRevenueBuffByResearch(int value) const;
  int PriceBuffByResearch() const;
  void SetPriceBuffByResearch(int value) const;
  float TotalRevenueBuff() const;
  float TotalProduceTimeBuff() const;
  float TotalWorkSpeedBuff() const;
  float TotalPriceBuff() const;
  float TotalGratuityBuff() const;

  // Production and income.
  float CurProduceTimeForMin() const;
  float CurCarryNumberForMin() const;
  double FactoryMoneyForMin() const;
  // FactoryMoneyForMin without the double-money factor.
  float PlainFactoryMoneyForMin() const;
  double CarryBoxMoneyForMin() const;
  double CarryBoxMoney() const;
  double CarryBoxTipsMoney() const;

  // Workers and belts.
  int GetEmployeeNumber(::EmployeeType staffType) const;
  void AddEmployeeNumber(::EmployeeType staffType) const;
  int CurFactoryStaff() const;
  int CurConveyorBeltNum() const;
  void SetCurConveyorBeltNum(int value) const;

  // Stage rewards of the current level, each stamped with this building's Name.
  std::vector<BuildStageRewardData>& CurBuildStageRewardData();

 private:
  float BaseProductValue() const;
  std::vector<std::string> ItemsOfLevelIndex(int index) const;
  int FirstItemValue(int index) const;
  // Read by the building in every fixed step, by its bubble every 0.2 s and by the income per
  // minute the top bar shows.
  const engine::StoreKey& Key(engine::StoreKey& slot, const char* prefix) const;  // prefix + ID
  const engine::StoreKey& Key(engine::StoreKey& slot, const char* prefix, const std::string& suffix) const;
  mutable engine::StoreKey inBuildingKey_;
  mutable engine::StoreKey levelKey_;
  mutable engine::StoreKey priceBuffKey_;
  mutable engine::StoreKey revenueBuffKey_;
  mutable engine::StoreKey beltNumKey_;
  // Where the item and staff tables hold this building's items (as BuildItem) and its staff.
  TableHint& ItemHint(std::size_t level, std::size_t item) const;
  SweetStaffData* Staff() const;
  mutable std::vector<std::vector<TableHint>> itemHints_;
  mutable TableHint staffHint_;
};
