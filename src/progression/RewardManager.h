#pragma once
// Daily and online rewards: the calendar day, the day of the 7-day cycle, the seconds played
// today and which rewards were taken. Claims are operations for a reward page to call.

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/TableRecords.h"
#include "engine/time/DateTime.h"

class RewardManager : public SingletonComponent<RewardManager> {
 public:
  engine::DateTime Today;
  bool HasGetDailyReward = false;
  bool IsGetAllOnlineReward = false;
  int OnlineSecond = 0;
  bool CanGetOnlineReward = false;
  int NextOnlineRewardCd = 0;
  double LimitTimes = 0;  // seconds from now to 23:59:59 of Today
  std::vector<OnlineRewardData>* onlineRewardDatas = nullptr;

  int CurDayID() const;
  int CurOnlineID() const;
  // The entry of the record's list that applies in the current cycle; null if there is none.
  const RewardData* GetDailyRewardData(const DailyRewardData& data) const;
  const RewardData* GetOnlineRewardData(const OnlineRewardData& data) const;
  bool CheckHasGetDailyReward(const std::string& id) const;
  bool CheckHasGetOnlineReward(const std::string& id) const;
  bool CheckCanGetOnlineReward(const std::string& id) const;
  // One step of the online scan; true stops the scan (the first reward not taken).
  bool Check(const std::string& id);
  void ScanOnlineRewards();
  int MaxOnlineSecond() const;
  void GetDailyReward(const RewardData& data, bool isAds);
  void GetOnlineReward(const RewardData& data);
  void CheckIsNewDay();
  // One second of play time (the play-time routine calls it once it runs).
  void AddOnlineSecond();

  void Update() override;

 protected:
  void OnSingletonInit() override;
};

// Gives the registry its way of creating GameEntry::Reward.
void RegisterRewardService();
