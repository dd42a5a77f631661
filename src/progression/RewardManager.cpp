/*
 * Keeps track of daily and online rewards and pays them out. The lasting state is in the game data
 * store, and the public fields mirror part of it for the pages to read. A routine adds each second
 * of play and rescans the online rewards, while Update watches for the end of the day and lets
 * CheckIsNewDay do the reset. Claiming sets the stored flag, pays the reward and sends a refresh
 * event.
 */
#include "progression/RewardManager.h"

#include "core/EventID.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/DataIDs.h"
#include "data/DataManager.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/time/Clock.h"

namespace {

GameDataManager& Store() { return *GameEntry::GameData(); }

std::string DailyKey(int day) { return EnumName(static_cast<DailyRewardID>(day)); }
// The name serves both as the store key of the claimed flag and as the id of the data record,
// which is why Check can use one string for both.
std::string OnlineKey(int number) { return EnumName(static_cast<OnlineRewardID>(number)); }

// A reward the player never claimed has no key to delete: not a fault, nothing to report.
void ForgetClaim(GameDataManager& store, const std::string& key) {
  if (store.HasKey(key)) store.DeleteKey(key);
}

// Entry 0 belongs to the first cycle only; later cycles run through entries 1 onward.
const RewardData* EntryOfCycle(const std::vector<RewardData>& list, const char* loopKey, const std::string& id) {
  // With three entries, counters 0, 1 and 2 pick entries 0, 1 and 2; a counter of 3 is written
  // back as 1 and picks entry 1. Reading an entry can therefore change the store.
  int k = Store().GetInt(loopKey, 0);
  if (k <= 0) {
    k = 0;
  } else if (k >= static_cast<int>(list.size())) {
    Store().SetInt(loopKey, 1);
    k = 1;
  }
  // Still out of range when the list is empty, or when it has one entry and the first cycle is
  // over.
  if (k >= static_cast<int>(list.size())) {
    engine::Log::Error(id + ": RewardDatas has no entry " + std::to_string(k));
    return nullptr;
  }
  return &list[static_cast<std::size_t>(k)];
}

// Play time starts to count only after the tutorial flag and then the loading flag are set, so
// seconds spent before that earn nothing.
engine::Routine PlayTime(RewardManager* self) {
  co_await engine::NextFrame();
  co_await engine::WaitUntil([] { return Store().GetBool("GuideID新手引导", false); });
  co_await engine::WaitUntil([] { return Store().GetBool("GameLoading", false); });
  for (;;) {
    co_await engine::WaitForSeconds(1.0f);
    self->AddOnlineSecond();
  }
}

}  // namespace

void RewardManager::OnSingletonInit() {
  if (auto* data = GameEntry::Data()) onlineRewardDatas = &data->GetAllOnlineRewardData();
  // Loads the saved OnlineSecond, which the routine started next counts up and writes back.
  CheckIsNewDay();
  StartRoutine(PlayTime(this), "OnlineTime");
}

// Measures from the stored day, not from the current date. At 23:59:29 LimitTimes is 30; from
// 23:59:59 it is 0 or less and the check runs each frame, but returns early until the date really
// changes.
void RewardManager::Update() {
  const engine::DateTime now = engine::Clock::Now();
  const engine::DateTime endOfDay = Today.Date().AddSeconds(23 * 3600 + 59 * 60 + 59);
  LimitTimes = endOfDay.SecondsSince(now);
  if (LimitTimes <= 0) CheckIsNewDay();
}

int RewardManager::CurDayID() const { return Store().GetInt("CurDay", 1); }

int RewardManager::CurOnlineID() const { return Store().GetInt("CurOnline", 1); }

const RewardData* RewardManager::GetDailyRewardData(const DailyRewardData& data) const {
  return EntryOfCycle(data.RewardDatas, "DayLoop", data.ID);
}

const RewardData* RewardManager::GetOnlineRewardData(const OnlineRewardData& data) const {
  return EntryOfCycle(data.RewardDatas, "OnlineLoop", data.ID);
}

bool RewardManager::CheckHasGetDailyReward(const std::string& id) const { return Store().GetBool(id, false); }

bool RewardManager::CheckHasGetOnlineReward(const std::string& id) const { return Store().GetBool(id, false); }

bool RewardManager::CheckCanGetOnlineReward(const std::string& id) const {
  auto* data = GameEntry::Data()->GetOnlineRewardData(id);
  return data && OnlineSecond >= data->TargetMinutes * 60;
}

// CanGetOnlineReward is cleared first, so it ends up false when all rewards are claimed. For an
// unclaimed reward not yet due the remaining time is stored: 10 minutes needed and 450 seconds
// played leave 150.
bool RewardManager::Check(const std::string& id) {
  CanGetOnlineReward = false;
  if (CheckHasGetOnlineReward(id)) return false;
  CanGetOnlineReward = CheckCanGetOnlineReward(id);
  if (!CanGetOnlineReward) {
    if (auto* data = GameEntry::Data()->GetOnlineRewardData(id)) NextOnlineRewardCd = data->TargetMinutes * 60 - OnlineSecond;
  }
  return true;
}

