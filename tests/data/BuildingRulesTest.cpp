// Building progression: prices, timers, buffs, income, workers and stage rewards.
#include "data/DataTestGame.h"

using engine::LogLevel;

namespace {

using BuildingRulesTest = DataTestGame;

TEST_F(BuildingRulesTest, ResearchPriceBuffIsAppliedInSinglePrecisionAndTruncated) {
  auto& cocoa = Building(SweetBuildingID::可可果工厂);
  cocoa.SetLevel(1);  // Price[1] = 1000
  // A buff of 33 percent on 1000 leaves 670 in exact arithmetic. The expected 669 pins a result
  // that falls just short of 670 and has its fraction cut; rounding to the nearest whole number
  // would give 670 and fail here.
  for (auto [buff, price] : {std::pair{0, 1000}, {15, 850}, {33, 669}}) {
    cocoa.SetPriceBuffByResearch(buff);
    EXPECT_EQ(cocoa.CurPrice(), price) << "buff " << buff;
  }
}

TEST_F(BuildingRulesTest, MaximumLevelNeedsNoTimeAndNoResearch) {
  auto& cocoa = Building(SweetBuildingID::可可果工厂);
  cocoa.SetLevel(1);
  EXPECT_EQ(cocoa.CurBuildTime(), 60);
  EXPECT_EQ(cocoa.CurDependyResearchID(), "可可果工厂Ⅰ");
  EXPECT_FALSE(cocoa.CompleteDependyResearch());
  // Only the flag on the research record is set, with no research run, and that alone completes
  // the dependency.
  data->GetResearchSweetData(ResearchSweetID::可可果工厂Ⅰ)->SetIsReserached(true);
  EXPECT_TRUE(cocoa.CompleteDependyResearch());
  // Level 3 is this building's maximum. With no next level there is no time to wait and no
  // research to name, and the answer "null" counts as a completed dependency, so callers need no
  // special case.
  cocoa.SetLevel(3);
  EXPECT_TRUE(cocoa.IsMaxLevel());
  EXPECT_EQ(cocoa.CurBuildTime(), 0);
  EXPECT_EQ(cocoa.CurDependyResearchID(), "null");
  EXPECT_TRUE(cocoa.CompleteDependyResearch());
}

TEST_F(BuildingRulesTest, DependencyOnAnotherBuilding) {
  EXPECT_TRUE(Building(SweetBuildingID::可可果工厂).IsUnLockDependyBuilding());  // "null"
  auto& chocolate = Building(SweetBuildingID::巧克力工厂);
  EXPECT_FALSE(chocolate.IsUnLockDependyBuilding());
  // One level on the other building is enough. The answer follows that building's current level
  // without any refresh call in between.
  Building(SweetBuildingID::可可果工厂).SetLevel(1);
  EXPECT_TRUE(chocolate.IsUnLockDependyBuilding());
}

TEST_F(BuildingRulesTest, ConstructionTimerCountsWholeSeconds) {
  auto& cocoa = Building(SweetBuildingID::可可果工厂);
  EXPECT_EQ(cocoa.RemainingTime(), 10);  // never started: the start reads as now
  cocoa.SetBuildDate(Now());
  cocoa.SetInBuilding(true);
  // Part of a second does not count as elapsed: after 9.9 s the timer has counted 9 of the 10
  // seconds and still shows 1. It reaches 0 only when the full 10 s have passed.
  Advance(9.9);
  EXPECT_EQ(cocoa.RemainingTime(), 1);
  Advance(0.1);
  EXPECT_EQ(cocoa.RemainingTime(), 0);
}

TEST_F(BuildingRulesTest, TotalRevenueBuffAddsItemsStaffAndResearch) {
  auto& cocoa = Building(SweetBuildingID::可可果工厂);
  cocoa.SetLevel(2);
  Item(SweetBuildingItemID::可可果单价1).SetLevel(2);
  Item(SweetBuildingItemID::可可果单价2).SetLevel(3);
  data->GetSweetStaffData(SweetStaffID::可可果工厂精灵)->SetLevel(1);  // RevenueBuff[1] = 10
  cocoa.SetRevenueBuffByResearch(20);
  EXPECT_EQ(cocoa.GetItemBuff(1), 25.0f);
  // The three sources are added before they are applied: 25 from items, 10 from staff and 20 from
  // research make 55 percent, hence the factor 1.55.
  EXPECT_FLOAT_EQ(cocoa.TotalRevenueBuff(), 1.55f);
  // The research buff is saved under a key that says Staff: 20 is the value passed to
  // SetRevenueBuffByResearch, not the staff's 10. Changing the key would lose the buff in existing
  // saves.
  EXPECT_EQ(store->GetInt("RevenueBuffByStaff可可果工厂", 0), 20);
  // Items of a level above the building's do not count.
  cocoa.SetLevel(1);
  // At building level 1 the second item's 15 drops out of the 25, leaving the first item's 10.
  EXPECT_EQ(cocoa.GetItemBuff(1), 10.0f);
}

TEST_F(BuildingRulesTest, FifteenLevelsOfOneKindEnableOfflineMode) {
  auto& cocoa = Building(SweetBuildingID::可可果工厂);
  cocoa.SetLevel(3);
  Item(SweetBuildingItemID::可可果单价3).SetLevel(14);
  EXPECT_EQ(cocoa.GetTotalLevel(1), 14);
  // The flag is read after a total of 14 and again after 15, so both sides of the limit are
  // covered.
  EXPECT_FALSE(store->GetBool("EnableOfflineMode", false));
  Item(SweetBuildingItemID::可可果单价1).SetLevel(1);
  EXPECT_EQ(cocoa.GetTotalLevel(1), 15);
  EXPECT_TRUE(store->GetBool("EnableOfflineMode", false));
  Item(SweetBuildingItemID::可可果单价1).SetLevel(0);
  // The total is back at 14 here. The call is made for its possible effect on the flag, so its
  // result is ignored.
  cocoa.GetTotalLevel(1);
  EXPECT_TRUE(store->GetBool("EnableOfflineMode", false));  // never cleared
}

TEST_F(BuildingRulesTest, ProductionAndCarryEstimates) {
  auto& cocoa = Building(SweetBuildingID::可可果工厂);
  cocoa.SetLevel(1);
  // The 20 percent shortens only the carrying cycle, from 2 s to 1.6 s: 0.25 x 60 / 1.6 = 9.375.
  // The production estimate still divides by the full 2 s.
  Item(SweetBuildingItemID::可可果采集效率1).SetLevel(2);  // work speed 20 %
  cocoa.SetCurConveyorBeltNum(2);
  EXPECT_FLOAT_EQ(cocoa.CurProduceTimeForMin(), 30.0f);  // 0.5 x 60 / 2 x 2
  // 0.25 x 60 / (2 x 0.8) x 1 carrier
  EXPECT_FLOAT_EQ(cocoa.CurCarryNumberForMin(), 9.375f);
  EXPECT_DOUBLE_EQ(cocoa.CarryBoxMoney(), 10.0);
  EXPECT_DOUBLE_EQ(cocoa.CarryBoxTipsMoney(), 2.0);
  // A building without a production cycle estimates nothing.
  EXPECT_EQ(Building(SweetBuildingID::糖浆工厂).CurCarryNumberForMin(), 0.0f);
}

TEST_F(BuildingRulesTest, DoubleMoneyInTheLastSecondDoublesProductionButNotCarrying) {
  auto& cocoa = Building(SweetBuildingID::可可果工厂);
  cocoa.SetLevel(1);
  // Both baselines must be read before the boost is written below, or boosted values would be
  // compared with each other.
  const double factory = cocoa.FactoryMoneyForMin();
  const double carry = cocoa.CarryBoxMoneyForMin();
  // Writing the two keys directly puts the start in the past. Of 600 s, 599.5 are gone, and the
  // remaining half second reads as 1.
  store->SetDateTime("DoubleMoneyDate", Now().AddSeconds(-599.5));
  store->SetDouble("DoubleMoneyTotalTime", 600);
  ASSERT_EQ(data->DoubleMoneyRemainingTime(), 1);
  EXPECT_DOUBLE_EQ(cocoa.FactoryMoneyForMin(), 2 * factory);
  // The boost does not reach every figure at this moment: CarryBoxMoney goes from 10 to 20, while
  // the carrying income per minute keeps its unboosted value.
  EXPECT_DOUBLE_EQ(cocoa.CarryBoxMoneyForMin(), carry);
  EXPECT_DOUBLE_EQ(cocoa.CarryBoxMoney(), 20.0);
}

TEST_F(BuildingRulesTest, WorkersAndBeltsDefaultToOne) {
  auto& cocoa = Building(SweetBuildingID::可可果工厂);
  EXPECT_EQ(cocoa.GetEmployeeNumber(EmployeeType::搬运员工), 1);
  EXPECT_EQ(cocoa.CurFactoryStaff(), 2);
  EXPECT_EQ(cocoa.CurConveyorBeltNum(), 1);
  cocoa.AddEmployeeNumber(EmployeeType::搬运员工);
  // The first addition counts from the default of 1, so 2 is stored. Counting from an empty key
  // would store 1 and lose the worker the building starts with.
  EXPECT_EQ(store->GetInt("EmployeeNum搬运员工可可果工厂", 0), 2);
  EXPECT_EQ(cocoa.CurFactoryStaff(), 3);
}

TEST_F(BuildingRulesTest, LevelUpResetsTheNewLevelsStageRewardsExceptAtTheVault) {
  auto& cocoa = Building(SweetBuildingID::可可果工厂);
  cocoa.SetLevel(1);
  cocoa.SetInBuilding(true);
  // The key carries level 2, the level about to be reached. Marking it beforehand shows that
  // DoLevelUp clears it, since CheckReward must answer false afterwards.
  store->SetInt("BuildingReward2可可果工厂1", 1);
  Record({EventID::RefreshTaskUI, EventID::RefreshBuildingUI});
  cocoa.DoLevelUp();
  EXPECT_EQ(cocoa.Level(), 2);
  EXPECT_FALSE(cocoa.InBuilding());
  auto& rewards = cocoa.CurBuildStageRewardData();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].BuildingName, "可可果工厂");
  EXPECT_FALSE(rewards[0].CheckReward());
  // Only the two recorded ids are collected, so this checks that each is sent once and, below,
  // that the task UI is refreshed before the building UI.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, EventID::RefreshTaskUI);
  EXPECT_EQ(events[1].first, EventID::RefreshBuildingUI);

  auto& vault = Building(SweetBuildingID::金库);
  vault.SetLevel(1);
  // The set-up matches the factory's, but the mark must survive. The read below falls back to 0,
  // so a cleared or removed key would show.
  store->SetInt("BuildingReward2金库1", 1);
  vault.DoLevelUp();
  EXPECT_EQ(store->GetInt("BuildingReward2金库1", 0), 1);
}

