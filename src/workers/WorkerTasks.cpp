/*
 * Carries a worker through a trip in small tasks that hand results on through shared variables. A
 * set-up task writes the equipment and a point name, Seek walks there, a queue task waits for its
 * turn, and an action task does the work and writes the exit's point name. Apart from Seek, which
 * polls the worker, walks and actions end in callbacks that set flags for OnUpdate to report.
 * Those tasks number their runs, so a callback left over from an earlier run cannot mark the
 * current one as finished.
 */
#include "workers/WorkerTasks.h"

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "workers/AIComponent.h"
#include "workers/Elevators.h"
#include "workers/EmployeeContorl.h"
#include "world/BuildingBase.h"
#include "world/EmployeeQueueData.h"
#include "world/EquipmentBase.h"
#include "world/MapManager.h"
#include "world/PointManager.h"
#include "world/WorldHooks.h"

using engine::bt::TaskFields;
using engine::bt::TaskStatus;

SW_REGISTER_SHARED_VARIABLE(SharedEmployeeData);
SW_REGISTER_SHARED_VARIABLE(SharedEquipmentBase);
SW_REGISTER_SHARED_VARIABLE(SharedBuildingBase);
SW_REGISTER_SHARED_VARIABLE(SharedAI);
SW_REGISTER_SHARED_VARIABLE(SharedQueueData);
SW_REGISTER_SHARED_VARIABLE(SharedEmployeeQueueData);

// Whole numbers are tested before other numbers, so 3 is kept as an integer and 3.5 as a double.
// Any other kind of value reports an error and leaves out unchanged.
bool BtReadValue(engine::bt::JsonView v, EventArg& out, engine::bt::ValueContext& ctx) {
  if (v.isBool()) out = EventArg(v.asBool());
  else if (v.isInteger()) out = EventArg(v.asInt());
  else if (v.isNumber()) out = EventArg(v.asDouble());
  else if (v.isString()) out = EventArg(v.asString());
  else return ctx.Error("expected a number, true/false or a text"), false;
  return true;
}

namespace {

EquipmentBase* Equipment(EquipmentID id) {
  MapManager* map = GameEntry::Map();
  return map ? map->GetEquipment(id) : nullptr;
}

PointNode* Point(const std::string& name) {
  PointManager* points = GameEntry::Point();
  return points ? points->FindNode(name) : nullptr;
}

// The suffix must match the names of the scene's point nodes, since Seek finds its goal by this
// text. Null equipment gives an empty name.
std::string CheckPointOf(EquipmentBase* equipment) {
  return equipment ? EnumName(equipment->EID) + "检测点" : std::string();
}

}  // namespace

// --- set-up and decisions ---

void InitEmployeeData::ReadFields(TaskFields& f) {
  f.Field("equipmentID", equipmentID, EnumParse<EquipmentID>);
  f.Field("Employee", Employee);
  f.Field("currentEuqitment", currentEuqitment);
  f.Field("IdleName", IdleName);
  f.Field("PointName", PointName);
}

void InitEmployeeData::OnStart() {
  auto* worker = GetComponent<EmployeeContorl>();
  Employee = engine::WeakRef<EmployeeContorl>(worker);
  currentEuqitment = engine::WeakRef<EquipmentBase>(Equipment(equipmentID));
  IdleName = worker ? worker->IdlePointName : std::string();
  // Built from the ID and not from the equipment found, so the name is set even when the map has
  // no such equipment.
  PointName = EnumName(equipmentID) + "检测点";
}

void CheckHasTask::ReadFields(TaskFields& f) { f.Field("Employee", Employee); }

TaskStatus CheckHasTask::OnUpdate() {
  EmployeeContorl* worker = Employee.Get();
  return worker && worker->npcState == EmployeeState::Work ? TaskStatus::Success : TaskStatus::Failure;
}

void GetEmployeeTaskData::ReadFields(TaskFields& f) {
  f.Field("Employee", Employee);
  f.Field("ProductStore", ProductStore);
  f.Field("Airship", Airship);
}

