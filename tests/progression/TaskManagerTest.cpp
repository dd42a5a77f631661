// The task chain: readiness, notices, collecting and closing steps.
#include "data/DataTestGame.h"
#include "data/ServiceCalls.h"
#include "progression/ProgressionHooks.h"
#include "progression/TaskManager.h"

namespace {

// Drives the task chain from readiness through notices and collecting to the closing of a step.
// Tests set building and item levels, which the tasks count from, or mark tasks as completed
// directly, and then ask the manager what is ready or shown. Its side effects are caught by two
// hooks that append to the notices and analytics vectors, while money, diamonds and flags are read
// back from the game data and the store.
class TaskManagerTest : public DataTestGame {
 protected:
  void SetUp() override {
    DataTestGame::SetUp();
    if (HasFatalFailure()) return;
    data_services::SetNoEnoughTipsOpener([this](int tipsType) { notices.push_back(tipsType); });
    ProgressionHooks::analytics = [this](const std::string& name, const std::vector<std::pair<std::string, int>>& params) {
      analytics.emplace_back(name, params);
    };
    tasks = TaskManager::Instance();
    ASSERT_NE(tasks, nullptr);
  }
  void TearDown() override {
    // Both hooks capture this fixture and outlive it, so they are cleared here; a call from a
    // later test would otherwise reach a destroyed object.
    data_services::SetNoEnoughTipsOpener(nullptr);
    ProgressionHooks::analytics = nullptr;
    DataTestGame::TearDown();
  }
  // The lookup result is dereferenced unchecked, so the id has to exist in the test table.
  SweetTaskData& Task(SweetTaskID id) { return *data->GetSweetTaskData(id); }

  TaskManager* tasks = nullptr;
  std::vector<int> notices;
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>> analytics;
};

TEST_F(TaskManagerTest, StartsAtStepOneWithTheTableLastStep) {
  EXPECT_EQ(tasks->curSteptID, 1);
  EXPECT_EQ(tasks->MaxState, 3);
  EXPECT_EQ(tasks->GetStateTaskDatas().size(), 1u);
  EXPECT_FALSE(tasks->IsCompleteAllTask());
}

TEST_F(TaskManagerTest, ProgressIsCappedAtTheTarget) {
  auto& task = Task(SweetTaskID::task_2);  // level 5 of the cocoa-fruit factory
  Building(SweetBuildingID::可可果工厂).SetLevel(7);
  // Level 7 against a target of 5 counts as 5, so a progress display never reads 7 of 5.
  EXPECT_EQ(task.CurCount(), 5);
  EXPECT_TRUE(task.IsReady2Complete());
}

TEST_F(TaskManagerTest, ItemTasksCountTheKindOfTheirTargetItem) {
  auto& task = Task(SweetTaskID::task_3);  // 4 levels of revenue items
  Building(SweetBuildingID::可可果工厂).SetLevel(2);
  Item(SweetBuildingItemID::可可果单价1).SetLevel(1);
  Item(SweetBuildingItemID::可可果采集效率1).SetLevel(2);  // another kind
  Item(SweetBuildingItemID::可可果单价2).SetLevel(2);
  // Price levels 1 + 2 give 3 of 4. The efficiency item's 2 levels must not count, or the sum
  // would be 5 and the task ready too early. Raising the second price item to 3 makes 1 + 3 = 4.
  EXPECT_EQ(task.CurCount(), 3);
  EXPECT_FALSE(task.IsReady2Complete());
  Item(SweetBuildingItemID::可可果单价2).SetLevel(3);
  EXPECT_TRUE(task.IsReady2Complete());
}

TEST_F(TaskManagerTest, ReadinessNoticeOpensOnce) {
  Building(SweetBuildingID::可可果工厂).SetLevel(1);
  // Asked three times like a per-frame poll: the answer stays true, but the notice opens only on
  // the first call because task_1_des is then stored.
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(tasks->HasReady2CompleteTask());
  EXPECT_EQ(notices, (std::vector<int>{2}));
  EXPECT_TRUE(store->GetBool("task_1_des", false));
}

TEST_F(TaskManagerTest, ShowsAtMostThreeOpenTasks) {
  // Jumps straight to step 2 without closing step 1, so the list is built from the step number
  // alone.
  tasks->curSteptID = 2;
  auto shown = tasks->GetStateShowTaskDatas();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0]->ID, "task_2");
  EXPECT_EQ(shown[2]->ID, "task_4");
  Task(SweetTaskID::task_3).SetIsCompleted(true);
  shown = tasks->GetStateShowTaskDatas();
  // The completed task_3 drops out, and task_4 moves up from index 2 to 1.
  EXPECT_EQ(shown[1]->ID, "task_4");
  EXPECT_EQ(tasks->GetFirstTaskData()->ID, "task_2");
}

