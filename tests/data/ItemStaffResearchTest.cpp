// Building items, staff and research.
#include "data/DataTestGame.h"

using engine::LogLevel;

namespace {

using ItemStaffResearchTest = DataTestGame;

TEST_F(ItemStaffResearchTest, ItemLevelUpAnnouncesItsKind) {
  struct Case {
    SweetBuildingItemID id;
    EventID kindEvent;
    int kindEventsPerLevel;
  };
  // The last number says how often the named event may come. The price item is expected to send no
  // AddEmployee at all.
  for (const Case& c : {Case{SweetBuildingItemID::巧克力加工效率1, EventID::AddFactoryProduceSpeed, 1},
                        Case{SweetBuildingItemID::可可生产线1, EventID::AddConveyorBelt, 1},
                        Case{SweetBuildingItemID::可可果单价1, EventID::AddEmployee, 0}}) {
    auto& item = Item(c.id);
    // Handlers from earlier rounds stay registered, so the list is emptied before each case.
    events.clear();
    Record({c.kindEvent});
    item.DoLevelUp();
    EXPECT_EQ(item.Level(), 1);
    EXPECT_EQ(Count(c.kindEvent), c.kindEventsPerLevel) << item.ID;
    if (c.kindEventsPerLevel) {
      EXPECT_EQ(events.back().second[0].AsString(), item.BuildingID);
    }
  }
}

TEST_F(ItemStaffResearchTest, CarryingWorkerArrivesOnlyWithTheLastLevel) {
  auto& item = Item(SweetBuildingItemID::可可搬运员工3);  // 5 prices
  Record({EventID::AddEmployee, EventID::RefreshBuildingItemUI, EventID::RefreshBuildingRewardUI});
  // Five prices mean five levels; four steps stop just before the last one.
  for (int i = 0; i < 4; ++i) item.DoLevelUp();
  EXPECT_FALSE(item.IsMaxLevel());
  EXPECT_EQ(Count(EventID::AddEmployee), 0);
  // The reward UI is refreshed at each of the four levels, whereas the worker is still to come.
  EXPECT_EQ(Count(EventID::RefreshBuildingRewardUI), 4);
  item.DoLevelUp();
  EXPECT_TRUE(item.IsMaxLevel());
  ASSERT_EQ(Count(EventID::AddEmployee), 1);
  EXPECT_EQ(Count(EventID::RefreshBuildingItemUI), 1);
  // The worker event has to be the last recorded one, sent after the UI refreshes, since its
  // arguments are read from the end of the list.
  const auto& args = events.back().second;
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0].AsString(), "可可果工厂");
  EXPECT_EQ(args[1].AsEnum<EmployeeType>(), EmployeeType::搬运员工);
}

TEST_F(ItemStaffResearchTest, StaffAndItemsShareTheLevelPrefix) {
  auto& staff = *data->GetSweetStaffData(SweetStaffID::可可果工厂精灵);
  staff.SetLevel(2);
  Item(SweetBuildingItemID::可可果单价1).SetLevel(1);
  // Both kinds save under the same prefix followed by the ID. A staff ID equal to an item ID would
  // make the two overwrite each other's level.
  EXPECT_EQ(store->GetInt("BuildingItemLevel可可果工厂精灵", 0), 2);
  EXPECT_EQ(store->GetInt("BuildingItemLevel可可果单价1", 0), 1);
}

TEST_F(ItemStaffResearchTest, StaffSkills) {
  auto& staff = *data->GetSweetStaffData(SweetStaffID::可可果工厂精灵);
  staff.SetLevel(2);
  // Work speed adds up the entries of the levels reached, but revenue does not: at level 2 it is
  // that level's 20 and not 10 + 20, in CurTotalRevenueBuff as well.
  EXPECT_EQ(staff.CurTotalWorkSpeedBuff(), 15);  // 5 + 10
  EXPECT_EQ(staff.CurTotalLevelUpBuff(), 3);
  EXPECT_EQ(staff.CurRevenueBuff(), 20);
  EXPECT_EQ(staff.CurTotalRevenueBuff(), 20);
  EXPECT_EQ(staff.CurPrice(), 30);
  EXPECT_EQ(staff.GetStaffSkill(StaffSkillType::加快工作速度), &staff.WorkSpeedBuff);
  // A value outside the known skill types is answered with null, so callers must check before
  // using the list.
  EXPECT_EQ(staff.GetStaffSkill(static_cast<StaffSkillType>(7)), nullptr);
  Record({EventID::RefreshStaffUI});
  staff.DoLevelUp();
  EXPECT_TRUE(staff.IsMaxLevel());
  EXPECT_EQ(staff.CurPrice(), 0);
  EXPECT_EQ(Count(EventID::RefreshStaffUI), 1);
  // The staff buff reaches its building.
  EXPECT_EQ(Building(SweetBuildingID::可可果工厂).ProducetimeBuffByStaff(), 30);
}