// Succeeds in every case, so it fills variables and decides nothing. If the worker is gone, both
// outputs keep their former values; a target that is not an EquipmentBase becomes null through the
// cast.
TaskStatus GetEmployeeTaskData::OnUpdate() {
  if (EmployeeContorl* worker = Employee.Get()) {
    ProductStore = engine::WeakRef<EquipmentBase>(dynamic_cast<EquipmentBase*>(worker->TargetObj.Get()));
    Airship = engine::WeakRef<EquipmentBase>(dynamic_cast<EquipmentBase*>(worker->DeliverObj.Get()));
  }
  return TaskStatus::Success;
}

void SetEquipmentData::ReadFields(TaskFields& f) {
  f.Field("selectEquiment", selectEquiment);
  f.Field("currentEquitment", currentEquitment);
  f.Field("PointName", PointName);
}

void SetEquipmentData::OnStart() {
  currentEquitment = selectEquiment.Value();
  PointName = CheckPointOf(selectEquiment.Get());
}

void SetNextPointName::ReadFields(TaskFields& f) {
  f.Field("EquipmentId", EquipmentId, EnumParse<EquipmentID>);
  f.Field("currentEquitment", currentEquitment);
  f.Field("PointName", PointName);
}

void SetNextPointName::OnStart() {
  PointName = EnumName(EquipmentId) + "检测点";
  currentEquitment = engine::WeakRef<EquipmentBase>(Equipment(EquipmentId));
}

void SetElevatorPointName::ReadFields(TaskFields& f) {
  // The leading :: is needed because the member EquipmentID hides the type of the same name inside
  // this class.
  f.Field("EquipmentID", EquipmentID, EnumParse<::EquipmentID>);
  f.Field("ElevatorName", ElevatorName, EnumParse<::ElevatorName>);
  f.Field("currentEquitment", currentEquitment);
  f.Field("PointName", PointName);
}

void SetElevatorPointName::OnStart() {
  // The name comes from the stop, not from the equipment: 上层电梯 gives "上层电梯检测点". Both stops can
  // thus share one elevator ID and still have separate points.
  PointName = EnumName(ElevatorName) + "检测点";
  currentEquitment = engine::WeakRef<EquipmentBase>(Equipment(EquipmentID));
}

// --- movement ---

void Seek::ReadFields(TaskFields& f) {
  f.Field("PointName", PointName);
  f.Field("PathRange", PathRange, EnumParse<::PathRange>);
  f.Field("EventID", EventID, EnumParse<::EventID>);
  f.Field("Params", Params);
}

void Seek::OnStart() {
  ai_ = GetComponent<AIComponent>();
  if (!ai_) {
    engine::Log::Error("不存在AIComponent组建，无法使用Seek行为");
    return;
  }
  // No callback is passed; OnUpdate reads IsReach from the worker instead.
  ai_->SetPos(Point(PointName.Value()), PathRange, nullptr);
}

TaskStatus Seek::OnUpdate() {
  if (!ai_) return TaskStatus::Failure;
  if (!ai_->IsReach) return TaskStatus::Running;
  // Reached only on arrival, and Success follows at once, so the event goes out once per run.
  if (EventID != ::EventID::None) {
    if (EventManager* events = GameEntry::Event()) events->SendArgs(static_cast<int>(EventID), EventArgs(Params));
  }
  return TaskStatus::Success;
}

void ComeBack::ReadFields(TaskFields& f) {
  f.Field("rotateDir", rotateDir, EnumParse<RotateDir>);
  f.Field("Employee", Employee);
}

void ComeBack::OnStart() {
  done_ = false;
  // The walk's callback keeps this number. If run 1 is cut short and run 2 starts, a late callback
  // from run 1 compares 1 with 2 and returns. Without a worker no walk begins and the task stays
  // Running.
  const int run = ++run_;
  EmployeeContorl* worker = Employee.Get();
  if (!worker) return;
  worker->SetPos(Point(worker->IdlePointName), PathRange::外围, [this, run, worker] {
    if (run != run_) return;
    done_ = true;
    worker->RotateToDir(rotateDir);
  });
}