TEST_F(TaskManagerTest, CollectingAMoneyRewardRespectsTheVault) {
  Building(SweetBuildingID::金库).SetLevel(2);  // capacity 10 000
  data->SetMoney(9000);
  data->SetDiamond(4.7);
  Record({EventID::RefreshTaskUI});
  tasks->CompleteTask(&Task(SweetTaskID::task_1));  // 5000 money
  // 9000 + 5000 would be 14000; the vault keeps 10000 and the rest is lost.
  EXPECT_EQ(data->Money(), 10000.0);
  EXPECT_TRUE(Task(SweetTaskID::task_1).IsCompleted());
  // A lower bound, because collecting refreshes the page more than once and the exact number is
  // not part of the rule.
  EXPECT_GE(Count(EventID::RefreshTaskUI), 2);
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(analytics[0].first, "othertaskcmp_100001");
  // The balances are those after the reward, 10000 and not 9000, and 4.7 diamonds are reported as
  // the whole number 4.
  EXPECT_EQ(analytics[0].second,
            (std::vector<std::pair<std::string, int>>{{"当前金币数", 10000}, {"当前钻石数", 4}}));
}

TEST_F(TaskManagerTest, DiamondRewardsHaveNoLimit) {
  tasks->CompleteTask(&Task(SweetTaskID::task_2));
  EXPECT_EQ(data->Diamond(), 3.0);
}

TEST_F(TaskManagerTest, StepCompletesOnceEveryTaskIsCollected) {
  EXPECT_FALSE(tasks->IsReady2CompleteStateTask());
  Task(SweetTaskID::task_1).SetIsCompleted(true);
  EXPECT_TRUE(tasks->IsReady2CompleteStateTask());
  EXPECT_TRUE(tasks->IsReady2CompleteStateTask());
  // Two positive answers open one notice. Type 3 announces a finished step, where type 2 announces
  // a ready task.
  EXPECT_EQ(notices, (std::vector<int>{3}));
  EXPECT_EQ(tasks->GetTaskStepTaskData()->StepReward, 10);
}

TEST_F(TaskManagerTest, ClosingStepsAnnouncesTheFirstAndTheLast) {
  Record({EventID::CompleteOneStepTask, EventID::CompleteAllTask});
  // Closing does not check readiness: the task of step 1 is still uncollected here, yet the step
  // advances and is saved.
  tasks->CompleteStateTask();
  EXPECT_EQ(tasks->curSteptID, 2);
  EXPECT_EQ(store->GetInt("TaskStateID", 0), 2);
  EXPECT_EQ(Count(EventID::CompleteOneStepTask), 1);
  // Set by hand, far past the table's last step of 3. Closing it announces the end of the chain
  // and no further single step, so that count stays at 1.
  tasks->curSteptID = 35;
  tasks->CompleteStateTask();
  EXPECT_EQ(Count(EventID::CompleteAllTask), 1);
  EXPECT_EQ(Count(EventID::CompleteOneStepTask), 1);
  EXPECT_TRUE(tasks->IsCompleteAllTask());
}

TEST_F(TaskManagerTest, GoButtonChoosesThePageByTaskAndBuilding) {
  struct Case {
    int type;
    const char* building;
    bool built;
    const char* page;
  };
  // Type 1 leads to the build page even for a building that stands, and types 2 and 3 do so while
  // it is missing. Once built, the vault has a page of its own for type 2 but not for type 3. Type
  // 4 leads nowhere, which is an empty name.
  for (const Case& c : {Case{1, "巧克力工厂", true, "UIPage_Build"}, Case{2, "巧克力工厂", false, "UIPage_Build"},
                        Case{2, "巧克力工厂", true, "UIPage_UpgradeAndStaff"}, Case{2, "金库", true, "UIPage_Treasury"},
                        Case{3, "金库", true, "UIPage_UpgradeAndStaff"}, Case{3, "巧克力工厂", false, "UIPage_Build"},
                        Case{4, "巧克力工厂", true, ""}}) {
    SweetTaskData task;
    task.Type = c.type;
    task.BuildingID = c.building;
    // Level 0 stands for not built. It is set in each case because the cases share the same
    // buildings.
    data->GetSweetBuildingData(std::string_view(c.building))->SetLevel(c.built ? 1 : 0);
    EXPECT_EQ(TaskManager::TaskGoPageName(task), c.page) << c.type << " " << c.building;
  }
}

TEST(TaskNumberTest, DigitsOfTheID) {
  EXPECT_EQ(TaskNumberOf("task_17"), 17);
  EXPECT_EQ(TaskNumberOf("task_282"), 282);
  // An ID without digits gives 0 instead of failing.
  EXPECT_EQ(TaskNumberOf("task_"), 0);
}

}  // namespace
