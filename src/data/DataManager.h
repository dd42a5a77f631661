#pragma once
// The balance tables and the economy: money and diamonds, the vault's capacity, income per
// minute, double money, sweet rain, offline time and the running research. Balances and
// timers live in the player-state store; this class keeps only the tables, the running
// research list and the tuning constants.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameDataManager.h"
#include "core/Singleton.h"
#include "data/DataIDs.h"
#include "data/ResearchSweetData.h"
#include "data/SweetBuildingData.h"
#include "data/SweetBuildingItemData.h"
#include "data/SweetStaffData.h"
#include "data/TableIndex.h"
#include "data/TableRecords.h"
#include "data/TaskRecords.h"
#include "engine/time/DateTime.h"

class DataManager : public SingletonComponent<DataManager> {
 public:
  // Reads one file below the assets folder ("JsonData/SweetBuilding.json"); nullopt on failure.
  using TableReader = std::function<std::optional<std::string>(const std::string& relativePath)>;

  DataManager() = default;

  // The same with any reader, so that tests can feed fixtures.
  void LoadTables(const TableReader& read);
  // "JsonData/" + name + ".json"
  static std::string TablePath(std::string_view tableName);

  // Each fixed step: completes at most one due research.
  void FixedUpdate() override;

  // ---- Lookups (a miss logs a warning and answers null) ----
  template <typename T>
  static T* GetData(std::string_view ID, std::vector<T>& Datas);

  DailyRewardData* GetDailyRewardData(DailyRewardID id);
  DailyRewardData* GetDailyRewardData(std::string_view id);
  std::vector<DailyRewardData>& GetAllDailyRewardData() { return _DailyRewardDatas; }
  OnlineRewardData* GetOnlineRewardData(OnlineRewardID id);
  OnlineRewardData* GetOnlineRewardData(std::string_view id);
  std::vector<OnlineRewardData>& GetAllOnlineRewardData() { return _OnlineRewardDatas; }
  ResearchSweetData* GetResearchSweetData(ResearchSweetID id);
  ResearchSweetData* GetResearchSweetData(std::string_view id);
  std::vector<ResearchSweetData>& GetAllResearchSweetData() { return _ResearchSweetDatas; }
  SweetBuildingData* GetSweetBuildingData(SweetBuildingID id);
  SweetBuildingData* GetSweetBuildingData(std::string_view id);
  std::vector<SweetBuildingData>& GetAllSweetBuildingData() { return _SweetBuildingDatas; }
  SweetBuildingItemData* GetSweetBuildingItemData(SweetBuildingItemID id);
  SweetBuildingItemData* GetSweetBuildingItemData(std::string_view id);
  SweetBuildingItemData* GetSweetBuildingItemData(std::string_view id, TableHint& hint);
  std::vector<SweetBuildingItemData>& GetAllSweetBuildingItemData() { return _SweetBuildingItemDatas; }
  SweetChangeData* GetSweetChangeData(SweetChangeID id);
  SweetChangeData* GetSweetChangeData(std::string_view id);
  std::vector<SweetChangeData>& GetAllSweetChangeData() { return _SweetChangeDatas; }
  SweetOrderData* GetSweetOrderData(SweetOrderID id);
  SweetOrderData* GetSweetOrderData(std::string_view id);
  std::vector<SweetOrderData>& GetAllSweetOrderData() { return _SweetOrderDatas; }
  // The first order record whose level equals the task step, or null.
  SweetOrderData* GetSweetOrderNumber(int taskStepID);
  SweetResearchUIData* GetSweetResearchUIData(SweetResearchUIID id);
  SweetResearchUIData* GetSweetResearchUIData(std::string_view id);
  std::vector<SweetResearchUIData>& GetAllSweetResearchUIData() { return _SweetResearchUIDatas; }
  SweetStaffData* GetSweetStaffData(SweetStaffID id);
  SweetStaffData* GetSweetStaffData(std::string_view id);
  SweetStaffData* GetSweetStaffData(std::string_view id, TableHint& hint);
  std::vector<SweetStaffData>& GetAllSweetStaffData() { return _SweetStaffDatas; }
  SweetTaskData* GetSweetTaskData(SweetTaskID id);
  SweetTaskData* GetSweetTaskData(std::string_view id);
  std::vector<SweetTaskData>& GetAllSweetTaskData() { return _SweetTaskDatas; }
  TaskData* GetTaskData(TaskID id);
  TaskData* GetTaskData(std::string_view id);
  std::vector<TaskData>& GetAllTaskData() { return _TaskDatas; }

  // ---- Tuning constants ----
  int maxResearching = 1;
  int OnceAdDoubleMoneyTime = 600;
  int DoubleMoneyMaxTime = 1800;
  int AdRefreshTime = 60;
  int OrderAircarft = 60;
  int MaxOffLineTime = 14400;
  int MinOffLineTime = 600;
  static constexpr int SweetRainingTime = 900;

