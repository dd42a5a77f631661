#pragma once
// One spot in a line of workers in front of equipment or an elevator landing. Index 1 is the
// front (next to the action point); spot k is element k-1 of EQueueDatas.

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"

class PointNode;
class EmployeeQueueData;
using EmployeeQueueList = std::vector<std::shared_ptr<EmployeeQueueData>>;

class EmployeeQueueData {
 public:
  EmployeeQueueData(::PointNode* node, engine::Object* belongObj, int index, EmployeeQueueList* queue)
      : PointNode(node), BelongObj(belongObj), Index(index), EQueueDatas(queue) {}

  ::PointNode* PointNode = nullptr;
  engine::Object* BelongObj = nullptr;                     // the equipment or elevator
  engine::WeakRef<engine::GameObject> Object;              // the occupant; empty when free
  int Index = 0;
  EmployeeQueueList* EQueueDatas = nullptr;                // the whole line

  bool IsFree() const { return !Object; }
  void Release() { Object.Reset(); }
  // The spot ahead (Index - 1), or null at the front.
  EmployeeQueueData* Previous() const;
  // The spot ahead exists and is free.
  bool CanMoveNextPoint() const;
  // Claims the spot ahead for occupant and answers it (null when there is none or it is taken).
  EmployeeQueueData* GetNext2Point(engine::GameObject* occupant);
};
