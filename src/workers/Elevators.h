#pragma once
// The two lifts. Both move their own node along its local Z between two heights.
//
// EmployeeElevator (scene type "EmployeeElevator", EID 电梯): the staff elevator. Workers
// queue at one of its two stops, summon it (TakeElevatorTask with the MoveDir of their ride),
// ride and step out. It serves one ride at a time; summons wait in a queue shared by every
// staff elevator of the running game. Scene fields: maxHeight (-0.095), minHeight (-1.76),
// speed (0.5), EID, QueuePoints (set to 3 at start). Path points: for each stop name
// (上层电梯, 下层电梯) + "交互点", and + "排队点" + 1..3.
//
// ElevatorAuto (scene type "ElevatorAuto"): the ice-shavings lift. A worker's put-down shows
// the box and sends it down; at the bottom it tells the robot arm (GetBingShaProduct with
// MaxMoveBingShaNumbers), hides the box and comes back up; at the top it sends
// PutBingShaProduct [1]. Scene fields: MaxMoveBingShaNumbers (5), maxHeight (0),
// minHeight (-0.85), speed (0.6), productBoxPre (path to the box model), and the
// ContainerBox fields ProductID, TID.

#include <deque>
#include <functional>
#include <map>

#include "core/EventManager.h"
#include "workers/WorkerEnums.h"
#include "world/EquipmentBase.h"

class EmployeeElevator : public EquipmentBase {
 public:
  using Action = std::function<void()>;

  float maxHeight = -0.095f;
  float minHeight = -1.76f;
  float speed = 0.5f;
  bool CanMoveDown = false;  // standing at the upper stop
  bool CanMoveUp = false;    // standing at the lower stop
  std::map<ElevatorName, EmployeeQueueList> ElevatorQueueDatasDic;

  // Pending summons, shared by every staff elevator of the running game.
  static std::deque<MoveDir>& elevatorTaskQueue();

  void InitEquipment() override;
  EmployeeQueueData* ElevatorSetAndGetQueueData(engine::GameObject* worker, ElevatorName elevatorName);
  void RegisterElevatorTask();
  void HandleElevatorEvent(int eventid, const EventArgs& param);
  bool CheckCanUseElevator(MoveDir dir) const;
  void EmployeeUseElevator(MoveDir moveDir, Action action);
  void CheckElevatorTask();
  void MoveToMaxHeight(Action action);
  void MoveToMinHeight(Action action);
  void MoveElevator(float targetZ, float speed, Action callback);

  void Start() override;
  void OnDestroy() override;

 private:
  // Travel to a stop; on arrival the stop's flag, the next summons, then the rider's action.
  void Travel(float targetZ, bool toUpperStop, Action action);
  EventHandle taskHandle_;
};

class ElevatorAuto : public ContainerBox {
 public:
  int MaxMoveBingShaNumbers = 5;
  float maxHeight = 0;
  float minHeight = -0.85f;
  float speed = 0.6f;
  engine::WeakRef<engine::GameObject> productBoxPre;

  void AddProduct(int numbers) override;
  using ContainerBox::AddProduct;
  void MoveToMaxHeight();
  void MoveToMinHeight();
  void MoveElevator(float targetZ, float speed, std::function<void()> callback);
  void SendGetBingShaEvent(int value);
  void SendPutBingShaEvent(int value);

  void Start() override;

 private:
  void Later(float seconds, bool realtime, std::function<void()> action);
};
