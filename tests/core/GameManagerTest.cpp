// Launch, the offline heartbeat, pause, resume and quit, across restarts and crashes.
#include <gtest/gtest.h>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/GameManager.h"
#include "core/UserData.h"
#include "support/GameFixture.h"

using engine::DateTime;
using engine::LogLevel;

namespace {

// Plays out sessions on a controlled clock and checks two stored moments: OfflineDate, the trace
// renewed while the game runs, and ExitGameTime, the end of a session. Launch, heartbeat and pause
// write the trace; a quit writes the exit time. At the next start a trace newer than the exit time
// shows that the session ended without notice, and it then becomes the exit time. SetUp starts the
// game without stepping it, so the tests decide when the first frame launches it.
class GameManagerTest : public GameFixture {
 protected:
  void SetUp() override { StartGame(); }
  // Looked up anew on each call, since several tests restart the game and an earlier pointer would
  // belong to the old one.
  GameDataManager& data() { return *GameEntry::GameData(); }
  // Passes an explicit empty default. The getter's own default is the present moment, which would
  // make a missing trace look freshly written.
  DateTime Stored(const char* key) { return data().GetDateTime(key, DateTime()); }
  // The store keeps date-times to the millisecond.
  static void ExpectNear(DateTime stored, DateTime expected) {
    // Two milliseconds leave room for the finer part that storing cuts off.
    EXPECT_NEAR(stored.SecondsSince(expected), 0, 0.002) << stored.ToIsoString() << " vs " << expected.ToIsoString();
  }
  static std::string AwayLog(long long seconds) {
    return "本次离线时长:<color=green>" + std::to_string(seconds) + "秒</color>";
  }
};

TEST_F(GameManagerTest, TheFirstFrameLaunchesAndStartsTheHeartbeat) {
  EXPECT_FALSE(logs.Has(LogLevel::Info, "游戏开始"));
  game().Step(0.1);
  EXPECT_EQ(logs.Count(LogLevel::Info, "游戏开始"), 1);
  EXPECT_TRUE(logs.Has(LogLevel::Info, AwayLog(0)));  // first start: no trace yet
  EXPECT_EQ(game().targetFrameRate(), 60);
  // The first beat comes with the launch itself, at 0.1 s, not a full interval later.
  ExpectNear(Stored(UserData::OfflineDate), TestGame::kStart.AddSeconds(0.1));
}

TEST_F(GameManagerTest, TheHeartbeatKeepsTheTraceAtMostSixtySecondsOld) {
  game().Step(0.1);
  // 59.8 s after the first beat the next one is not due. The further 0.5 s below reaches 60.4 s,
  // past the beat expected near 60.1 s.
  test.Run(59.8, 0.1);
  ExpectNear(Stored(UserData::OfflineDate), TestGame::kStart.AddSeconds(0.1));
  test.Run(0.5, 0.1);
  EXPECT_GE(Stored(UserData::OfflineDate), TestGame::kStart.AddSeconds(60));
  // Also while the game's time is stopped.
  engine::Time::SetTimeScale(0);
  // With the time scale at 0 a beat can only come from real time. 61 s is longer than one
  // interval, so the trace must have been renewed.
  test.Run(61, 0.5);
  EXPECT_GE(Stored(UserData::OfflineDate), engine::Clock::Now().AddSeconds(-60));
}

TEST_F(GameManagerTest, PauseStoresTheMomentAndStopsTheHeartbeat) {
  game().Step(0.1);
  // Ten seconds are too short for a second beat, so the moment found below must come from the
  // pause.
  test.Run(10);
  game().Pause(true);
  const DateTime paused = engine::Clock::Now();
  ExpectNear(Stored(UserData::OfflineDate), paused);
  // Long enough for two beats, had the heartbeat kept running.
  test.Run(130, 1);
  ExpectNear(Stored(UserData::OfflineDate), paused);  // no heartbeat while away
  game().Pause(false);
  EXPECT_TRUE(logs.Has(LogLevel::Info, AwayLog(130)));
  // Resuming renews the trace at once, so the 130 s just reported cannot be counted again.
  ExpectNear(Stored(UserData::OfflineDate), engine::Clock::Now());
  // One heartbeat only, also after a second resume.
  game().Pause(false);
  test.Run(61, 1);
  EXPECT_GE(Stored(UserData::OfflineDate), engine::Clock::Now().AddSeconds(-60));
}

TEST_F(GameManagerTest, QuitStoresTheExitTime) {
  game().Step(0.1);
  test.Run(100, 1);
  const DateTime quit = engine::Clock::Now();
  game().Quit();
  ExpectNear(Stored(UserData::ExitGameTime), quit);
  // The next start, an hour later, must not overwrite the exit time of a regular quit.
  ASSERT_TRUE(test.Restart(false, 3600));
  ExpectNear(Stored(UserData::ExitGameTime), quit);
}

TEST_F(GameManagerTest, AfterACrashOfflineTimeCountsFromTheLastHeartbeat) {
  game().Step(0.1);
  game().Quit();  // an old, clean exit
  ASSERT_TRUE(test.Restart(false, 1000));
  game().Step(0.1);
  test.Run(150, 1);  // heartbeats at about 0, 60, 120 s
  const DateTime lastBeat = Stored(UserData::OfflineDate);
  // The condition the next start relies on: the trace is newer than the old exit time.
  ASSERT_GT(lastBeat, Stored(UserData::ExitGameTime));
  // The earlier launches logged offline times as well; clearing leaves just the report of the last
  // start.
  logs.Clear();
  ASSERT_TRUE(test.Restart(false, 7200));  // ended without notice
  EXPECT_EQ(Stored(UserData::ExitGameTime), lastBeat);
  game().Step(0.1);
  // Truncated to whole seconds like the log text. About 30 s passed after the last beat and 7200 s
  // between the sessions, so roughly 7230.
  const auto away = static_cast<long long>(engine::Clock::Now().SecondsSince(lastBeat));
  EXPECT_TRUE(logs.Has(LogLevel::Info, AwayLog(away))) << away;
}

TEST_F(GameManagerTest, ACleanQuitKeepsItsExitTime) {
  game().Step(0.1);
  // Shorter than an interval, so the last beat dates from the first frame and lies before the exit
  // time, which therefore stands.
  test.Run(30, 1);
  game().Quit();
  const DateTime quit = Stored(UserData::ExitGameTime);
  ASSERT_TRUE(test.Restart(false, 900));
  EXPECT_EQ(Stored(UserData::ExitGameTime), quit);
}

TEST_F(GameManagerTest, AfterAPauseAndAKillOfflineTimeCountsFromThePause) {
  game().Step(0.1);
  test.Run(20, 1);
  // The pause leaves the newest trace, and the kill adds nothing to it; the next start takes that
  // moment as the exit time.
  game().Pause(true);
  const DateTime paused = engine::Clock::Now();
  ASSERT_TRUE(test.Restart(false, 5000));
  ExpectNear(Stored(UserData::ExitGameTime), paused);
}

}  // namespace
