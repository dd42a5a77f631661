#pragma once
// Equipment: a container at which workers stand in line. It has a named action point and
// numbered queue points ("<EquipmentID name>交互点", "<name>排队点<n>").

#include "world/ContainerBox.h"
#include "world/EmployeeQueueData.h"

class PointNode;

class EquipmentBase : public ContainerBox {
 public:
  EquipmentID EID = EquipmentID::None;
  int QueuePoints = 0;
  EmployeeQueueList QueueList;
  PointNode* ActionPos = nullptr;
  bool IsUsing = false;  // a worker uses (or has reserved) the action point

  virtual void InitEquipment();
  // The first free spot from the front, now held by occupant; null when all are taken.
  virtual EmployeeQueueData* SetAndGetQueueData(engine::GameObject* occupant);
  virtual EmployeeQueueData* GetQueueData(engine::GameObject* occupant);
  EquipmentID GetEquipmentID() const { return EID; }
};
