// The build page, the builder-busy notice and the upgrade-and-staff page on the factory map:
// finish-now prices, double clicks, stage rewards, the level panels, the item list, the staff
// tab, the research-busy notice and the construction bar over a building.
#include <gtest/gtest.h>

#include "../world/WorldTestSupport.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "data/ResearchSweetData.h"
#include "data/SweetBuildingData.h"
#include "data/SweetBuildingItemData.h"
#include "engine/render/SceneShapes.h"
#include "engine/time/Clock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "ui/UIManager.h"
#include "ui/UIPage_AdGetReward.h"
#include "ui/UIPage_Build.h"
#include "ui/UIPage_ConstructionBusy.h"
#include "ui/UIPage_NoEnough.h"
#include "ui/UIPage_UpgradeAndStaff.h"
#include "ui/UI_BuildingItem.h"
#include "ui/UI_BuildingStaffItem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "data/TaskRecords.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"
#include "engine/ui/ScrollRect.h"

namespace {

// Drives the building pages as a player would, mostly by calling their button handlers on a
// running factory map, and checks money, diamonds, saved flags and open pages afterwards. The
// fixture starts the map with some buildings already built; helpers then date a construction back,
// set item levels or open a page. Pages close with an animation, so tests that expect one to be
// gone first run some frames. Time comes from the game's manual clock, which moves with those
// frames, so countdowns and prices can be checked to the second.
constexpr double kFrame = 1.0 / 60;

class BuildingPagesTest : public WorldGame {
 protected:
  // The common building levels are written first and the test's own values after them, so a test
  // can override a level, as the one with the small vault does. The function may be null.
  void Start(const std::function<void(GameDataManager&)>& before = nullptr) {
    StartFactory([before](GameDataManager& data) {
      data.SetInt(std::string(UserData::BuildingLevel) + "可可果工厂", 1);
      data.SetInt(std::string(UserData::BuildingLevel) + "巧克力工厂", 1);
      data.SetInt(std::string(UserData::BuildingLevel) + "金库", 5);
      if (before) before(data);
    });
    game().Step(kFrame);
  }
  BuildingBase* Building(int id) { return GameEntry::Map()->GetBuildingBase(id); }
  DataManager& Economy() { return *GameEntry::Data(); }
  // Starts a construction of the building that has `remaining` seconds left.
  void Constructing(int id, int remaining) {
    BuildingBase* b = Building(id);
    const int total = b->Data->CurBuildTime();
    // Dates the start back by the time already spent. Building 6 takes 600 s, so 125 s remaining
    // means a start 475 s ago.
    b->Data->SetBuildDate(engine::Clock::Now().AddSeconds(-(total - remaining)));
    // A running construction is marked twice, in the building's record and under the saved state
    // key; setting one alone would leave the two in disagreement.
    b->Data->SetInBuilding(true);
    GameEntry::GameData()->SetBool(b->BuildingStateKey(), true);
  }
  UIPage_Build* OpenBuild(int id) {
    auto data = std::make_shared<UIPage_BuildData>();
    data->BuildingBase = Building(id);
    auto* page = GameEntry::UI()->OpenUI<UIPage_Build>(PageLayer::PopUI, data);
    // One frame fills in the page but does not finish its opening animation.
    game().Step(kFrame);
    return page;
  }
  UIPage_UpgradeAndStaff* OpenUpgrade(int id, const SweetTaskData* task = nullptr) {
    auto data = std::make_shared<UIPage_UpgradeAndStaffData>();
    data->BuildingBase = Building(id);
    // The page data takes a pointer to a record that can be changed, hence the cast. The record
    // belongs to the caller and has to outlive the page's use of it. Null means no hint.
    data->gotoTaskData = const_cast<SweetTaskData*>(task);
    auto* page = GameEntry::UI()->OpenUI<UIPage_UpgradeAndStaff>(PageLayer::PopUI, data);
    game().Step(kFrame);
    return page;
  }
  void SetItemLevel(const char* id, int level) { Economy().GetSweetBuildingItemData(id)->SetLevel(level); }
};

// Seconds left on a construction, the time text expected for them, and the price in diamonds to
// finish now.
struct FinishCase {
  int remaining;
  const char* shown;
  int diamonds;
};

class BuildFinishPrice : public BuildingPagesTest, public ::testing::WithParamInterface<FinishCase> {};

// One diamond per started minute: the build page and the busy notice show the price that the
// finish button takes.
TEST_P(BuildFinishPrice, TheBuildPageAndTheNoticeChargeWhatTheyShow) {
  const FinishCase c = GetParam();
  Start([](GameDataManager& data) { data.SetDouble("Diamond", 10); });
  Constructing(6, c.remaining);
  UIPage_Build* page = OpenBuild(6);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->shownType(), UIPage_Build::BuildType::Building);
  // The price is the remaining time divided by 60 and rounded up: 59 s and 60 s cost 1, 61 s costs
  // 2.
  EXPECT_EQ(page->Text_DiamondNumber->text, std::to_string(c.diamonds));
  EXPECT_EQ(page->Text_RemainBuildingTime->text, c.shown);
  page->BuildFinish();
  EXPECT_EQ(Building(6)->Data->Level(), 1);
  EXPECT_EQ(Economy().Diamond(), 10 - c.diamonds);
  // The fallback is true, so a key that was merely missing would fail here; it must be stored as
  // false.
  EXPECT_FALSE(GameEntry::GameData()->GetBool(Building(6)->BuildingStateKey(), true));
  page->BuildFinish();  // a second click during the closing animation
  EXPECT_EQ(Building(6)->Data->Level(), 1);
  EXPECT_EQ(Economy().Diamond(), 10 - c.diamonds);
  // Half a second is enough for the closing animation, after which the page is no longer
  // registered.
  test.Run(0.5, kFrame);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_Build>(), nullptr);

  // Building 6 is finished by now, so this is the one construction the notice can pick up. It was
  // given no page data and finds the building itself.
  Constructing(8, c.remaining);
  auto* busy = GameEntry::UI()->OpenUI<UIPage_ConstructionBusy>(PageLayer::PopUI);
  game().Step(kFrame);
  EXPECT_EQ(busy->finishDiamond, c.diamonds);
  EXPECT_EQ(busy->Text_DiamondNumber->text, std::to_string(c.diamonds));
}