TEST_F(BuildingRulesTest, OnlyTheVaultHasANextCapacity) {
  auto& cocoa = Building(SweetBuildingID::可可果工厂);
  cocoa.SetLevel(1);
  // Asking a building other than the vault is answered with 0 and an error in the log, not with an
  // exception.
  EXPECT_EQ(cocoa.NextCapacity(), 0);
  EXPECT_TRUE(Logged(LogLevel::Error, "不是金库 不存在容量属性"));
}

TEST_F(BuildingRulesTest, ListsShorterThanTheLevelAnswerTheNeutralValue) {
  auto& cocoa = Building(SweetBuildingID::可可果工厂);
  cocoa.SetLevel(7);  // beyond every list; the rules must not read past them
  // Raising the maximum keeps level 7 from counting as the highest level. Otherwise the answers
  // for a finished building, also 0 and "null", could hide a missing check on the list length.
  cocoa.MaxLevel = 9;
  EXPECT_EQ(cocoa.CurPrice(), 0);
  EXPECT_EQ(cocoa.CurBuildTime(), 0);
  EXPECT_EQ(cocoa.CurDependyResearchID(), "null");
  EXPECT_TRUE(cocoa.CurBuildingItem().empty());
  EXPECT_TRUE(cocoa.CurBuildStageRewardData().empty());
}

}  // namespace