  // ---- Balances ----
  double Money() const;
  void SetMoney(double value);
  double Diamond() const;
  void SetDiamond(double value);
  void AddMoney(double value, bool needRefreshUI, bool canBreak);
  void UseMoney(double value);
  void AddDiamond(double value);
  void UseDiamond(double value);

  // ---- Vault capacity ----
  int CurCapacity();
  int NextCapacity();
  bool IsFullMoney();

  // ---- Income and reward sizes ----
  double BaseMinuteGains();
  double OnceAdGetMoney();
  double OnceGetDiamond();

  // ---- Double money ----
  bool StartDoubleMoney();
  engine::DateTime DoubleMoneyStartDate() const;
  int CurDoubleMoneyTotalTime() const;
  int DoubleMoneyRemainingTime() const;
  bool InDoubleMoneyTimes() const { return DoubleMoneyRemainingTime() > 0; }
  int CurUseDoubleTimes() const;
  bool CanStartDoubleMoney() const;

  // ---- Sweet rain ----
  void StartSweetRain();
  void EndSweetRain();
  bool InSweetRaining() const;
  engine::DateTime SweetRainStartDate() const;
  int SweetRainRemainingTime() const;

  // ---- Offline time ----
  engine::DateTime ExitGameTime() const;
  void SetExitGameTime(engine::DateTime date);
  double TotalOffLineTime() const;
  // Whether the offline-earnings pop-up is due at start-up.
  bool CanShowOffLineReward() const;
  // min(offline seconds, MaxOffLineTime).
  int OffLineCountedTime() const;
  // BaseMinuteGains x counted time / 60 x 0.1 (the single-precision 0.1, widened).
  double OffLineReward();

  // ---- Running research ----
  bool CanResearch() const { return static_cast<int>(ResearchingDatas.size()) < maxResearching; }
  void AddResearchingDatas(ResearchSweetData* data);
  void RemoveResearchingDatas(ResearchSweetData* data);
  std::vector<ResearchSweetData*>& GetResearchingSweetData() { return ResearchingDatas; }
  void RebuildResearchingDatas();
  // Completes the first due running research, if any; true when one was completed.
  bool CheckResearchComplete();

  std::vector<ResearchSweetData*> ResearchingDatas;

 protected:
  // Reads every table through Util and rebuilds the running research list.
  void OnSingletonInit() override;

 private:
  std::vector<DailyRewardData> _DailyRewardDatas;
  std::vector<OnlineRewardData> _OnlineRewardDatas;
  std::vector<ResearchSweetData> _ResearchSweetDatas;
  std::vector<SweetBuildingData> _SweetBuildingDatas;
  std::vector<SweetBuildingItemData> _SweetBuildingItemDatas;
  std::vector<SweetChangeData> _SweetChangeDatas;
  std::vector<SweetOrderData> _SweetOrderDatas;
  std::vector<SweetResearchUIData> _SweetResearchUIDatas;
  std::vector<SweetStaffData> _SweetStaffDatas;
  std::vector<SweetTaskData> _SweetTaskDatas;
  std::vector<TaskData> _TaskDatas;
  TableIndex<DailyRewardData> _DailyRewardDatasIndex;
  TableIndex<OnlineRewardData> _OnlineRewardDatasIndex;
  TableIndex<ResearchSweetData> _ResearchSweetDatasIndex;
  TableIndex<SweetBuildingData> _SweetBuildingDatasIndex;
  TableIndex<SweetBuildingItemData> _SweetBuildingItemDatasIndex;
  TableIndex<SweetChangeData> _SweetChangeDatasIndex;
  TableIndex<SweetOrderData> _SweetOrderDatasIndex;
  TableIndex<SweetResearchUIData> _SweetResearchUIDatasIndex;
  TableIndex<SweetStaffData> _SweetStaffDatasIndex;
  TableIndex<SweetTaskData> _SweetTaskDatasIndex;
  TableIndex<TaskData> _TaskDatasIndex;

  // The top bar asks for the income per minute several times a second; it follows from the
  // tables and the store alone, so it is summed again only when the store changed in a way
  // that could alter it (or the tables were read again), with and without the double-money
  // factor, which follows the clock.
  struct MinuteGains {
    double plain = 0;
    double doubled = 0;
  };
  StoredAnswer<MinuteGains> minuteGains_;
  // Money and diamonds, read many times between two changes of the store (the top bar, the
  // bubbles, every payment): parsed again only when the store changed.
  mutable GameDataManager::StoredDouble money_, diamond_;
};

void LogMissingRecord(std::string_view id, std::string_view typeName);

template <typename T>
T* DataManager::GetData(std::string_view ID, std::vector<T>& Datas) {
  for (auto& data : Datas) {
    if (data.ID == ID) return &data;
  }
  LogMissingRecord(ID, T::TypeName);
  return nullptr;
}