// The cases sit on both sides of a full minute, where rounding the wrong way or charging for a
// minute not yet started would show.
INSTANTIATE_TEST_SUITE_P(BuildingPages, BuildFinishPrice,
                         ::testing::Values(FinishCase{59, "59s", 1}, FinishCase{60, "1m", 1},
                                           FinishCase{61, "1m1s", 2}));

TEST_F(BuildingPagesTest, ADoubleClickOnBuildSpendsOnceAndTheSecondSeesTheConstruction) {
  Start([](GameDataManager& data) { data.SetDouble("Money", 10000); });
  UIPage_Build* page = OpenBuild(6);
  ASSERT_EQ(page->shownType(), UIPage_Build::BuildType::Upgrade);
  // The first call pays and starts the construction. The second comes while the page is still
  // closing and must notice that this same building is already being built: no second payment of
  // 7100, and no busy notice either.
  page->BuildUpgrade();
  page->BuildUpgrade();
  EXPECT_EQ(Economy().Money(), 10000 - 7100);
  EXPECT_TRUE(Building(6)->Data->InBuilding());
  EXPECT_TRUE(GameEntry::GameData()->GetBool(Building(6)->BuildingStateKey()));
  test.Run(0.5, kFrame);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_Build>(), nullptr);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_ConstructionBusy>(), nullptr);

  // With the builder busy, building the next one brings up the notice and spends nothing.
  Economy().SetMoney(10000);
  // Clears any research effect on the price, so that the plain price applies.
  Building(8)->Data->SetPriceBuffByResearch(0);
  // The level is set without ending the construction, so building 6 satisfies the prerequisite and
  // still occupies the builder.
  Building(6)->Data->SetLevel(1);  // its prerequisite counts as built
  page = OpenBuild(8);
  page->BuildUpgrade();
  test.Run(0.5, kFrame);
  EXPECT_EQ(Economy().Money(), 10000);
  EXPECT_NE(GameEntry::UI()->GetUI<UIPage_ConstructionBusy>(), nullptr);
}

