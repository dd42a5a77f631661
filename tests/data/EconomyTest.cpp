// Balances, vault capacity, income, double money and offline time.
#include "data/DataTestGame.h"

using engine::LogLevel;

namespace {

class EconomyTest : public DataTestGame {
 protected:
  void SetUp() override {
    DataTestGame::SetUp();
    // A fatal failure in the base SetUp does not end this one, and Building would then go through
    // a null data pointer.
    if (HasFatalFailure()) return;
    Building(SweetBuildingID::金库).SetLevel(1);  // capacity 1000
  }
};

TEST_F(EconomyTest, FreshStartBalances) {
  EXPECT_EQ(data->Money(), 500.0);
  EXPECT_EQ(data->Diamond(), 0.0);
  EXPECT_EQ(data->CurCapacity(), 1000);
  EXPECT_EQ(data->NextCapacity(), 10000);
}

TEST_F(EconomyTest, AddMoneyRespectsCapacityUnlessItMayBreak) {
  struct Case {
    double money;
    bool canBreak;
    double expected;
  };
  Record({EventID::AddReward});
  // With a capacity of 1000, 900 + 300 stops at 1000. A balance of 1100 is already above the limit
  // and is kept, not cut back. With canBreak the full 1200 is allowed, and 100 + 300 stays below
  // the limit.
  for (const Case& c : {Case{900, false, 1000}, Case{1100, false, 1100}, Case{900, true, 1200},
                        Case{100, false, 400}}) {
    SCOPED_TRACE(testing::Message() << c.money << (c.canBreak ? " canBreak" : ""));
    data->SetMoney(c.money);
    // Clears what earlier cases recorded, so the count below belongs to this AddMoney alone.
    events.clear();
    data->AddMoney(300, true, c.canBreak);
    EXPECT_EQ(data->Money(), c.expected);
    // The gain is announced in every case, even when nothing was added.
    ASSERT_EQ(Count(EventID::AddReward), 1);
    EXPECT_EQ(events.front().second[0].AsInt(), static_cast<int>(AdRewardType::Money));
    // The event carries the amount asked for, 300, even where only 100 or nothing reached the
    // balance.
    EXPECT_EQ(events.front().second[1].AsDouble(), 300.0);
  }
}

TEST_F(EconomyTest, SpendingFloorsMoneyButNotDiamonds) {
  data->SetMoney(20);
  data->UseMoney(50);
  EXPECT_EQ(data->Money(), 0.0);
  data->SetDiamond(5);
  data->UseDiamond(10);
  // Diamonds go to 5 - 10 = -5 because UseDiamond does not stop at zero; a caller has to check the
  // balance beforehand.
  EXPECT_EQ(data->Diamond(), -5.0);
}

TEST_F(EconomyTest, AddDiamondAnnouncesTheGainThenRefreshes) {
  Record({EventID::AddReward, EventID::RefreshDataUI});
  data->AddDiamond(7);
  EXPECT_EQ(data->Diamond(), 7.0);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, EventID::AddReward);
  EXPECT_EQ(events[0].second[0].AsInt(), static_cast<int>(AdRewardType::Diamond));
  EXPECT_EQ(events[1].first, EventID::RefreshDataUI);
}

TEST_F(EconomyTest, DoubleMoneyExtendsUpToThreePeriods) {
  EXPECT_FALSE(data->InDoubleMoneyTimes());
  EXPECT_TRUE(data->StartDoubleMoney());
  EXPECT_EQ(data->DoubleMoneyRemainingTime(), 600);
  EXPECT_EQ(data->CurUseDoubleTimes(), 1);
  EXPECT_TRUE(data->StartDoubleMoney());
  EXPECT_TRUE(data->StartDoubleMoney());
  // Each start adds 600 s to what is left, so three give 1800. The fourth is refused and leaves
  // the remaining time as it was.
  EXPECT_EQ(data->DoubleMoneyRemainingTime(), 1800);
  EXPECT_FALSE(data->CanStartDoubleMoney());
  EXPECT_FALSE(data->StartDoubleMoney());
  EXPECT_EQ(data->DoubleMoneyRemainingTime(), 1800);
  // Once a period has run down, one more advertisement is accepted again.
  Advance(600);
  EXPECT_EQ(data->CurUseDoubleTimes(), 2);
  EXPECT_TRUE(data->StartDoubleMoney());
  // After 600 s, 1200 were left, which is two periods, so one more fits and brings the total back
  // to 1800.
  EXPECT_EQ(data->DoubleMoneyRemainingTime(), 1800);
  // A boost that ran out starts afresh.
  Advance(5000);
  EXPECT_TRUE(data->StartDoubleMoney());
  EXPECT_EQ(data->DoubleMoneyRemainingTime(), 600);
}

