// Daily and online rewards across calendar days.
#include "data/DataTestGame.h"
#include "progression/RewardManager.h"

namespace {

// Checks the daily and online rewards by writing save keys or manager fields directly, moving the
// clock, and reading back both the manager and the store. SetUp fetches the shared manager once
// the base fixture has built the game, and the helpers claim the current day's reward and step
// over calendar days. A claim has to come before the day change it should affect, because the day
// check is what moves the cycle on and clears old claims.
class RewardManagerTest : public DataTestGame {
 protected:
  void SetUp() override {
    DataTestGame::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    rewards = RewardManager::Instance();
    ASSERT_NE(rewards, nullptr);
  }
  // The day check runs once, explicitly, after the clock has moved, even when several days are
  // skipped.
  void NextDay(int days = 1) {
    Advance(days * 86400.0);
    rewards->CheckIsNewDay();
  }
  // Follows whatever CurDay the test has stored and claims the plain reward; true as the last
  // argument asks for the doubled one.
  void TakeToday() {
    auto* day = data->GetDailyRewardData(static_cast<DailyRewardID>(rewards->CurDayID()));
    rewards->GetDailyReward(*rewards->GetDailyRewardData(*day), false);
  }

  RewardManager* rewards = nullptr;
};

TEST_F(RewardManagerTest, CycleAdvancesOnlyOnDaysWhoseRewardWasTaken) {
  store->SetInt("CurDay", 3);
  TakeToday();
  EXPECT_TRUE(rewards->CheckHasGetDailyReward("daily_3"));
  NextDay();
  EXPECT_EQ(rewards->CurDayID(), 4);
  EXPECT_FALSE(rewards->HasGetDailyReward);
  NextDay();  // not taken on day 4
  EXPECT_EQ(rewards->CurDayID(), 4);
}

TEST_F(RewardManagerTest, AfterDaySevenTheCycleRestartsWithTheNextEntries) {
  auto* first = data->GetDailyRewardData(DailyRewardID::daily_1);
  EXPECT_EQ(rewards->GetDailyRewardData(*first)->RewardNum, 3);  // first cycle: entry 0
  // Planted by hand so that the restart has an older claim to erase besides daily_7, which
  // TakeToday makes.
  store->SetBool("daily_2", true);
  store->SetInt("CurDay", 7);
  TakeToday();
  NextDay();
  EXPECT_EQ(rewards->CurDayID(), 1);
  EXPECT_FALSE(store->HasKey("daily_2"));
  EXPECT_FALSE(store->HasKey("daily_7"));
  EXPECT_EQ(store->GetInt("DayLoop", 0), 1);
  EXPECT_EQ(rewards->GetDailyRewardData(*first)->RewardNum, 6);
  // A counter past the list wraps to entry 1.
  store->SetInt("DayLoop", 3);
  // This lookup also repairs the counter: the stored 3 has become 1 when the next line reads it.
  EXPECT_EQ(rewards->GetDailyRewardData(*first)->RewardNum, 6);
  EXPECT_EQ(store->GetInt("DayLoop", 0), 1);
}

TEST_F(RewardManagerTest, ANewDayForgetsTheClaimsMadeAndReportsNoneOfThoseNeverMade) {
  store->SetBool("online_1", true);
  store->SetBool("online_2", true);
  store->SetInt("CurOnline", 3);
  NextDay();
  EXPECT_EQ(rewards->CurOnlineID(), 1);
  EXPECT_FALSE(store->HasKey("online_1"));
  EXPECT_FALSE(store->HasKey("online_2"));
  // online_3 was never stored, so clearing the claims must not log an error for it.
  for (const auto& [level, text] : logs) EXPECT_NE(level, engine::LogLevel::Error) << text;
}

TEST_F(RewardManagerTest, OnlineRewardBecomesClaimableAfterItsMinutes) {
  rewards->ScanOnlineRewards();
  EXPECT_FALSE(rewards->CanGetOnlineReward);
  EXPECT_EQ(rewards->NextOnlineRewardCd, 300);
  // Seconds are counted by calls, not by the clock: 299 of them leave 1 of the 300, and the next
  // one opens the claim.
  for (int s = 0; s < 299; ++s) rewards->AddOnlineSecond();
  EXPECT_EQ(rewards->NextOnlineRewardCd, 1);
  EXPECT_FALSE(rewards->CanGetOnlineReward);
  rewards->AddOnlineSecond();
  EXPECT_TRUE(rewards->CanGetOnlineReward);
  EXPECT_EQ(store->GetInt("OnlineTimes", 0), 300);
  EXPECT_EQ(rewards->MaxOnlineSecond(), 1800);
}

TEST_F(RewardManagerTest, ClaimingTheFourthOnlineRewardTakesThemAll) {
  RewardData diamonds{"", 2, 4};
  store->SetInt("CurOnline", 4);
  // With three claims already stored, the one below is the last that is open.
  for (int n = 1; n <= 3; ++n) store->SetBool("online_" + std::to_string(n), true);
  rewards->OnlineSecond = 1800;
  Record({EventID::RefreshOnlineItem});
  rewards->GetOnlineReward(diamonds);
  EXPECT_TRUE(rewards->IsGetAllOnlineReward);
  EXPECT_TRUE(store->GetBool("HasGetAllOnlineReward", false));
  EXPECT_EQ(rewards->CurOnlineID(), 5);
  EXPECT_FALSE(rewards->CanGetOnlineReward);
  EXPECT_EQ(data->Diamond(), 4.0);
  EXPECT_EQ(Count(EventID::RefreshOnlineItem), 1);
  // The next day everything starts again.
  NextDay();
  EXPECT_EQ(rewards->CurOnlineID(), 1);
  EXPECT_EQ(rewards->OnlineSecond, 0);
  EXPECT_FALSE(store->HasKey("online_4"));
  EXPECT_EQ(store->GetInt("OnlineLoop", 0), 1);
}

TEST_F(RewardManagerTest, DoubledDailyMoneyIsMinutesOfIncomeCappedByTheVault) {
  Building(SweetBuildingID::金库).SetLevel(1);           // capacity 1000
  Building(SweetBuildingID::可可果工厂).SetLevel(1);  // 150 per minute
  data->SetMoney(0);
  rewards->GetDailyReward(RewardData{"", 1, 3}, true);
  EXPECT_DOUBLE_EQ(data->Money(), 900.0);
  // 3 minutes at 150 are 450, doubled 900. A second 900 would make 1800, so the vault cuts it at
  // 1000.
  rewards->GetDailyReward(RewardData{"", 1, 3}, true);
  EXPECT_DOUBLE_EQ(data->Money(), 1000.0);
}

TEST_F(RewardManagerTest, CountdownToTheNextDailyReward) {
  rewards->Update();
  EXPECT_DOUBLE_EQ(rewards->LimitTimes, 12 * 3600 - 1);  // from 12:00:00 to 23:59:59
  Advance(12 * 3600);  // midnight
  rewards->Update();
  EXPECT_EQ(rewards->Today.Day(), 11);
}

}  // namespace