TEST_F(BuildingPagesTest, AShortfallOpensTheNoticeAndChangesNothing) {
  Start([](GameDataManager& data) {
    data.SetDouble("Money", 100);
    data.SetDouble("Diamond", 0);
  });
  UIPage_Build* page = OpenBuild(6);
  // A second-level factory shows its build panel even when the player cannot pay.
  ASSERT_EQ(page->shownType(), UIPage_Build::BuildType::Upgrade);
  // Raises the vault's level so that the refusal comes from missing money and not from a price the
  // vault could never hold. The last but one test covers that other case.
  GameEntry::GameData()->SetInt(std::string(UserData::BuildingLevel) + "金库", 10);
  page->BuildUpgrade();
  EXPECT_EQ(Economy().Money(), 100);
  EXPECT_FALSE(Building(6)->Data->InBuilding());
  EXPECT_NE(GameEntry::UI()->GetUI<UIPage_NoEnough>(), nullptr);
  auto* offer = GameEntry::UI()->GetUI<UIPage_AdGetReward>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->mPrivateData->rewardType, AdRewardType::Money);
  EXPECT_NE(GameEntry::UI()->GetUI<UIPage_Build>(), nullptr);  // the page stays open

  // Two minutes cost 2 diamonds and the player has none, so finishing must leave the construction
  // running and the balance at zero.
  Constructing(8, 120);
  auto* busy = GameEntry::UI()->OpenUI<UIPage_ConstructionBusy>(PageLayer::PopUI);
  game().Step(kFrame);
  busy->FinishConstruction();
  EXPECT_TRUE(Building(8)->Data->InBuilding());
  EXPECT_EQ(Economy().Diamond(), 0);
}

TEST_F(BuildingPagesTest, TheResearcherNoticeFinishesTheRunningResearchOnceAndCloses) {
  Start([](GameDataManager& data) { data.SetDouble("Diamond", 10); });
  ResearchSweetData* research = nullptr;
  // Picks the first research whose prerequisites are met, so the test does not depend on a
  // particular record.
  for (ResearchSweetData& r : Economy().GetAllResearchSweetData())
    if (!research && r.BoolEnoughDependy()) research = &r;
  ASSERT_NE(research, nullptr);
  ASSERT_TRUE(research->DoReserach());
  // Dated back so that 61 s are left, just into a second minute, which costs 2 diamonds.
  research->SetResearchDate(engine::Clock::Now().AddSeconds(-(research->ResearchTime - 61)));
  auto data = std::make_shared<UIPage_ConstructionBusyData>();
  // Makes the notice deal with the running research instead of a construction.
  data->busyType = 2;
  auto* busy = GameEntry::UI()->OpenUI<UIPage_ConstructionBusy>(PageLayer::PopUI, data);
  game().Step(kFrame);
  EXPECT_EQ(busy->researchSweetData, research);
  EXPECT_EQ(busy->Text_DiamondNumber->text, "2");
  EXPECT_EQ(busy->Text_RemainBuildingTime->text, "00h01m01s");
  busy->FinishConstruction();
  // The repeated click comes before the notice has closed; charging again would leave 6 diamonds
  // instead of 8.
  busy->FinishConstruction();
  EXPECT_TRUE(research->IsReserached());
  EXPECT_FALSE(research->InResearch());
  EXPECT_EQ(Economy().Diamond(), 8);
  test.Run(0.5, kFrame);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_ConstructionBusy>(), nullptr);
}