TaskStatus ComeBack::OnUpdate() { return done_ ? TaskStatus::Success : TaskStatus::Running; }

// --- queues ---

void QueueTaskBase::ReadQueueFields(TaskFields& f) {
  f.Field("rotateDir", rotateDir, EnumParse<RotateDir>);
  f.Field("Employee", Employee);
  f.Field("currentEquipment", currentEquipment);
  f.Field("QueueData", QueueData);
}

void QueueTaskBase::Enter() {
  EmployeeQueueData* spot = Claim();
  // Stored even when null, since the late updates take a null spot as the sign to call Enter
  // again. run_ is not raised here, because a retry belongs to the same run.
  QueueData = spot;
  EmployeeContorl* worker = Employee.Get();
  if (!spot || !worker) return;
  const int run = run_;
  worker->SetPos(spot->PointNode, PathRange::室内, [this, run, worker] {
    if (run != run_) return;
    reached_ = true;
    // The worker may have been moved up while still walking, and StepForward does not redirect it
    // before the first arrival. This second walk brings it to the spot it holds by now.
    CheckEndPoint();
    worker->RotateToDir(rotateDir);
  });
}

void QueueTaskBase::CheckEndPoint() {
  EmployeeContorl* worker = Employee.Get();
  EmployeeQueueData* spot = QueueData.Value();
  if (!worker || !spot) return;
  worker->SetPos(spot->PointNode, PathRange::室内, [worker] { worker->PlayAnim("idle"); });
}

// The old spot is released before the next one is taken, and only if this worker still owns it, so
// another worker's claim is not cleared. A worker still on its first walk is not redirected; its
// arrival callback reads the new spot.
void QueueTaskBase::StepForward() {
  EmployeeQueueData* spot = QueueData.Value();
  if (!spot || spot->Index <= 1 || !spot->CanMoveNextPoint()) return;
  engine::GameObject* self = &gameObject();
  if (spot->Object.Get() == self) spot->Release();
  QueueData = spot->GetNext2Point(self);
  if (reached_) CheckEndPoint();
}

// QueueData keeps pointing at the spot after the release, so the owner check is what stops a later
// call from freeing a spot that someone else has claimed.
void QueueTaskBase::Release() {
  EmployeeQueueData* spot = QueueData.Value();
  if (spot && spot->Object.Get() == &gameObject()) spot->Release();
}

// done_ is set in the late update, so Success is reported at the next OnUpdate after it.
TaskStatus QueueTaskBase::OnUpdate() {
  if (!done_) return TaskStatus::Running;
  reached_ = false;
  return TaskStatus::Success;
}

EmployeeQueueData* DoQueueAction::Claim() {
  EquipmentBase* equipment = currentEquipment.Get();
  return equipment ? equipment->SetAndGetQueueData(&gameObject()) : nullptr;
}

void DoQueueAction::OnStart() {
  done_ = reached_ = false;
  // Raised before Enter, which copies run_ into its callback. The flags are cleared first too, or
  // an arrival during Enter would be wiped out.
  ++run_;
  Enter();
}

void DoQueueAction::OnLateUpdate() {
  if (done_) return;
  EmployeeQueueData* spot = QueueData.Value();
  if (!spot) {
    // The line was full when this worker came: it waits for a free spot.
    Enter();
    return;
  }
  EquipmentBase* equipment = currentEquipment.Get();
  // A worker at spot 1 that has not arrived yet matches neither branch and simply keeps walking.
  if (spot->Index == 1 && reached_) {
    if (equipment && !equipment->IsUsing) {
      done_ = true;
      // The flag is taken before the spot is released, so the worker that moves up next finds the
      // equipment busy.
      equipment->IsUsing = true;
      Release();
    }
  } else if (spot->Index > 1) {
    StepForward();
  }
}

