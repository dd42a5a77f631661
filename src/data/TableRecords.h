#pragma once
// The small plain records: rewards, orders and the factory change table.

#include <string>
#include <vector>

#include "data/BaseData.h"

struct RewardData {
  std::string IconName;
  int RewardType = 0;  // 1 money (RewardNum minutes of base income), 2 diamonds
  int RewardNum = 0;
};

struct DailyRewardData : BaseData {
  static constexpr const char* TypeName = "DailyRewardData";
  std::string Des;
  std::vector<RewardData> RewardDatas;
};

struct OnlineRewardData : BaseData {
  static constexpr const char* TypeName = "OnlineRewardData";
  int TargetMinutes = 0;
  std::vector<RewardData> RewardDatas;
};

struct SweetOrderData : BaseData {
  static constexpr const char* TypeName = "SweetOrderData";
  int level = 0;        // the task step it applies to
  int SweetNumber = 0;  // order size in batches of 20 goods
};

struct SweetChangeData : BaseData {
  static constexpr const char* TypeName = "SweetChangeData";
  std::string BuildingID;
  float ProduceTime = 0.0f;
  int ProduceCostNum = 0;
  int ProductMax = 0;
  int RawProductMax = 0;
};