TEST_F(ItemStaffResearchTest, ResearchRunsInWholeSecondsAndBuffsRevenueOnce) {
  auto& research = *data->GetResearchSweetData(ResearchSweetID::可可果工厂Ⅰ);  // 120 s, revenue +20
  EXPECT_TRUE(data->CanResearch());
  Record({EventID::RefreshStudyBuildsUI, EventID::RefreshStudyBuildItemUI});
  research.DoReserach();
  EXPECT_TRUE(research.InResearch());
  EXPECT_EQ(research.CurResearchItemState(), ResearchItemState::Researching);
  EXPECT_TRUE(Logged(LogLevel::Info, "========开始研究：可可果工厂Ⅰ"));
  EXPECT_FALSE(data->CanResearch());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, EventID::RefreshStudyBuildsUI);

  // The second start is turned down with an error. The list keeps a single entry, so the research
  // cannot be completed twice.
  research.DoReserach();  // once more while it runs
  EXPECT_TRUE(Logged(LogLevel::Error, "请勿重复添加研究数据!"));
  EXPECT_EQ(data->GetResearchingSweetData().size(), 1u);

  Advance(119.9);
  EXPECT_EQ(research.RemainingTime(), 1);
  // 119.9 s leave one second, so this tick must not finish the research. The clock alone completes
  // nothing: the change comes with the FixedUpdate after the full 120 s.
  data->FixedUpdate();
  EXPECT_TRUE(research.InResearch());
  Advance(0.1);
  data->FixedUpdate();
  EXPECT_TRUE(research.IsReserached());
  EXPECT_FALSE(research.InResearch());
  EXPECT_TRUE(data->GetResearchingSweetData().empty());
  EXPECT_TRUE(Logged(LogLevel::Info, "========研究完成：可可果工厂Ⅰ"));
  EXPECT_EQ(Building(SweetBuildingID::可可果工厂).RevenueBuffByResearch(), 20);
  // The finished research has left the running list, so another tick must not add its 20 again.
  data->FixedUpdate();
  EXPECT_EQ(Building(SweetBuildingID::可可果工厂).RevenueBuffByResearch(), 20);
  EXPECT_EQ(research.CurResearchItemState(), ResearchItemState::Researched);
}

TEST_F(ItemStaffResearchTest, PriceResearchGoesToTheFirstBuildingOnly) {
  // DoStudy applies the result at once, with no timer. The 15 reaches 糖浆工厂, while 可乐工厂 stays at 0.
  data->GetResearchSweetData(ResearchSweetID::糖浆工厂Ⅰ)->DoStudy();
  EXPECT_EQ(Building(SweetBuildingID::糖浆工厂).PriceBuffByResearch(), 15);
  EXPECT_EQ(Building(SweetBuildingID::可乐工厂).PriceBuffByResearch(), 0);
}

TEST_F(ItemStaffResearchTest, ConditionsDecideWhetherResearchCanStart) {
  auto& second = *data->GetResearchSweetData(ResearchSweetID::可可果工厂Ⅱ);
  EXPECT_EQ(second.CurResearchItemState(), ResearchItemState::CantResearch);
  // The answer points at the first condition not yet met, in list order. Once the research is done
  // it moves on to the second entry.
  EXPECT_EQ(second.NoEnoughDependy(), &second.Dependy[0]);
  data->GetResearchSweetData(ResearchSweetID::可可果工厂Ⅰ)->SetIsReserached(true);
  EXPECT_EQ(second.NoEnoughDependy(), &second.Dependy[1]);  // building level 2 needed
  Building(SweetBuildingID::可可果工厂).SetLevel(2);
  EXPECT_TRUE(second.BoolEnoughDependy());
  EXPECT_EQ(second.CurResearchItemState(), ResearchItemState::CanResearch);
  Dependy other{9, "可可果工厂", 0};
  // 9 is no known kind of condition. It counts as not met, although the required level is 0 and
  // the building stands at 2, so an unknown kind keeps research locked.
  EXPECT_FALSE(other.IsAchieved());
}

TEST_F(ItemStaffResearchTest, RunningResearchIsRebuiltFromTheStore) {
  // The flags are written in the reverse of the expected order, so the check on the first entry
  // shows that the order comes from the table and not from the store.
  store->SetBool("InResearch糖浆工厂Ⅰ", true);
  store->SetBool("InResearch可可果工厂Ⅰ", true);
  data->RebuildResearchingDatas();
  ASSERT_EQ(data->GetResearchingSweetData().size(), 2u);
  EXPECT_EQ(data->GetResearchingSweetData()[0]->ID, "可可果工厂Ⅰ");  // table order
}

TEST_F(ItemStaffResearchTest, ResearchNeedsEnoughMoney) {
  auto& research = *data->GetResearchSweetData(ResearchSweetID::可可果工厂Ⅰ);  // 200
  data->SetMoney(199);
  EXPECT_FALSE(research.EnoughMoney());
  // A balance equal to the price is enough; 199 and 200 are the two sides of the limit.
  data->SetMoney(200);
  EXPECT_TRUE(research.EnoughMoney());
}

}  // namespace
