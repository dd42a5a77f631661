/*
 * Leads the player through numbered steps, each made up of the tasks whose StepID matches. The
 * current step is kept in curSteptID and stored as TaskStateID, and the lists are rebuilt from the
 * table when they are asked for. CompleteTask collects a single task; once
 * IsReady2CompleteStateTask finds all of them completed, CompleteStateTask can move to the next
 * step. The camera, reward animation and analytics are reached through hooks that may be unset.
 */
#include "progression/TaskManager.h"

#include <algorithm>

#include "core/EventID.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "data/ServiceCalls.h"
#include "engine/log/Log.h"
#include "progression/ProgressionHooks.h"

namespace {
constexpr int kTipsCompleteAllTask = 3;
// The step after the last one of the table: the task panel closes.
constexpr int kStepAfterLast = 36;
}  // namespace

void TaskManager::OnSingletonInit() {
  allTaskDatas.clear();
  MaxState = 0;
  if (auto* data = GameEntry::Data()) {
    for (auto& task : data->GetAllSweetTaskData()) {
      // Stores the address of the data manager's own record, so the table must stay in place as
      // long as this manager uses it.
      allTaskDatas.push_back(&task);
      MaxState = std::max(MaxState, task.StepID);
    }
  }
  curSteptID = GameEntry::GameData()->GetInt("TaskStateID", 1);
}

// Returns the member list itself, which every call clears and refills. Code looping over the
// result must not call another method that refills it.
std::vector<SweetTaskData*>& TaskManager::GetStateTaskDatas() {
  curTaskDatas.clear();
  for (auto* task : allTaskDatas) {
    if (task->StepID == curSteptID) curTaskDatas.push_back(task);
  }
  return curTaskDatas;
}

SweetTaskData* TaskManager::GetFirstTaskData() {
  for (auto* task : GetStateTaskDatas()) {
    if (!task->IsCompleted()) return task;
  }
  return nullptr;
}

// Works from the list as it was last filled and fills it only when it is empty.
SweetTaskData* TaskManager::GetTaskStepTaskData() {
  if (curTaskDatas.empty()) GetStateTaskDatas();
  return curTaskDatas.empty() ? nullptr : curTaskDatas.front();
}

std::vector<SweetTaskData*> TaskManager::GetStateShowTaskDatas() {
  std::vector<SweetTaskData*> shown;
  for (auto* task : GetStateTaskDatas()) {
    if (task->IsCompleted()) continue;
    shown.push_back(task);
    // Stops at three open tasks; completed ones were skipped above and do not use up a place.
    if (shown.size() == 3) break;
  }
  return shown;
}

bool TaskManager::HasReady2CompleteTask() {
  for (auto* task : GetStateTaskDatas()) {
    if (!task->IsCompleted() && task->IsReady2Complete()) return true;
  }
  return false;
}

// Besides answering, shows the tip for a finished step once. The flag is stored per step, such as
// CompleteTask7 for step 7, so repeated calls do not show the tip again. A step without tasks
// counts as finished.
bool TaskManager::IsReady2CompleteStateTask() {
  for (auto* task : GetStateTaskDatas()) {
    if (!task->IsCompleted()) return false;
  }
  auto* store = GameEntry::GameData();
  const std::string key = "CompleteTask" + std::to_string(curSteptID);
  if (!store->GetBool(key, false)) {
    store->SetBool(key, true);
    data_services::OpenNoEnoughTips(kTipsCompleteAllTask);
  }
  return true;
}

std::string TaskManager::TaskCompleteEventName(int taskNumId) {
  // Task number 12 gives othertaskcmp_1000012: the digits are joined as text, not added.
  return "othertaskcmp_10000" + std::to_string(taskNumId);
}

// Completes the task first, then pays; analytics reads the balances after the reward was added.
// Reward type 1 is money and every other value pays diamonds.
void TaskManager::CompleteTask(SweetTaskData* data) {
  if (!data) return;
  data->OnTaskComplete();
  auto* economy = GameEntry::Data();
  const bool money = data->RewardType == 1;
  if (money) {
    economy->AddMoney(data->Reward, true, false);
  } else {
    economy->AddDiamond(data->Reward);
  }
  if (ProgressionHooks::rewardAnim) {
    ProgressionHooks::rewardAnim(money ? "TX_AddMoney" : "TX_AddDiamond", money ? "Btn_AddMoney" : "Btn_AddDiamond", 8,
                                 true);
  }
  if (ProgressionHooks::analytics) {
    ProgressionHooks::analytics(TaskCompleteEventName(data->TaskNumId()),
                                {{"当前金币数", static_cast<int>(economy->Money())},
                                 {"当前钻石数", static_cast<int>(economy->Diamond())}});
  }
  GameEntry::Event()->Send(EventID::RefreshTaskUI);
}

void TaskManager::CompleteStateTask() {
  const int closed = curSteptID;
  // Raised before any event is sent, so listeners that ask this manager already see the new step.
  curSteptID = closed + 1;
  auto* events = GameEntry::Event();
  if (closed == 1) events->Send(EventID::CompleteOneStepTask);
  // Closing step 35 makes the current step 36 and sends this event. The number is fixed, while
  // IsCompleteAllTask goes by the highest StepID in the table, so a longer or shorter table needs
  // the constant changed too.
  if (curSteptID == kStepAfterLast) events->Send(EventID::CompleteAllTask);
  GameEntry::GameData()->SetInt("TaskStateID", curSteptID);
  events->Send(EventID::RefreshTaskUI);
}

// Type 1 leads to the build page, and so do types 2 and 3 while the building is unknown or still
// locked. Once it is unlocked, type 2 on the 金库 building opens the treasury page and the rest open
// the upgrade page.
std::string TaskManager::TaskGoPageName(const SweetTaskData& data) {
  if (data.Type < 1 || data.Type > 3) return {};
  auto* building = GameEntry::Data()->GetSweetBuildingData(data.BuildingID);
  if (data.Type == 1 || !building || !building->IsUnlock()) return "UIPage_Build";
  if (data.Type == 2 && data.BuildingID == EnumName(SweetBuildingID::金库)) return "UIPage_Treasury";
  return "UIPage_UpgradeAndStaff";
}

void TaskManager::OnTaskGoAction(SweetTaskData* data) {
  if (!data) return;
  const std::string page = TaskGoPageName(*data);
  if (page.empty()) return;
  if (!ProgressionHooks::goToBuilding) {
    engine::Log::Warning("TaskManager: no camera flight to " + data->BuildingID);
    return;
  }
  // Only the upgrade page is given the task; the others are opened with null.
  const bool attachTask = page == "UIPage_UpgradeAndStaff";
  ProgressionHooks::goToBuilding(data->BuildingID, page, attachTask ? data : nullptr);
}

void RegisterTaskService() {
  GameEntry::RegisterService(ServiceSlot::Task, [] { return ServiceRefOf(TaskManager::Instance()); });
}

// Part of every program that links the game: created by GameEntry in its slot's turn.
[[maybe_unused]] static const bool sw_self_registered = (RegisterTaskService(), true);