TEST_F(EconomyTest, IncomePerMinuteCountsBuiltBuildingsButNotTheVault) {
  // The vault already has level 1 from SetUp, so 0 shows that it is left out.
  EXPECT_EQ(data->BaseMinuteGains(), 0.0);
  // 0.5 x (60 / 2 s) x 1 belt x revenue 1.0 x base value 10.
  Building(SweetBuildingID::可可果工厂).SetLevel(1);
  EXPECT_DOUBLE_EQ(data->BaseMinuteGains(), 150.0);
  data->StartDoubleMoney();
  EXPECT_DOUBLE_EQ(data->BaseMinuteGains(), 300.0);
}

TEST_F(EconomyTest, IncomePerMinuteFollowsEachOfItsInputsAtOnce) {
  // The same record is kept through the test while its inputs change one at a time. An income
  // value held between calls would have to notice every one of these changes, including the two
  // that go through no setter of the building: the clock and the store.
  SweetBuildingData& factory = Building(SweetBuildingID::可可果工厂);
  factory.SetLevel(1);
  EXPECT_DOUBLE_EQ(data->BaseMinuteGains(), 150.0);
  data->StartDoubleMoney();
  EXPECT_DOUBLE_EQ(data->BaseMinuteGains(), 300.0);
  Advance(600);  // the boost runs out with the clock alone
  EXPECT_DOUBLE_EQ(data->BaseMinuteGains(), 150.0);
  factory.SetCurConveyorBeltNum(2);
  EXPECT_DOUBLE_EQ(data->BaseMinuteGains(), 300.0);
  factory.SetRevenueBuffByResearch(50);
  // Belts and buff multiply: two belts give 300, and 50 percent more makes 450.
  EXPECT_DOUBLE_EQ(data->BaseMinuteGains(), 450.0);
  store->SetInt("BuildingLevel" + factory.ID, 0);  // written past the record
  EXPECT_EQ(data->BaseMinuteGains(), 0.0);
}

TEST_F(EconomyTest, AdvertisementRewardsGrowFromTaskStepTwenty) {
  Building(SweetBuildingID::可可果工厂).SetLevel(1);
  store->SetInt("TaskStateID", 19);
  EXPECT_EQ(data->OnceGetDiamond(), 30.0);
  // 900 equals 6 minutes of the 150 income, and the 30000 at step 20 equals 200 minutes. Steps 19
  // and 20 are the two sides of the change.
  EXPECT_DOUBLE_EQ(data->OnceAdGetMoney(), 900.0);
  store->SetInt("TaskStateID", 20);
  EXPECT_EQ(data->OnceGetDiamond(), 60.0);
  EXPECT_DOUBLE_EQ(data->OnceAdGetMoney(), 30000.0);
}

TEST_F(EconomyTest, OfflinePopUpNeedsOfflineModeAndMoreThanTheMinimum) {
  data->SetExitGameTime(Now().AddSeconds(-601));
  EXPECT_FALSE(data->CanShowOffLineReward());
  store->SetBool("EnableOfflineMode", true);
  EXPECT_TRUE(data->CanShowOffLineReward());
  data->SetExitGameTime(Now().AddSeconds(-600));
  EXPECT_FALSE(data->CanShowOffLineReward());
  // The fraction is cut before the comparison: 600.9 s counts as 600, which is not more than the
  // minimum, so no pop-up appears.
  data->SetExitGameTime(Now().AddSeconds(-600.9));
  EXPECT_EQ(data->TotalOffLineTime(), 600.0);
  EXPECT_FALSE(data->CanShowOffLineReward());
}

TEST_F(EconomyTest, OfflineRewardIsCappedAtFourHoursWithTheSinglePrecisionTenth) {
  Building(SweetBuildingID::可可果工厂).SetLevel(1);  // 150 per minute
  data->SetExitGameTime(Now().AddSeconds(-20000));
  // Of the 20000 s away only 14400 count, which are the 240 minutes used below.
  EXPECT_EQ(data->OffLineCountedTime(), 14400);
  // 150 x 240 min x 0.1f: the factor is 0.100000001490116..., not 0.1.
  EXPECT_NEAR(data->OffLineReward(), 3600.0000536, 1e-6);
  EXPECT_NE(data->OffLineReward(), 3600.0);
}

TEST_F(EconomyTest, SweetRainLastsNineHundredSeconds) {
  EXPECT_FALSE(data->InSweetRaining());
  data->StartSweetRain();
  EXPECT_TRUE(data->InSweetRaining());
  Advance(100.5);
  // 799.5 s are left, shown as 800 because the half second already begun is not counted as
  // elapsed.
  EXPECT_EQ(data->SweetRainRemainingTime(), 800);
  // Ends the rain early, with 800 s still to run.
  data->EndSweetRain();
  EXPECT_FALSE(data->InSweetRaining());
}

}  // namespace
