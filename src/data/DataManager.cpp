/*
 * Loads the JSON tables into vectors of records, finds records by ID, and works out the economy
 * from those tables and the player-state store. Lookups find nothing until LoadTables has run, and
 * the vault's capacity and the income both come from the building records. Setters write to the
 * store and getters read back through it, so balances, timers and income follow a store change
 * without being told. Running research is a list of pointers into the research table, filled from
 * stored flags at load and emptied as FixedUpdate finds research due.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <cmath>

#include "core/EventID.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/ServiceCalls.h"
#include "data/TableParser.h"
#include "engine/log/Log.h"

using data_services::Now;
using data_services::SecondsSince;
using data_services::Store;

void LogMissingRecord(std::string_view id, std::string_view typeName) {
  engine::Log::Warning("找不到ID为<color=red>" + std::string(id) + "</color>的" + std::string(typeName) + "数据");
}

std::string DataManager::TablePath(std::string_view tableName) {
  return "JsonData/" + std::string(tableName) + ".json";
}

namespace {
template <typename T>
void LoadTable(const DataManager::TableReader& read, std::string_view name, std::vector<T>& out) {
  const std::string path = DataManager::TablePath(name);
  auto text = read(path);
  // A table that can't be read ends up empty rather than keeping the records of an earlier load.
  if (!text) {
    out.clear();
    return;
  }
  // Problems are collected and logged one by one; none of them stops the remaining tables from
  // loading.
  std::vector<std::string> problems;
  ParseTable(*text, path, out, problems);
  for (const auto& problem : problems) engine::Log::Error(problem);
}
}  // namespace

void DataManager::OnSingletonInit() {
  auto* util = GameEntry::Util();
  // Without Util the tables stay empty, so later lookups log a warning and answer null.
  if (!util) {
    engine::Log::Error("DataManager: no Util to read the tables with");
    return;
  }
  LoadTables([util](const std::string& path) { return util->ReadFromStreamAssets(path); });
}

void DataManager::LoadTables(const TableReader& read) {
  // The cached income has to be dropped by hand: it watches the store, and reading new tables need
  // not change the store.
  minuteGains_ = {};
  LoadTable(read, "DailyReward", _DailyRewardDatas);
  LoadTable(read, "OnlineReward", _OnlineRewardDatas);
  LoadTable(read, "ResearchSweet", _ResearchSweetDatas);
  // Must come after ResearchSweet is read, because the list holds pointers into that vector and
  // refilling it would leave the old ones dangling.
  RebuildResearchingDatas();
  LoadTable(read, "SweetBuilding", _SweetBuildingDatas);
  LoadTable(read, "SweetBuildingItem", _SweetBuildingItemDatas);
  LoadTable(read, "SweetChange", _SweetChangeDatas);
  LoadTable(read, "SweetOrder", _SweetOrderDatas);
  LoadTable(read, "SweetResearchUI", _SweetResearchUIDatas);
  LoadTable(read, "SweetStaff", _SweetStaffDatas);
  LoadTable(read, "SweetTask", _SweetTaskDatas);
  LoadTable(read, "Task", _TaskDatas);
}

void DataManager::FixedUpdate() { CheckResearchComplete(); }

// ---- Lookups ----

#define SW_TABLE_LOOKUPS(Record, IdType, List)                                                       \
  Record* DataManager::Get##Record(IdType id) { return Get##Record(EnumName(id)); }                  \
  Record* DataManager::Get##Record(std::string_view id) {                                            \
    if (Record* found = List##Index.Find(id, List)) return found;                                    \
    LogMissingRecord(id, Record::TypeName);                                                          \
    return nullptr;                                                                                  \
  }

#define SW_TABLE_HINTED_LOOKUP(Record, List)                                                         \
  Record* DataManager::Get##Record(std::string_view id, TableHint& hint) {                           \
    if (Record* found = List##Index.Find(id, List, hint)) return found;                              \
    LogMissingRecord(id, Record::TypeName);                                                          \
    return nullptr;                                                                                  \
  }

// Each line defines an enum and a string overload. The enum one searches by the member's name, so
// members must be spelled exactly like the IDs in the table. The macro pastes "Index" onto the
// list's name, so _TaskDatas needs a TableIndex member called _TaskDatasIndex.
SW_TABLE_LOOKUPS(DailyRewardData, DailyRewardID, _DailyRewardDatas)
SW_TABLE_LOOKUPS(OnlineRewardData, OnlineRewardID, _OnlineRewardDatas)
SW_TABLE_LOOKUPS(ResearchSweetData, ResearchSweetID, _ResearchSweetDatas)
SW_TABLE_LOOKUPS(SweetBuildingData, SweetBuildingID, _SweetBuildingDatas)
SW_TABLE_LOOKUPS(SweetBuildingItemData, SweetBuildingItemID, _SweetBuildingItemDatas)
SW_TABLE_LOOKUPS(SweetChangeData, SweetChangeID, _SweetChangeDatas)
SW_TABLE_LOOKUPS(SweetOrderData, SweetOrderID, _SweetOrderDatas)
SW_TABLE_LOOKUPS(SweetResearchUIData, SweetResearchUIID, _SweetResearchUIDatas)
SW_TABLE_LOOKUPS(SweetStaffData, SweetStaffID, _SweetStaffDatas)
SW_TABLE_LOOKUPS(SweetTaskData, SweetTaskID, _SweetTaskDatas)
SW_TABLE_LOOKUPS(TaskData, TaskID, _TaskDatas)
#undef SW_TABLE_LOOKUPS
// Asked for each item and the staff of every building whenever the income is summed again.
SW_TABLE_HINTED_LOOKUP(SweetBuildingItemData, _SweetBuildingItemDatas)
SW_TABLE_HINTED_LOOKUP(SweetStaffData, _SweetStaffDatas)
#undef SW_TABLE_HINTED_LOOKUP

SweetOrderData* DataManager::GetSweetOrderNumber(int taskStepID) {
  // A step without an order is a quiet null here; unlike the lookups by ID, no warning is logged.
  for (auto& order : _SweetOrderDatas) {
    if (order.level == taskStepID) return &order;
  }
  return nullptr;
}

// ---- Balances ----

double DataManager::Money() const { return Store().ReadThrough(money_, "Money", 500.0); }

// Only the store is written. The cached money_ is left alone, since Money() parses the value again
// once the store has changed.
void DataManager::SetMoney(double value) { Store().SetDouble("Money", value); }

double DataManager::Diamond() const { return Store().ReadThrough(diamond_, "Diamond", 0.0); }

void DataManager::SetDiamond(double value) { Store().SetDouble("Diamond", value); }

// With canBreak false the vault limits the balance: at capacity 1000, 950 + 100 is stored as 1000,
// while a balance already above 1000 is left as it is and not cut down. With canBreak true the
// full sum is stored whatever the capacity.
void DataManager::AddMoney(double value, bool needRefreshUI, bool canBreak) {
  auto* events = GameEntry::Event();
  // The gain animation plays even when the vault is full and nothing is added.
  events->Send(EventID::AddReward, static_cast<int>(AdRewardType::Money), value);
  const double money = Money();
  if (!canBreak) {
    const double capacity = CurCapacity();
    if (money > capacity) return;
    if (money + value > capacity) {
      SetMoney(capacity);
      // A gain cut off at the capacity refreshes the pages even when needRefreshUI is false.
      events->Send(EventID::RefreshDataUI);
      return;
    }
  }
  SetMoney(money + value);
  if (needRefreshUI) events->Send(EventID::RefreshDataUI);
}

void DataManager::UseMoney(double value) {
  // A payment larger than the balance empties it instead of taking it below zero: 30 - 50 stores
  // 0.
  SetMoney(std::max(0.0, Money() - value));
  GameEntry::Event()->Send(EventID::RefreshDataUI);
}

void DataManager::AddDiamond(double value) {
  SetDiamond(Diamond() + value);
  GameEntry::Event()->Send(EventID::AddReward, static_cast<int>(AdRewardType::Diamond), value);
  GameEntry::Event()->Send(EventID::RefreshDataUI);
}

void DataManager::UseDiamond(double value) {
  SetDiamond(Diamond() - value);
  GameEntry::Event()->Send(EventID::RefreshDataUI);
}

// ---- Vault capacity ----

int DataManager::CurCapacity() {
  // A missing vault record counts as capacity 0, so IsFullMoney then answers true for a balance of
  // 0 or more, and AddMoney with canBreak false keeps none of the gain.
  auto* vault = GetSweetBuildingData(SweetBuildingID::金库);
  return vault ? vault->CurCapacity() : 0;
}

int DataManager::NextCapacity() {
  auto* vault = GetSweetBuildingData(SweetBuildingID::金库);
  return vault ? vault->NextCapacity() : 0;
}

bool DataManager::IsFullMoney() { return Money() >= CurCapacity(); }

// ---- Income and reward sizes ----

double DataManager::BaseMinuteGains() {
  const MinuteGains& gains = minuteGains_.Of(Store(), [this] {
    // Each building's money is doubled before it is added, as the total always was.
    MinuteGains sums;
    // Walks the enum rather than the table. The vault is left out of the income, and a building
    // counts from level 1.
    for (const auto& entry : EnumEntries<SweetBuildingID>()) {
      const auto id = static_cast<SweetBuildingID>(entry.value);
      if (id == SweetBuildingID::None || id == SweetBuildingID::金库) continue;
      auto* building = GetSweetBuildingData(id);
      if (!building || building->Level() <= 0) continue;
      const double money = static_cast<double>(building->PlainFactoryMoneyForMin());
      sums.plain += money;
      sums.doubled += money * 2.0;
    }
    return sums;
  });
  // Chosen on each call, outside the cached sums: the bonus runs out by the clock without a store
  // change, so a cached choice would stay doubled.
  return DoubleMoneyRemainingTime() > 0 ? gains.doubled : gains.plain;
}

namespace {
// A store without a saved step reads as step 1, which selects the lower rewards below.
int CurrentTaskStep() { return Store().GetInt("TaskStateID", 1); }
}  // namespace

// At an income of 100 a minute, step 19 gives 600 and step 20 gives 20000. BaseMinuteGains already
// includes the double-money factor, so a running bonus raises this too.
double DataManager::OnceAdGetMoney() { return BaseMinuteGains() * (CurrentTaskStep() < 20 ? 6.0 : 200.0); }

double DataManager::OnceGetDiamond() { return CurrentTaskStep() < 20 ? 30.0 : 60.0; }

// ---- Double money ----

bool DataManager::StartDoubleMoney() {
  // An expired bonus starts afresh with a new date and a single period. Extending the old total
  // instead would also charge the seconds that passed while no bonus ran.
  if (DoubleMoneyRemainingTime() <= 0) {
    Store().SetDateTime("DoubleMoneyDate", Now());
    Store().SetDouble("DoubleMoneyTotalTime", OnceAdDoubleMoneyTime);
    return true;
  }
  if (!CanStartDoubleMoney()) return false;
  // One more period on top of the running one; fewer than three were in use, so the
  // remaining time stays within DoubleMoneyMaxTime.
  Store().SetDouble("DoubleMoneyTotalTime", CurDoubleMoneyTotalTime() + OnceAdDoubleMoneyTime);
  return true;
}

// With nothing stored the start is now and the total is 0, so the remaining time is 0 and no bonus
// runs.
engine::DateTime DataManager::DoubleMoneyStartDate() const { return Store().GetDateTime("DoubleMoneyDate", Now()); }

int DataManager::CurDoubleMoneyTotalTime() const {
  return static_cast<int>(Store().GetDouble("DoubleMoneyTotalTime", 0.0));
}

// Falls to zero and below once the bonus is over, because the stored date and total are not
// cleared at its end; compare with > 0.
int DataManager::DoubleMoneyRemainingTime() const {
  return CurDoubleMoneyTotalTime() - SecondsSince(DoubleMoneyStartDate());
}

// A period that has begun counts in full: 601 seconds left are two periods of 600, and 600 are
// one.
int DataManager::CurUseDoubleTimes() const {
  return static_cast<int>(std::ceil(static_cast<double>(DoubleMoneyRemainingTime()) / OnceAdDoubleMoneyTime));
}

// With the default 600 and 1800, three periods are allowed. 1100 seconds left count as two, so one
// more may be added, giving 1700; those count as three, and a further start is refused.
bool DataManager::CanStartDoubleMoney() const {
  const int periods = static_cast<int>(std::ceil(static_cast<double>(DoubleMoneyMaxTime) / OnceAdDoubleMoneyTime));
  return periods > CurUseDoubleTimes();
}

// ---- Sweet rain ----

void DataManager::StartSweetRain() {
  Store().SetBool("InSweetRaining", true);
  Store().SetDateTime("SweetRainDate", Now());
}

// The flag is not tied to the clock: InSweetRaining stays true past the 900 seconds until this is
// called.
void DataManager::EndSweetRain() { Store().SetBool("InSweetRaining", false); }

bool DataManager::InSweetRaining() const { return Store().GetBool("InSweetRaining", false); }

engine::DateTime DataManager::SweetRainStartDate() const { return Store().GetDateTime("SweetRainDate", Now()); }

// Counts from the stored date alone and ignores the flag, so it goes below zero after the rain.
// With no stored date it reads the full 900.
int DataManager::SweetRainRemainingTime() const { return SweetRainingTime - SecondsSince(SweetRainStartDate()); }

// ---- Offline time ----

engine::DateTime DataManager::ExitGameTime() const { return Store().GetDateTime("ExitGameTime", Now()); }

void DataManager::SetExitGameTime(engine::DateTime date) { Store().SetDateTime("ExitGameTime", date); }

// Stays a double so that a very long absence fits; OffLineCountedTime applies its cap before
// narrowing to int. Without a saved exit time the result is 0.
double DataManager::TotalOffLineTime() const { return std::trunc(Now().SecondsSince(ExitGameTime())); }

// EnableOfflineMode is off until the store says otherwise, and the minimum itself is not enough:
// 600 seconds answer false, 601 true.
bool DataManager::CanShowOffLineReward() const {
  return Store().GetBool("EnableOfflineMode", false) && TotalOffLineTime() > MinOffLineTime;
}

int DataManager::OffLineCountedTime() const {
  return static_cast<int>(std::min(TotalOffLineTime(), static_cast<double>(MaxOffLineTime)));
}

// At an income of 100 a minute, two hours away give 100 * 7200 / 60 * 0.1, about 1200. Anything
// past 14400 seconds adds nothing.
double DataManager::OffLineReward() {
  constexpr double kOffLineFactor = static_cast<double>(0.1f);
  return BaseMinuteGains() * OffLineCountedTime() / 60.0 * kOffLineFactor;
}

// ---- Running research ----

void DataManager::AddResearchingDatas(ResearchSweetData* data) {
  // Duplicates are found by address, so pass the record inside the table and not a copy.
  // maxResearching is not checked here; research_actions::Start asks CanResearch first.
  if (std::find(ResearchingDatas.begin(), ResearchingDatas.end(), data) != ResearchingDatas.end()) {
    engine::Log::Error("请勿重复添加研究数据!");
    return;
  }
  ResearchingDatas.push_back(data);
  engine::Log::Info("========开始研究：" + data->ID);
}

void DataManager::RemoveResearchingDatas(ResearchSweetData* data) {
  std::erase(ResearchingDatas, data);
}

// Restores the list from the stored flags. A research whose time ran out while the game was closed
// is listed too, and a later FixedUpdate completes it.
void DataManager::RebuildResearchingDatas() {
  ResearchingDatas.clear();
  for (auto& research : _ResearchSweetDatas) {
    if (research.InResearch()) ResearchingDatas.push_back(&research);
  }
}

bool DataManager::CheckResearchComplete() {
  for (auto* research : ResearchingDatas) {
    // A remaining time of exactly 0 is due. When several are due, the others wait for later calls.
    if (research->RemainingTime() > 0) continue;
    engine::Log::Info("========研究完成：" + research->ID);
    research->DoStudy();  // removes it from the list; stop walking
    return true;
  }
  return false;
}