TEST(BuildingPageRules, StageRewardThresholdsRomanNumeralsAndBuffTexts) {
  using Page = UIPage_UpgradeAndStaff;
  // The thresholds are one third, two thirds and all of the points, each rounded up: for 10 points
  // 3.33 becomes 4 and 6.67 becomes 7.
  EXPECT_EQ(Page::RewardThresholds(9), (std::array<int, 3>{3, 6, 9}));
  EXPECT_EQ(Page::RewardThresholds(10), (std::array<int, 3>{4, 7, 10}));
  EXPECT_EQ(Page::RewardThresholds(15), (std::array<int, 3>{5, 10, 15}));
  // Numbers outside 1 to 5 give an empty text rather than an error.
  const char* numerals[] = {"", "I", "II", "III", "IV", "V", "", ""};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(Page::NumberToRomanNum(n), numerals[n]) << n;
  EXPECT_EQ(UI_BuildingItem::BuffText(8.0f), "8");
  EXPECT_EQ(UI_BuildingItem::BuffText(7.5f), "7.5");
}

TEST_F(BuildingPagesTest, ItemsNotFullComeFirstEachGroupByIndex) {
  Start();
  // Five points fill this item, so it must move behind the three others whatever its index.
  SetItemLevel("巧克力单价2", 5);  // full
  std::vector<SweetBuildingItemData*> items;
  for (const char* id : {"巧克力生产线1", "巧克力单价2", "巧克力加工效率2", "巧克力订单获得小费概率2"})
    items.push_back(Economy().GetSweetBuildingItemData(id));
  UIPage_UpgradeAndStaff::OrderByBuildItem(items);
  ASSERT_EQ(items.back()->ID, "巧克力单价2");
  // Stops before the last entry, which is the full item: with four items the pairs 0-1 and 1-2 are
  // compared. The index order holds within a group, not across the two.
  for (std::size_t i = 0; i + 2 < items.size(); ++i) EXPECT_LT(items[i]->IndexId, items[i + 1]->IndexId);
}

TEST_F(BuildingPagesTest, ReopeningOnAThresholdPaysItsRewardAtOnce) {
  Start([](GameDataManager& data) { data.SetDouble("Money", 1000); });
  // The item is set directly, so no upgrade click has paid the reward; opening the page has to
  // catch up on it.
  SetItemLevel("巧克力单价1", 5);  // 5 of 15 points: the first threshold
  UIPage_UpgradeAndStaff* page = OpenUpgrade(2);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->allItemUpgradePoints, 15);
  EXPECT_EQ(page->curItemUpgradePoints, 5);
  // With 15 points the thresholds are 5, 10 and 15, so 5 points reach the first and not the
  // second.
  EXPECT_TRUE((*page->CurBuildingStageRewardDatas)[0].CheckReward());
  EXPECT_FALSE((*page->CurBuildingStageRewardDatas)[1].CheckReward());
  EXPECT_EQ(Economy().Money(), 1100);
  EXPECT_EQ(page->state(), UpgradePlaneState::NoUp);
  // The item rows: the full one last, with its full mark instead of its buy part.
  EXPECT_EQ(page->BuildingItems[2]->itemData->ID, "巧克力单价1");
  EXPECT_TRUE(page->BuildingItems[2]->Transform_CompeletUpgrade->activeSelf());
  EXPECT_FALSE(page->BuildingItems[2]->Transform_Upgrade->activeSelf());
  EXPECT_FALSE(page->BuildingItems[3]->gameObject().activeSelf());  // rows beyond the items stay hidden
  // Opening again reads the stored reward mark, which has to stop a second payment of 100.
  GameEntry::UI()->CloseUI(page);
  game().Step(kFrame);
  page = OpenUpgrade(2);
  EXPECT_EQ(Economy().Money(), 1100);  // paid once
}

