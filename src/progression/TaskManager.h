#pragma once
// The task chain: the current step, its tasks, collecting task rewards and closing steps.
// Reached as GameEntry::Task(); created on first use.

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/TaskRecords.h"

class TaskManager : public SingletonComponent<TaskManager> {
 public:
  std::vector<SweetTaskData*> allTaskDatas;
  int curSteptID = 1;
  int MaxState = 0;
  std::vector<SweetTaskData*> curTaskDatas;

  // Refills curTaskDatas with the tasks of the current step, in table order.
  std::vector<SweetTaskData*>& GetStateTaskDatas();
  // The first task of the step not yet collected, or null.
  SweetTaskData* GetFirstTaskData();
  // The step's first task (its step reward fields), or null when the step has none.
  SweetTaskData* GetTaskStepTaskData();
  // At most three open tasks of the step (the task page's list).
  std::vector<SweetTaskData*> GetStateShowTaskDatas();
  bool HasReady2CompleteTask();
  bool IsReady2CompleteStateTask();
  bool IsCompleteAllTask() const { return MaxState < curSteptID; }
  void CompleteTask(SweetTaskData* data);
  void CompleteStateTask();
  void OnTaskGoAction(SweetTaskData* data);

  // "othertaskcmp_" + "10000" + the task number.
  static std::string TaskCompleteEventName(int taskNumId);
  // The page a task's go button opens, or "" for a task kind without one.
  static std::string TaskGoPageName(const SweetTaskData& data);

 protected:
  void OnSingletonInit() override;
};

// Gives the registry its way of creating GameEntry::Task.
void RegisterTaskService();
