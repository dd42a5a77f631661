/*
 * Moves two kinds of lift along local z with tweens. EmployeeElevator carries workers:
 * TakeElevatorTask events fill a shared queue, the lift fetches itself empty to the stop where a
 * worker waits, and EmployeeUseElevator then makes the ride. IsUsing holds requests back during a
 * trip, and each arrival looks at the queue again. ElevatorAuto runs a cycle of its own through
 * timers and events: it rises, reports, waits for AddProduct, descends, reports and rises again.
 */
#include "workers/Elevators.h"

#include <cmath>

#include "core/GameEntry.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "world/WorldFields.h"
#include "world/PointManager.h"

namespace {

// The summons queue lives with the running game, so a torn-down game leaves none behind.
class ElevatorSummons final : public engine::FrameSystem {
 public:
  // First in, first out: requests are pushed at the back and taken from the front.
  std::deque<MoveDir> queue;
};

// The action is taken by value, so the routine owns its copy while it waits and the caller's may
// be gone by then.
engine::Routine AfterSeconds(float seconds, bool realtime, std::function<void()> action) {
  if (realtime) co_await engine::WaitForSecondsRealtime(seconds);
  else co_await engine::WaitForSeconds(seconds);
  action();
}

// Kills the transform's running tween first, so two moves never pull at the same z. The duration
// follows from the distance: from z 1 to z 7 at speed 2 takes 3 seconds. A speed of 0 or less
// gives a duration of 0 instead of a division by zero.
engine::Tween* MoveLocalZ(engine::Transform& t, float targetZ, float speed, engine::Ease ease,
                          std::function<void()> callback) {
  engine::Tweens::Kill(&t);
  const float distance = std::fabs(targetZ - t.localPosition().z);
  const float duration = speed > 0 ? distance / speed : 0.0f;
  engine::Tween* tween = engine::DoLocalMoveZ(t, targetZ, duration)->SetEase(ease);
  if (callback) tween->OnComplete(std::move(callback));
  return tween;
}

}  // namespace

std::deque<MoveDir>& EmployeeElevator::elevatorTaskQueue() {
  return engine::Runtime::Current().System<ElevatorSummons>().queue;
}

// QueuePoints must be set before InitEquipment, which loops up to it. The first trip has no rider
// and so sets IsUsing, which makes requests that arrive during it wait in the queue.
void EmployeeElevator::Start() {
  QueuePoints = 3;
  InitEquipment();
  RegisterElevatorTask();
  MoveToMaxHeight(nullptr);
}

// The registered handler captures this, so it must be unregistered before the elevator goes away.
void EmployeeElevator::OnDestroy() {
  if (taskHandle_) {
    if (EventManager* events = GameEntry::Event()) events->UnRegister(taskHandle_);
    taskHandle_ = {};
  }
  EquipmentBase::OnDestroy();
}

// Finds the points by name, the stop's enumeration name plus a suffix, with queue spots numbered
// from 1. The dictionary is cleared first, so a repeated call rebuilds the lists instead of
// lengthening them. Without a PointManager the spots are still made, with null nodes.
void EmployeeElevator::InitEquipment() {
  PointManager* points = GameEntry::Point();
  ElevatorQueueDatasDic.clear();
  for (const auto& entry : EnumEntries<ElevatorName>()) {
    const auto name = static_cast<ElevatorName>(entry.value);
    const std::string stop(entry.name);
    ActionPos = points ? points->FindNode(stop + "交互点") : nullptr;
    // Each spot is given this list's address, so the list must stay in place in the dictionary for
    // as long as its spots are used.
    EmployeeQueueList& list = ElevatorQueueDatasDic[name];
    for (int k = 1; k <= QueuePoints; ++k) {
      PointNode* node = points ? points->FindNode(stop + "排队点" + std::to_string(k)) : nullptr;
      list.push_back(std::make_shared<EmployeeQueueData>(node, this, k, &list));
    }
  }
}