void RewardManager::ScanOnlineRewards() {
  for (int number = 1; number <= 4; ++number) {
    // Stops at the first unclaimed reward, so that later ones do not overwrite its availability
    // and countdown.
    if (Check(OnlineKey(number))) break;
  }
}

int RewardManager::MaxOnlineSecond() const {
  if (!onlineRewardDatas || onlineRewardDatas->empty()) return 0;
  // Takes the last record as the longest, so the table has to be in ascending order of
  // TargetMinutes.
  return onlineRewardDatas->back().TargetMinutes * 60;
}

void RewardManager::AddOnlineSecond() {
  ++OnlineSecond;
  Store().SetInt("OnlineTimes", OnlineSecond);
  ScanOnlineRewards();
}

// Every call pays, so the caller must have checked the claim before. CurDay is not moved here;
// that waits for the next new day.
void RewardManager::GetDailyReward(const RewardData& data, bool isAds) {
  Store().SetBool(DailyKey(CurDayID()), true);
  HasGetDailyReward = true;
  Store().SetBool("DateNowHasGet", true);
  const double m = isAds ? 2.0 : 1.0;
  auto* economy = GameEntry::Data();
  if (data.RewardType == 1) {
    // Money is counted in minutes of income: gains of 100, RewardNum 30 and the ad bonus give 2 *
    // 100 * 30 = 6000. Diamonds are paid by number alone.
    economy->AddMoney(m * economy->BaseMinuteGains() * data.RewardNum, true, false);
  } else if (data.RewardType == 2) {
    economy->AddDiamond(m * data.RewardNum);
  }
  GameEntry::Event()->Send(EventID::RefreshDailyItem);
}

void RewardManager::GetOnlineReward(const RewardData& data) {
  const int number = CurOnlineID();
  Store().SetBool(OnlineKey(number), true);
  if (number == 4) {
    IsGetAllOnlineReward = true;
    Store().SetBool("HasGetAllOnlineReward", true);
  }
  // After the fourth reward this stores 5, which stands until the new day puts it back to 1.
  Store().SetInt("CurOnline", number + 1);
  // Rescans after the claim flag is set, so the fields already describe the next reward when the
  // refresh event goes out.
  ScanOnlineRewards();
  auto* economy = GameEntry::Data();
  if (data.RewardType == 1) {
    economy->AddMoney(economy->BaseMinuteGains() * data.RewardNum, true, false);
  } else if (data.RewardType == 2) {
    economy->AddDiamond(data.RewardNum);
  }
  GameEntry::Event()->Send(EventID::RefreshOnlineItem);
}

void RewardManager::CheckIsNewDay() {
  auto& store = Store();
  IsGetAllOnlineReward = store.GetBool("HasGetAllOnlineReward", false);
  HasGetDailyReward = store.GetBool("DateNowHasGet", false);
  OnlineSecond = store.GetInt("OnlineTimes", 0);
  const engine::DateTime now = engine::Clock::Now();
  // On the very first run the current time becomes the stored day, and the date test below returns
  // without a reset.
  if (!store.HasKey("DateNow")) store.SetDateTime("DateNow", now);
  Today = store.GetDateTime("DateNow", now);
  // Any other date counts as one new day, however many days have passed.
  if (Today.Date() == now.Date()) return;

  // The cycle moves on only if the day's reward was taken; a missed day offers the same one again.
  // This has to be decided before HasGetDailyReward is cleared below.
  if (HasGetDailyReward) {
    if (CurDayID() == 7) {
      for (int day = 1; day <= 7; ++day) ForgetClaim(store, DailyKey(day));
      store.SetInt("DayLoop", store.GetInt("DayLoop", 0) + 1);
      store.SetInt("CurDay", 1);
    } else {
      store.SetInt("CurDay", CurDayID() + 1);
    }
  }
  OnlineSecond = 0;
  store.SetInt("OnlineTimes", 0);
  for (int number = 1; number <= 4; ++number) ForgetClaim(store, OnlineKey(number));
  // Goes up with every new day, whereas DayLoop goes up only after the seventh daily reward was
  // taken.
  store.SetInt("OnlineLoop", store.GetInt("OnlineLoop", 0) + 1);
  store.SetInt("CurOnline", 1);
  IsGetAllOnlineReward = false;
  store.SetBool("HasGetAllOnlineReward", false);
  HasGetDailyReward = false;
  store.SetBool("DateNowHasGet", false);

  // Saving the new date keeps the next check from resetting again. The events follow last, so
  // listeners read the finished state.
  store.SetDateTime("DateNow", now);
  Today = store.GetDateTime("DateNow", now);
  GameEntry::Event()->Send(EventID::RefreshDailyItem);
  GameEntry::Event()->Send(EventID::RefreshOnlineItem);
}

void RegisterRewardService() {
  GameEntry::RegisterService(ServiceSlot::Reward, [] { return ServiceRefOf(RewardManager::Instance()); });
}

// Part of every program that links the game: created by GameEntry in its slot's turn.
[[maybe_unused]] static const bool sw_self_registered = (RegisterRewardService(), true);