TEST_F(BuildingPagesTest, TheLevelPanelFollowsItemsResearchAndTheMaximum) {
  Start([](GameDataManager& data) { data.SetDouble("Money", 100000); });
  // Three items of 5 points each make up all 15 points of level 1, which is what brings up the
  // level offer.
  for (const char* id : {"巧克力单价1", "巧克力订单获得小费概率1", "巧克力加工效率1"}) SetItemLevel(id, 5);
  UIPage_UpgradeAndStaff* page = OpenUpgrade(2);
  EXPECT_EQ(page->state(), UpgradePlaneState::CanUp);
  EXPECT_TRUE(page->Transform_CanUp->activeSelf());
  EXPECT_EQ(page->Text_BeforeLevelNumber->text, "II");
  test.Run(1.0, kFrame);  // slid in
  // A double click: the level-up offer is gone after the first, so the second misses it.
  auto& kit = engine::ui::PanelKit::Get();
  // Clicks by path instead of calling the handler, because the panel's visibility is part of the
  // check: the first click switches the panel to the countdown, so the button is hidden for the
  // second.
  EXPECT_TRUE(kit.Click("UIPage_UpgradeAndStaff/Btn_UpgradeLevel").ok());
  EXPECT_EQ(kit.Click("UIPage_UpgradeAndStaff/Btn_UpgradeLevel").outcome, engine::ui::ClickOutcome::Hidden);
  EXPECT_EQ(Economy().Money(), 100000 - 1700);
  EXPECT_EQ(page->state(), UpgradePlaneState::Uping);
  EXPECT_NE(GameEntry::UI()->GetUI<UIPage_UpgradeAndStaff>(), nullptr);

  // Finishing shows the new level's items; the second click changes nothing.
  Economy().SetDiamond(10);
  // A frame has to pass for the page to refresh its countdown and price.
  game().Step(kFrame);
  const int price = page->finishDiamondNum;
  EXPECT_EQ(price, 3);
  // The first call completes the level and switches the panel; the second finds no construction
  // and must not charge or raise the level again.
  page->FinishBtnOnClick();
  page->FinishBtnOnClick();
  EXPECT_EQ(Building(2)->Data->Level(), 2);
  EXPECT_EQ(Economy().Diamond(), 10 - price);
  EXPECT_EQ(page->state(), UpgradePlaneState::NoUp);
  EXPECT_EQ(page->Text_CurrentLevelNumbers->text, "II");
  EXPECT_EQ(page->buildItemDatas.size(), 4u);
  GameEntry::UI()->CloseUI(page);
  game().Step(kFrame);

  // Level II full: level III waits for its research.
  for (const char* id : {"巧克力单价2", "巧克力订单获得小费概率2", "巧克力加工效率2"}) SetItemLevel(id, 5);
  // One level fills this item, where the other three take five.
  SetItemLevel("巧克力生产线1", 1);
  page = OpenUpgrade(2);
  // All items are full, just as in the offer above, but the next level still needs its research.
  EXPECT_EQ(page->state(), UpgradePlaneState::UnLock);
  EXPECT_TRUE(page->Transform_CantUp->activeSelf());
  GameEntry::UI()->CloseUI(page);
  game().Step(kFrame);

  // At the maximum level the panel stays NoUp with every item full.
  Building(2)->Data->SetLevel(5);
  // Each item is filled to its own maximum, since the maximums differ.
  for (const std::string& id : Building(2)->Data->CurBuildingItem())
    Economy().GetSweetBuildingItemData(id)->SetLevel(Economy().GetSweetBuildingItemData(id)->AllUpgradePoints());
  page = OpenUpgrade(2);
  // Full items lead to an offer at lower levels; here there is no next level to offer.
  EXPECT_EQ(page->state(), UpgradePlaneState::NoUp);
  EXPECT_TRUE(page->Transform_NoUp->activeSelf());
  EXPECT_EQ(page->Text_CurrentLevelNumbers->text, "V");
}

TEST_F(BuildingPagesTest, TheUpgradeCountdownChargesWhatItShows) {
  Start([](GameDataManager& data) { data.SetDouble("Diamond", 10); });
  Constructing(2, 62);  // the countdown shows one second less at once
  UIPage_UpgradeAndStaff* page = OpenUpgrade(2);
  ASSERT_EQ(page->state(), UpgradePlaneState::Uping);
  EXPECT_EQ(page->Text_RemainUpgradingTimes->text, "1m1s");
  EXPECT_EQ(page->Text_DiamondNumbers->text, "2");
  // A little over one second, so the countdown ticks once for certain: from 61 s to 60 s, which
  // brings the price down from 2 to 1.
  test.Run(1.05, kFrame);
  EXPECT_EQ(page->Text_RemainUpgradingTimes->text, "1m");
  EXPECT_EQ(page->finishDiamondNum, 1);
  page->FinishBtnOnClick();
  EXPECT_EQ(Economy().Diamond(), 9);
  EXPECT_EQ(Building(2)->Data->Level(), 2);
}

