#pragma once
// Task records of the task chain and the single record of the Task table.

#include <string>

#include "data/BaseData.h"

struct SweetTaskData : BaseData {
  static constexpr const char* TypeName = "SweetTaskData";

  int StepID = 0;
  std::string Des;  // text key, also the key of the one-time completion notice
  int Type = 0;     // 1 build, 2 building level, 3 total item level of one kind
  std::string TargetID;
  int NeedCount = 0;
  int RewardType = 0;  // 1 money, anything else diamonds
  int Reward = 0;
  std::string BuildingID;
  int StepRewardType = 0;  // 2: the step pays StepReward diamonds
  int StepReward = 0;

  int CurCount() const;
  bool IsCompleted() const;
  void SetIsCompleted(bool value) const;
  bool IsReady2Complete() const;
  void OnTaskComplete() const;
  int TaskNumId() const;
};

struct TaskData : BaseData {
  static constexpr const char* TypeName = "TaskData";

  std::string Des;
  int Type = 0;
  std::string TargetID;
  int NeedCount = 0;
  int RewardType = 0;
  int Reward = 0;
  std::string BuildingID;
  int StateID = 0;

  int CurCount() const { return 0; }
  bool IsCompleted() const;
  void SetIsCompleted(bool value) const;
  bool IsReady2Complete() const { return NeedCount <= 0; }
};

// The digits of a record ID read as a number ("task_17" gives 17; none gives 0).
int TaskNumberOf(const std::string& id);