void DoEvevatorQueueAction::ReadFields(TaskFields& f) {
  ReadQueueFields(f);
  f.Field("ElevatorName", ElevatorName, EnumParse<::ElevatorName>);
  f.Field("moveDir", moveDir, EnumParse<MoveDir>);
}

EmployeeQueueData* DoEvevatorQueueAction::Claim() {
  return elevator_ ? elevator_->ElevatorSetAndGetQueueData(&gameObject(), ElevatorName) : nullptr;
}

void DoEvevatorQueueAction::OnStart() {
  done_ = reached_ = sent_ = false;
  ++run_;
  // Must come before Enter, because Enter calls Claim, which reads elevator_. If the equipment is
  // no elevator, the late update does nothing and the task stays Running.
  elevator_ = dynamic_cast<EmployeeElevator*>(currentEquipment.Get());
  Enter();
}

void DoEvevatorQueueAction::OnLateUpdate() {
  if (done_ || !elevator_) return;
  EmployeeQueueData* spot = QueueData.Value();
  if (!spot) {
    Enter();
    return;
  }
  if (spot->Index == 1 && reached_) {
    // The elevator is called once per run, when the worker stands at the front. After that each
    // late update only asks whether it can be used.
    if (!sent_) {
      sent_ = true;
      if (EventManager* events = GameEntry::Event()) events->Send(EventID::TakeElevatorTask, moveDir);
    }
    if (elevator_->CheckCanUseElevator(moveDir)) {
      elevator_->IsUsing = true;
      Release();
      done_ = true;
    }
  } else if (spot->Index > 1) {
    StepForward();
  }
}

void WaitForElevatorAction::ReadFields(TaskFields& f) {
  f.Field("movedir", movedir, EnumParse<MoveDir>);
  f.Field("currentEquipment", currentEquipment);
}

// Gives up the place in line found for this object, then OnUpdate waits for the elevator without
// taking its IsUsing flag. Equipment that is not an elevator keeps the task Running.
void WaitForElevatorAction::OnStart() {
  EquipmentBase* equipment = currentEquipment.Get();
  if (equipment) {
    if (EmployeeQueueData* spot = equipment->GetQueueData(&gameObject())) spot->Release();
  }
  elevator_ = dynamic_cast<EmployeeElevator*>(equipment);
}

TaskStatus WaitForElevatorAction::OnUpdate() {
  return elevator_ && elevator_->CheckCanUseElevator(movedir) ? TaskStatus::Success : TaskStatus::Running;
}

// --- actions ---

void DoCarryAction::ReadFields(TaskFields& f) {
  f.Field("employee", employee);
  f.Field("currentEquipment", currentEquipment);
  f.Field("PointName", PointName);
}

void DoCarryAction::Act(EmployeeContorl& worker, ::ProductID product, std::function<void()> done) {
  worker.CarryAction(20, product, std::move(done));
}

// Chains walk, action and completion through nested callbacks. The product is read here, before
// the walk, so a later change of TargetObj does not affect this trip. The equipment is held
// weakly, and the chain stops if it is gone on arrival.
void DoCarryAction::OnStart() {
  done_ = false;
  const int run = ++run_;
  EmployeeContorl* worker = employee.Get();
  EquipmentBase* equipment = currentEquipment.Get();
  if (!worker || !equipment) return;
  ContainerBox* source = worker->TargetObj.Get();
  const ::ProductID product = source ? source->GetProductID() : ::ProductID::Null;
  engine::WeakRef<EquipmentBase> target(equipment);
  worker->SetPos(equipment->ActionPos, PathRange::室内, [this, run, worker, target, product] {
    if (run != run_ || !target) return;
    worker->FaceToTarget_YAxis(target->GetPosition(), 0.5f, nullptr);
    // Called right after the turn is requested, not from the turn's own callback, which is null.
    Act(*worker, product, [this, run, target] {
      if (run != run_) return;
      EquipmentBase* eq = target.Get();
      // Frees the equipment for the worker now waiting at the front of its line.
      if (eq) eq->IsUsing = false;
      done_ = true;
      // Names the exit point for the Seek that follows, for example the equipment's name plus
      // "出口".
      PointName = eq ? EnumName(eq->EID) + "出口" : std::string();
      OnActionComplete();
    });
  });
}