TEST_F(BuildingPagesTest, StaffLevelsUpForDiamondsAndUnlocksItsSkills) {
  // Exactly the price of the first staff level, so the second attempt finds nothing left.
  Start([](GameDataManager& data) { data.SetDouble("Diamond", 5); });
  UIPage_UpgradeAndStaff* page = OpenUpgrade(2);
  page->ToogleSwitchUpgradeOrStaff(false);
  ASSERT_NE(page->sweetStaffDatas, nullptr);
  EXPECT_EQ(page->Text_CostDiamond->text, "5");
  // True includes inactive objects, so the rows are found whether or not they are showing.
  auto skills = page->Transform_Staff->GetComponentsInChildren<UI_BuildingStaffItem>(true);
  ASSERT_EQ(skills.size(), 3u);
  EXPECT_EQ(skills[1]->Text_UnLockLevel->text, "Tire 1");
  EXPECT_TRUE(skills[1]->Lock->activeSelf());
  page->UpgradeStaffBtn();
  EXPECT_EQ(page->sweetStaffDatas->Level(), 1);
  EXPECT_EQ(Economy().Diamond(), 0);
  EXPECT_EQ(page->Text_StaffLevel->text, "Lv.1");
  // The row fetched before the upgrade is checked again, so the page must refresh its rows in
  // place.
  EXPECT_FALSE(skills[1]->Lock->activeSelf());
  EXPECT_EQ(skills[0]->Text_CurUpgradePrec->text, "5%");
  page->UpgradeStaffBtn();  // 8 diamonds wanted, none left
  EXPECT_EQ(page->sweetStaffDatas->Level(), 1);
  EXPECT_NE(GameEntry::UI()->GetUI<UIPage_NoEnough>(), nullptr);
  auto* offer = GameEntry::UI()->GetUI<UIPage_AdGetReward>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->mPrivateData->rewardType, AdRewardType::Diamond);
}

TEST_F(BuildingPagesTest, TheUpgradePageHidesTheMainScreensOffersWhileOpen) {
  Start();
  std::vector<bool> sent;
  // The handler writes to a local vector by reference, so it must be unregistered before the test
  // returns.
  EventHandle h = GameEntry::Event()->Register(EventID::HideUIMainAd, [&](int, const EventArgs& a) {
    sent.push_back(a[0].AsBool());
  });
  UIPage_UpgradeAndStaff* page = OpenUpgrade(2);
  page->OnCloseBtn();
  test.Run(0.5, kFrame);
  GameEntry::Event()->UnRegister(EventID::HideUIMainAd, h);
  // Exactly one message to hide on opening and one to show again on closing; a repeated or missing
  // message fails.
  EXPECT_EQ(sent, (std::vector<bool>{true, false}));
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_UpgradeAndStaff>(), nullptr);
}

TEST_F(BuildingPagesTest, ATaskHintShowsOnItsItemRowOrOverTheLevelButton) {
  Start();
  SweetTaskData itemTask;
  // Type 3 points at an item by its ID, while type 2 below points at the level button and needs no
  // target.
  itemTask.Type = 3;
  itemTask.TargetID = "巧克力加工效率1";
  UIPage_UpgradeAndStaff* page = OpenUpgrade(2, &itemTask);
  UI_BuildingItem* row = page->BuildingItems[2];
  ASSERT_EQ(row->itemData->ID, "巧克力加工效率1");
  EXPECT_TRUE(row->Spin_DianJi->gameObject().activeSelf());
  EXPECT_FALSE(page->BuildingItems[0]->Spin_DianJi->gameObject().activeSelf());
  // Long enough for all the loops to end, after which the hint must hide itself.
  test.Run(3.5, kFrame);  // five loops of the hint
  EXPECT_FALSE(row->Spin_DianJi->gameObject().activeSelf());
  GameEntry::UI()->CloseUI(page);
  game().Step(kFrame);

  SweetTaskData levelTask;
  levelTask.Type = 2;
  page = OpenUpgrade(2, &levelTask);
  EXPECT_TRUE(page->Spin_DianJi->gameObject().activeSelf());
}