// Hands out the first free spot in queue order and writes the worker into it. The list keeps
// ownership of the returned spot. Null means that the stop is unknown or all its spots are taken.
EmployeeQueueData* EmployeeElevator::ElevatorSetAndGetQueueData(engine::GameObject* worker, ElevatorName elevatorName) {
  auto it = ElevatorQueueDatasDic.find(elevatorName);
  if (it == ElevatorQueueDatasDic.end()) return nullptr;
  for (auto& spot : it->second) {
    if (spot->IsFree()) {
      spot->Object = worker;
      return spot.get();
    }
  }
  return nullptr;
}

void EmployeeElevator::RegisterElevatorTask() {
  EventManager* events = GameEntry::Event();
  // A handle already held makes a second call do nothing, so one event is not queued twice by this
  // elevator.
  if (!events || taskHandle_) return;
  taskHandle_ = events->Register(EventID::TakeElevatorTask,
                                 [this](int id, const EventArgs& args) { HandleElevatorEvent(id, args); });
}

// The event must carry a MoveDir as its first argument. If a trip is under way the request just
// waits, since Travel's completion calls CheckElevatorTask.
void EmployeeElevator::HandleElevatorEvent(int, const EventArgs& param) {
  elevatorTaskQueue().push_back(param[0].AsEnum<MoveDir>());
  if (!IsUsing) CheckElevatorTask();
}

// The two flags tell where the lift stands: CanMoveDown at the upper stop, CanMoveUp at the lower
// one, neither while it travels.
bool EmployeeElevator::CheckCanUseElevator(MoveDir dir) const {
  if (IsUsing) return false;
  return dir == MoveDir::MoveUp ? CanMoveUp : CanMoveDown;
}

// IsUsing is set here because Travel sets it only for trips without an action.
void EmployeeElevator::EmployeeUseElevator(MoveDir moveDir, Action action) {
  IsUsing = true;
  if (moveDir == MoveDir::MoveDown) MoveToMinHeight(std::move(action));
  else MoveToMaxHeight(std::move(action));
}

// Takes one request per call. With MoveDown at the front and the lift at the lower stop,
// CanMoveDown is false, so it rises empty to the waiting worker. If it already stands there, the
// request is used up without a trip.
void EmployeeElevator::CheckElevatorTask() {
  auto& queue = elevatorTaskQueue();
  if (queue.empty()) return;
  const MoveDir dir = queue.front();
  queue.pop_front();
  if (dir == MoveDir::MoveDown && !CanMoveDown) MoveToMaxHeight(nullptr);
  else if (dir == MoveDir::MoveUp && !CanMoveUp) MoveToMinHeight(nullptr);
  // Otherwise it already stands where the worker waits.
}

void EmployeeElevator::MoveToMaxHeight(Action action) { Travel(maxHeight, true, std::move(action)); }

void EmployeeElevator::MoveToMinHeight(Action action) { Travel(minHeight, false, std::move(action)); }

void EmployeeElevator::Travel(float targetZ, bool toUpperStop, Action action) {
  if (!action) IsUsing = true;  // a trip without a rider
  CanMoveDown = CanMoveUp = false;
  // The stop flags are set and IsUsing cleared before CheckElevatorTask, which reads the flags and
  // may start the next trip. The rider's action runs last, so it can find that trip already begun.
  MoveElevator(targetZ, speed, [this, toUpperStop, action = std::move(action)] {
    CanMoveDown = toUpperStop;
    CanMoveUp = !toUpperStop;
    IsUsing = false;
    CheckElevatorTask();
    if (action) action();
  });
}

void EmployeeElevator::MoveElevator(float targetZ, float moveSpeed, Action callback) {
  MoveLocalZ(transform(), targetZ, moveSpeed, engine::Ease::InOutCubic, std::move(callback));
}

// ElevatorAuto

