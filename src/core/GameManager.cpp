/*
 * Keeps the two stored moments from which time away is measured: OfflineDate, renewed by a
 * self-restarting heartbeat and on pause, and ExitGameTime, written on quit. RecoverExitTime runs
 * before the heartbeat starts and repairs the exit time after a run that ended without notice.
 */
#include "core/GameManager.h"

#include <cmath>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/UserData.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace {
GameManager::LoadingOpener& loadingOpener() {
  static GameManager::LoadingOpener open = nullptr;
  return open;
}
}  // namespace

void GameManager::OnSingletonInit() { EventLength = static_cast<int>(EnumCount<::EventID>()); }

void GameManager::RegisterLoadingOpener(LoadingOpener open) { loadingOpener() = open; }

void GameManager::Start() { SetOfflineDate(); }

void GameManager::Launcher() {
  engine::Log::Info("游戏开始");
  if (LoadingOpener open = loadingOpener()) open();
}

void GameManager::SetOfflineDate() {
  if (GameDataManager* data = GameEntry::GameData()) {
    const engine::DateTime now = engine::Clock::Now();
    // Without a stored date the fallback is now, which makes the time away 0. The read has to come
    // before the heartbeat starts, since that overwrites the date.
    const engine::DateTime last = data->GetDateTime(UserData::OfflineDate, now);
    const auto away = static_cast<long long>(std::trunc(now.SecondsSince(last)));
    engine::Log::Info("本次离线时长:<color=green>" + std::to_string(away) + "秒</color>");
  }
  // One heartbeat at a time, also when resumed twice.
  StopRoutine(kHeartbeatName);
  StartRoutine(ResetOfflineTime(), kHeartbeatName);
}

engine::Routine GameManager::ResetOfflineTime() {
  if (GameDataManager* data = GameEntry::GameData())
    data->SetDateTime(UserData::OfflineDate, engine::Clock::Now());
  // Real time, so that a paused time scale does not let the trace grow old.
  co_await engine::WaitForSecondsRealtime(static_cast<float>(kHeartbeatSeconds));
  // Restarted under the same name, so that StopRoutine finds whichever heartbeat is current.
  StartRoutine(ResetOfflineTime(), kHeartbeatName);
}

void GameManager::OnApplicationQuit() {
  if (GameDataManager* data = GameEntry::GameData())
    data->SetDateTime(UserData::ExitGameTime, engine::Clock::Now());
}

void GameManager::OnApplicationPause(bool pause) {
  if (!pause) {
    SetOfflineDate();
    return;
  }
  // Stored at once, so that the time away counts from the pause and not from a heartbeat up to 60
  // s older.
  if (GameDataManager* data = GameEntry::GameData())
    data->SetDateTime(UserData::OfflineDate, engine::Clock::Now());
  StopRoutine(kHeartbeatName);
}

void GameManager::RecoverExitTime() {
  GameDataManager* data = GameEntry::GameData();
  if (!data || !data->HasKey(UserData::OfflineDate)) return;
  const engine::DateTime lastAlive = data->GetDateTime(UserData::OfflineDate);
  // With the last heartbeat at 10:05, an exit time of 10:06 is a proper quit and stays, while one
  // of 9:00 belongs to an earlier run and becomes 10:05. A missing exit time is filled in the same
  // way.
  if (data->HasKey(UserData::ExitGameTime) && data->GetDateTime(UserData::ExitGameTime) >= lastAlive) return;
  data->SetDateTime(UserData::ExitGameTime, lastAlive);
}