TaskStatus DoCarryAction::OnUpdate() { return done_ ? TaskStatus::Success : TaskStatus::Running; }

void DoPutAction::Act(EmployeeContorl& worker, ::ProductID product, std::function<void()> done) {
  worker.PutAction(20, product, std::move(done));
}

// Counts finished loadings only during the guide. A missing entry counts as 0, so the first one
// stores 1.
void DoPutAction::OnActionComplete() {
  if (!WorldHooks::IsInGuide()) return;
  if (GameDataManager* data = GameEntry::GameData())
    data->SetInt("CompleteAircaftOrders", data->GetInt("CompleteAircaftOrders", 0) + 1);
}

void DoElevatorAction::ReadFields(TaskFields& f) {
  f.Field("ElevatorName", ElevatorName, EnumParse<::ElevatorName>);
  f.Field("moveDir", moveDir, EnumParse<MoveDir>);
  f.Field("rotateDir", rotateDir, EnumParse<RotateDir>);
  f.Field("employee", employee);
  f.Field("currentEquipment", currentEquipment);
  f.Field("PointName", PointName);
}

void DoElevatorAction::OnStart() {
  done_ = riding_ = false;
  const int run = ++run_;
  auto* elevator = dynamic_cast<EmployeeElevator*>(currentEquipment.Get());
  // Set before the early return and the ride, from the same stop as the boarding point: 上层电梯 gives
  // "上层电梯交互点" to board and "上层电梯出口" to leave.
  PointName = EnumName(ElevatorName) + "出口";
  EmployeeContorl* worker = employee.Get();
  if (!worker || !elevator) return;
  engine::WeakRef<EmployeeElevator> lift(elevator);
  worker->SetPos(Point(EnumName(ElevatorName) + "交互点"), PathRange::室内, [this, run, worker, lift] {
    if (run != run_ || !lift) return;
    engine::WeakRef<EmployeeContorl> rider(worker);
    lift->EmployeeUseElevator(moveDir, [this, run, rider] {
      // Detached before the run check, because a worker from an abandoned run would otherwise stay
      // a child of the lift. The weak reference covers a worker destroyed during the ride.
      if (EmployeeContorl* w = rider.Get()) w->transform().SetParent(nullptr, true);
      if (run != run_) return;
      riding_ = false;
      done_ = true;
    });
    worker->RotateToDir(rotateDir);
    // As a child of the lift, the worker is carried along by its movement until the ride's
    // callback detaches it.
    worker->transform().SetParent(&lift->transform(), true);
    riding_ = true;
  });
}

TaskStatus DoElevatorAction::OnUpdate() { return done_ ? TaskStatus::Success : TaskStatus::Running; }

// QueueTaskBase has no entry here: its Claim is pure virtual, so only the two queue tasks derived
// from it can be created.
SW_REGISTER_TASK(InitEmployeeData);
SW_REGISTER_TASK(CheckHasTask);
SW_REGISTER_TASK(GetEmployeeTaskData);
SW_REGISTER_TASK(SetEquipmentData);
SW_REGISTER_TASK(SetNextPointName);
SW_REGISTER_TASK(SetElevatorPointName);
SW_REGISTER_TASK(Seek);
SW_REGISTER_TASK(ComeBack);
SW_REGISTER_TASK(DoQueueAction);
SW_REGISTER_TASK(DoEvevatorQueueAction);
SW_REGISTER_TASK(WaitForElevatorAction);
SW_REGISTER_TASK(DoCarryAction);
SW_REGISTER_TASK(DoPutAction);
SW_REGISTER_TASK(DoElevatorAction);
