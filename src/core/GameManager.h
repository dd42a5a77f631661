#pragma once
// Launch, pause, resume and quit of the application, and the offline heartbeat.
// The heartbeat stores "OfflineDate" every 60 s of real time while the game runs, so that
// a game ended without notice can tell when it last ran.

#include <string>

#include "core/EventID.h"
#include "core/Singleton.h"
#include "engine/routine/Routine.h"

class GameManager : public SingletonComponent<GameManager> {
 public:
  // Left at None; only its type matters.
  ::EventID EventID = ::EventID::None;
  // The number of EventID members (the size of every subscription array).
  int EventLength = 0;
  // Set by the loading page when the tutorial has not been completed.
  bool PlayGuide = false;

  // Logs "游戏开始" and opens the loading page (once the page manager registered its opener).
  void Launcher();
  // Resume: logs the time away since "OfflineDate" and starts the heartbeat.
  void SetOfflineDate();
  // The heartbeat: stores "OfflineDate", waits 60 s, starts the next heartbeat and ends.
  engine::Routine ResetOfflineTime();

  void OnApplicationQuit();
  void OnApplicationPause(bool pause) override;

  // The previous run ended without its quit notice when its last heartbeat or pause is later
  // than its exit time; the exit time then becomes that moment. Run once at start-up, before
  // anything reads "ExitGameTime" or the first heartbeat overwrites "OfflineDate".
  static void RecoverExitTime();

  // The UI's way of opening UIPage_Loading from Launcher.
  using LoadingOpener = void (*)();
  static void RegisterLoadingOpener(LoadingOpener open);

  // The engine's start-up resume notification: the first SetOfflineDate of the run.
  void Start() override;

  static constexpr const char* kHeartbeatName = "ResetOfflineTime";
  static constexpr double kHeartbeatSeconds = 60;

 protected:
  void OnSingletonInit() override;
};