TEST_F(BuildingPagesTest, AConstructionShowsItsCountdownBarOverTheBuilding) {
  Start();
  Constructing(6, 125);
  // The new game has to read the construction back from the save. Its objects are new as well, so
  // the building is looked up after the restart.
  ASSERT_TRUE(test.Restart());  // the bar shows on the map as the game starts
  test.Run(0.5, kFrame);
  BuildingBase* cake = Building(6);
  ASSERT_NE(cake->HeadTimeTips, nullptr);
  EXPECT_TRUE(cake->HeadTimeTips->gameObject().activeInHierarchy());
  auto* bar = cake->HeadTimeTips->GetComponent<engine::BillboardRenderer>();
  ASSERT_NE(bar, nullptr);
  // The text is the last item of the bar, drawn over the rest.
  const auto* text = std::get_if<engine::TextRun>(&bar->items.back());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "2m5s");
  // 125 of 600 s is about 0.208. The tolerance stands for 6 s, well above the half second that has
  // run.
  EXPECT_NEAR(cake->HeadTimeTips->shownFraction, 125.0 / 600.0, 0.01);
}

TEST_F(BuildingPagesTest, ALevelUpTooDearForTheVaultFliesToTheVaultAndAShortOneOnlyTellsSo) {
  Start([](GameDataManager& data) {
    // Replaces the vault level 5 that the fixture's start has just written.
    data.SetInt(std::string(UserData::BuildingLevel) + "金库", 1);  // holds 2000
    data.SetDouble("Money", 1000);
  });
  for (const char* id : {"巧克力单价1", "巧克力订单获得小费概率1", "巧克力加工效率1"}) SetItemLevel(id, 5);
  UIPage_UpgradeAndStaff* page = OpenUpgrade(2);
  ASSERT_EQ(page->state(), UpgradePlaneState::CanUp);
  page->UpgradeBtnOnClick();  // 1700: within the vault, short of money
  EXPECT_NE(GameEntry::UI()->GetUI<UIPage_NoEnough>(), nullptr);
  EXPECT_NE(GameEntry::UI()->GetUI<UIPage_UpgradeAndStaff>(), nullptr);
  EXPECT_FALSE(Building(2)->Data->InBuilding());
  EXPECT_EQ(Economy().Money(), 1000);

  // A negative effect raises the price: 1700 plus half of it is 2550, above the 2000 the vault
  // holds.
  Building(2)->Data->SetPriceBuffByResearch(-50);  // 2550: more than the vault holds
  // Shows the offer again so that the panel works with the changed price.
  page->SwitchUpgradeState(UpgradePlaneState::CanUp);
  page->UpgradeBtnOnClick();
  // Leaves time for the page to close and the camera to arrive.
  test.Run(2.0, kFrame);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_UpgradeAndStaff>(), nullptr);
  EXPECT_FALSE(Building(2)->Data->InBuilding());
  CameraManager* cam = GameEntry::Camera();
  // Building 11 is the vault; the camera must stand at its position to within a thousandth of a
  // unit.
  EXPECT_LT(glm::length(cam->Position() - cam->GetBuildingPos(11)->UnlockPos), 1e-3f);
}

TEST_F(BuildingPagesTest, AnItemTaskPastTheThirdRowScrollsTheListToItsEnd) {
  Start();
  Building(2)->Data->SetLevel(2);  // four items
  SweetTaskData task;
  task.Type = 3;
  task.TargetID = "巧克力生产线1";
  UIPage_UpgradeAndStaff* page = OpenUpgrade(2, &task);
  ASSERT_EQ(page->buildItemDatas.size(), 4u);
  ASSERT_EQ(page->BuildingItems[3]->itemData->ID, "巧克力生产线1");
  EXPECT_TRUE(page->BuildingItems[3]->Spin_DianJi->gameObject().activeSelf());
  // Zero is the bottom end of the list, where the fourth row comes into view.
  EXPECT_NEAR(page->Scroll_UpgradeItem->verticalNormalizedPosition(), 0.0f, 1e-4);
}

}  // namespace
