/*
 * Looks up an equipment's action point and queue points by name, then hands spots to workers by
 * scanning from the front, so the lowest free index is taken first.
 */
#include "world/EquipmentBase.h"

#include "core/GameEntry.h"
#include "engine/log/Log.h"
#include "world/PointManager.h"

void EquipmentBase::InitEquipment() {
  QueueList.clear();
  const std::string name = EnumName(EID);
  PointManager* points = PointManager::Instance();
  ActionPos = points ? points->FindNode(name + "交互点") : nullptr;
  if (!ActionPos) engine::Log::Info(name + "交互点未查找到");
  for (int n = 1; n <= QueuePoints; ++n) {
    PointNode* node = points ? points->FindNode(name + "排队点" + std::to_string(n)) : nullptr;
    // The spot keeps a pointer to QueueList, so this object must not move; a missing node is
    // stored as null.
    QueueList.push_back(std::make_shared<EmployeeQueueData>(node, this, n, &QueueList));
  }
}

EmployeeQueueData* EquipmentBase::SetAndGetQueueData(engine::GameObject* occupant) {
  for (auto& spot : QueueList) {
    if (spot->IsFree()) {
      spot->Object = engine::WeakRef<engine::GameObject>(occupant);
      return spot.get();
    }
  }
  return nullptr;
}

EmployeeQueueData* EquipmentBase::GetQueueData(engine::GameObject* occupant) {
  // Without the occupant test, a null argument would match the first free spot.
  for (auto& spot : QueueList)
    if (occupant && spot->Object.Get() == occupant) return spot.get();
  return nullptr;
}