void ElevatorAuto::Later(float seconds, bool realtime, std::function<void()> action) {
  StartRoutine(AfterSeconds(seconds, realtime, std::move(action)));
}

// The box stays hidden until AddProduct. The short wait runs on real time, so the time scale does
// not affect it.
void ElevatorAuto::Start() {
  if (auto* box = productBoxPre.Get()) box->SetActive(false);
  Later(0.2f, true, [this] { MoveToMaxHeight(); });
}

// The amount is not used: any call shows the box and sends the lift down.
void ElevatorAuto::AddProduct(int) {
  if (auto* box = productBoxPre.Get()) box->SetActive(true);
  Later(0.2f, false, [this] { MoveToMinHeight(); });
}

// After reporting at the top the lift stays there; nothing here sends it down until AddProduct is
// called.
void ElevatorAuto::MoveToMaxHeight() {
  MoveElevator(maxHeight, speed, [this] { SendGetBingShaEvent(1); });
}

void ElevatorAuto::MoveToMinHeight() {
  MoveElevator(minHeight, speed, [this] { SendPutBingShaEvent(MaxMoveBingShaNumbers); });
}

void ElevatorAuto::MoveElevator(float targetZ, float moveSpeed, std::function<void()> callback) {
  MoveLocalZ(transform(), targetZ, moveSpeed, engine::Ease::Linear, std::move(callback));
}

void ElevatorAuto::SendGetBingShaEvent(int value) {
  if (EventManager* events = GameEntry::Event()) events->Send(EventID::PutBingShaProduct, value);
}

void ElevatorAuto::SendPutBingShaEvent(int value) {
  if (EventManager* events = GameEntry::Event()) events->Send(EventID::GetBingShaProduct, value);
  // Later returns at once, so both waits count from the arrival: the box disappears after 1.55
  // seconds and the lift rises 0.65 seconds after that, at 2.2, already empty.
  Later(1.55f, false, [this] {
    if (auto* box = productBoxPre.Get()) box->SetActive(false);
  });
  Later(2.2f, false, [this] { MoveToMaxHeight(); });
}

namespace {

// Reads the fields both lifts inherit from ContainerBox, so the two factories share it.
void ReadContainerFields(ContainerBox& c, const nlohmann::json& f, engine::FieldContext& ctx) {
  world_fields::ReadEnum(f, "TID", c.TID, ctx);
  world_fields::ReadEnum(f, "ProductID", c.ProductID, ctx);
  engine::ReadField(f, "MaxProducts", c.MaxProducts, ctx);
}

engine::Component* MakeEmployeeElevator(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* e = go.AddComponent<EmployeeElevator>();
  // Set before the fields are read, so an EID given in the scene replaces this default.
  e->EID = EquipmentID::电梯;
  ReadContainerFields(*e, f, ctx);
  world_fields::ReadEnum(f, "EID", e->EID, ctx);
  engine::ReadField(f, "QueuePoints", e->QueuePoints, ctx);
  engine::ReadField(f, "maxHeight", e->maxHeight, ctx);
  engine::ReadField(f, "minHeight", e->minHeight, ctx);
  engine::ReadField(f, "speed", e->speed, ctx);
  return e;
}

engine::Component* MakeElevatorAuto(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* e = go.AddComponent<ElevatorAuto>();
  ReadContainerFields(*e, f, ctx);
  engine::ReadField(f, "MaxMoveBingShaNumbers", e->MaxMoveBingShaNumbers, ctx);
  engine::ReadField(f, "maxHeight", e->maxHeight, ctx);
  engine::ReadField(f, "minHeight", e->minHeight, ctx);
  engine::ReadField(f, "speed", e->speed, ctx);
  engine::ReadRef(f, "productBoxPre", e->productBoxPre, ctx);
  return e;
}

}  // namespace

SW_REGISTER_COMPONENT(EmployeeElevator, MakeEmployeeElevator);
SW_REGISTER_COMPONENT(ElevatorAuto, MakeElevatorAuto);
