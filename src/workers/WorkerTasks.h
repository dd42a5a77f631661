#pragma once
// The leaf tasks of the order-mode worker trees (assets/BehaviorTrees/搬运工人.json).
// A trip: InitEmployeeData once; then CheckHasTask, GetEmployeeTaskData, SetEquipmentData
// (the warehouse), Seek, DoQueueAction, DoCarryAction, Seek (exit); across floors
// SetElevatorPointName, Seek, DoEvevatorQueueAction, DoElevatorAction, Seek (exit);
// SetEquipmentData (the airship), Seek, DoQueueAction, DoPutAction, Seek; the way back and
// ComeBack. Every task clears its flags in OnStart, so it can run again in a repeating tree.
//
// Reservation rule: equipment serves one worker at a time. The worker at the front spot takes
// the equipment's IsUsing flag before it leaves the line; the action task clears it when its
// action completes. The elevator's flag is taken the same way and cleared by the elevator
// when its ride ends.

#include <functional>
#include <string>
#include <vector>

#include "core/EventID.h"
#include "core/EventManager.h"
#include "engine/bt/Node.h"
#include "engine/bt/TaskFields.h"
#include "workers/WorkerEnums.h"
#include "workers/WorkerSharedVariables.h"
#include "world/WorldIDs.h"

class EmployeeElevator;

// Event parameters in a tree file: numbers, true/false and texts.
bool BtReadValue(engine::bt::JsonView v, EventArg& out, engine::bt::ValueContext& ctx);

// --- set-up and decisions ---

class InitEmployeeData : public engine::bt::Action {
 public:
  EquipmentID equipmentID = EquipmentID::None;
  SharedEmployeeData Employee;
  SharedEquipmentBase currentEuqitment;
  engine::bt::SharedString IdleName;
  engine::bt::SharedString PointName;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
};

class CheckHasTask : public engine::bt::Conditional {
 public:
  SharedEmployeeData Employee;
  void ReadFields(engine::bt::TaskFields& f) override;
  engine::bt::TaskStatus OnUpdate() override;
};

class GetEmployeeTaskData : public engine::bt::Conditional {
 public:
  SharedEmployeeData Employee;
  SharedEquipmentBase ProductStore;
  SharedEquipmentBase Airship;
  void ReadFields(engine::bt::TaskFields& f) override;
  engine::bt::TaskStatus OnUpdate() override;
};

class SetEquipmentData : public engine::bt::Action {
 public:
  SharedEquipmentBase selectEquiment;
  SharedEquipmentBase currentEquitment;
  engine::bt::SharedString PointName;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
};

class SetNextPointName : public engine::bt::Action {
 public:
  EquipmentID EquipmentId = EquipmentID::None;
  SharedEquipmentBase currentEquitment;
  engine::bt::SharedString PointName;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
};

class SetElevatorPointName : public engine::bt::Action {
 public:
  ::EquipmentID EquipmentID = ::EquipmentID::电梯;
  ::ElevatorName ElevatorName = ::ElevatorName::上层电梯;
  SharedEquipmentBase currentEquitment;
  engine::bt::SharedString PointName;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
};

// --- movement ---

class Seek : public engine::bt::Action {
 public:
  engine::bt::SharedString PointName;
  ::PathRange PathRange = ::PathRange::All;
  ::EventID EventID = ::EventID::None;
  std::vector<EventArg> Params;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  AIComponent* ai_ = nullptr;
};

class ComeBack : public engine::bt::Action {
 public:
  RotateDir rotateDir = RotateDir::None;
  SharedEmployeeData Employee;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  bool done_ = false;
  int run_ = 0;
};

// --- queues ---

// Shared by the two queue tasks: the claimed spot, the walk to it and the step forward.
class QueueTaskBase : public engine::bt::Action {
 public:
  RotateDir rotateDir = RotateDir::None;
  SharedEmployeeData Employee;
  SharedEquipmentBase currentEquipment;
  SharedQueueData QueueData;
  engine::bt::TaskStatus OnUpdate() override;
  bool done() const { return done_; }
  bool reached() const { return reached_; }

 protected:
  void ReadQueueFields(engine::bt::TaskFields& f);
  // Claims a spot (null when the line is full) and walks to it.
  void Enter();
  virtual EmployeeQueueData* Claim() = 0;
  // Re-issues the walk to the spot held now; "idle" on arrival.
  void CheckEndPoint();
  // Step 2 of the late update: move up one spot when the one ahead is free.
  void StepForward();
  void Release();

  bool done_ = false;
  bool reached_ = false;
  int run_ = 0;
};

class DoQueueAction : public QueueTaskBase {
 public:
  void ReadFields(engine::bt::TaskFields& f) override { ReadQueueFields(f); }
  void OnStart() override;
  void OnLateUpdate() override;

 protected:
  EmployeeQueueData* Claim() override;
};

class DoEvevatorQueueAction : public QueueTaskBase {
 public:
  ::ElevatorName ElevatorName = ::ElevatorName::上层电梯;
  MoveDir moveDir = MoveDir::MoveUp;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
  void OnLateUpdate() override;
  bool sent() const { return sent_; }

 protected:
  EmployeeQueueData* Claim() override;

 private:
  EmployeeElevator* elevator_ = nullptr;
  bool sent_ = false;
};

class WaitForElevatorAction : public engine::bt::Action {
 public:
  MoveDir movedir = MoveDir::MoveUp;
  SharedEquipmentBase currentEquipment;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  EmployeeElevator* elevator_ = nullptr;
};

// --- actions ---

class DoCarryAction : public engine::bt::Action {
 public:
  SharedEmployeeData employee;
  SharedEquipmentBase currentEquipment;
  engine::bt::SharedString PointName;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

 protected:
  // Packing here; loading in DoPutAction.
  virtual void Act(EmployeeContorl& worker, ::ProductID product, std::function<void()> done);
  virtual void OnActionComplete() {}
  bool done_ = false;
  int run_ = 0;
};

class DoPutAction : public DoCarryAction {
 protected:
  void Act(EmployeeContorl& worker, ::ProductID product, std::function<void()> done) override;
  void OnActionComplete() override;
};

class DoElevatorAction : public engine::bt::Action {
 public:
  ::ElevatorName ElevatorName = ::ElevatorName::上层电梯;
  MoveDir moveDir = MoveDir::MoveUp;
  RotateDir rotateDir = RotateDir::None;
  SharedEmployeeData employee;
  SharedEquipmentBase currentEquipment;
  engine::bt::SharedString PointName;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  bool riding() const { return riding_; }

 private:
  bool done_ = false;
  bool riding_ = false;
  int run_ = 0;
};
