/*
 * Works out how far a task has come and keeps its completion. Progress is computed from the
 * building data at each call, while completion and the shown notice are flags in the store, so the
 * const methods leave the record itself unchanged.
 */
#include "data/TaskRecords.h"

#include <algorithm>
#include <cctype>

#include "core/EventID.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "data/ServiceCalls.h"

using data_services::Data;
using data_services::Store;

namespace {
// TipsType of the notice page.
constexpr int kTipsCompleteOnceTask = 2;
}  // namespace

int TaskNumberOf(const std::string& id) {
  long long number = 0;
  bool any = false;
  for (unsigned char c : id) {
    if (!std::isdigit(c)) continue;
    any = true;
    number = number * 10 + (c - '0');
    // Checked after each digit, so number cannot overflow however long the ID is.
    if (number > 2147483647LL) return 0;  // not a task number
  }
  return any ? static_cast<int>(number) : 0;
}

int SweetTaskData::CurCount() const {
  int count = 0;
  switch (Type) {
    case 1:
    case 2: {
      auto* building = Data().GetSweetBuildingData(BuildingID);
      count = building ? building->Level() : 0;
      break;
    }
    case 3: {
      auto* building = Data().GetSweetBuildingData(BuildingID);
      auto* item = Data().GetSweetBuildingItemData(TargetID);
      count = building && item ? building->GetTotalLevel(item->Type) : 0;
      break;
    }
    default:
      break;
  }
  // Progress of 7 with a need of 5 reads as 5, which still satisfies IsReady2Complete.
  return std::min(count, NeedCount);
}

bool SweetTaskData::IsCompleted() const { return Store().GetBool("TaskID" + ID, false); }

void SweetTaskData::SetIsCompleted(bool value) const { Store().SetBool("TaskID" + ID, value); }

bool SweetTaskData::IsReady2Complete() const {
  if (CurCount() < NeedCount) return false;
  // Asking has a side effect: the first time the task is ready, the notice opens. The flag is
  // keyed by Des, so tasks with the same text share one notice.
  if (!Store().GetBool(Des, false)) {
    Store().SetBool(Des, true);
    data_services::OpenNoEnoughTips(kTipsCompleteOnceTask);
  }
  return true;
}

void SweetTaskData::OnTaskComplete() const {
  // Stored before the event goes out, so whoever it reaches already finds the task completed.
  SetIsCompleted(true);
  GameEntry::Event()->Send(EventID::RefreshTaskUI);
}

int SweetTaskData::TaskNumId() const { return TaskNumberOf(ID); }

bool TaskData::IsCompleted() const { return Store().GetBool("TaskID" + ID, false); }

void TaskData::SetIsCompleted(bool value) const { Store().SetBool("TaskID" + ID, value); }
