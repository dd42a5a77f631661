/*
 * Hands a building's work to its hired workers. Init prepares the controllers, switches on the
 * hired ones, stores the routes and creates the message queues; StartEmployeeWork then starts one
 * endless dispatch routine for the chosen mode. Orders arrive through DoEvent and wait in
 * OrderQueues, while messages are pulled from the shared MessageQueueManager. Both routines share
 * rotationIndex_ and read a worker's npcState, which the worker itself sets back to Idle after its
 * put-down.
 */
#include "workers/EmployeeManager.h"

#include <algorithm>

#include "data/SweetBuildingData.h"
#include "engine/log/Log.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "workers/EmployeeContorl.h"
#include "world/WorldFields.h"
#include "world/ContainerBox.h"
#include "world/EquipmentBase.h"
#include "world/MessageQueueManager.h"

// The order matters: workers are switched off and initialised first, because UpdateEmployeeNumbers
// activates them and starts their AI. Without a building record the hired count is 0, so nobody is
// switched on.
void EmployeeManager::Init(SweetBuildingData* sweetBuildingData) {
  EmployeeAI.clear();
  for (EmployeeContorl* worker : GetComponentsInChildren<EmployeeContorl>(true))
    EmployeeAI.emplace_back(worker);
  for (auto& ref : EmployeeAI) {
    EmployeeContorl* worker = ref.Get();
    worker->gameObject().SetActive(false);
    worker->InitEmployee(staffType, sweetBuildingData);
  }
  UpdateEmployeeNumbers(sweetBuildingData ? sweetBuildingData->GetEmployeeNumber(staffType) : 0);
  LoadEmployeePath(PathData);
  RegisterMessageQueue(ListenMessageID);
}

// Keeps the full number but activates no more workers than there are: with num 5 and 3
// controllers, curEmployeeNumbers is 5 and three are switched on.
void EmployeeManager::UpdateEmployeeNumbers(int num) {
  curEmployeeNumbers = num;
  engine::Log::Info(gameObject().name() + std::to_string(num));
  const int upTo = std::min<int>(num, static_cast<int>(EmployeeAI.size()));
  for (int i = 0; i < upTo; ++i) {
    EmployeeContorl* worker = Worker(i);
    // Workers already running are passed over, so raising the count does not start their AI again.
    if (!worker || worker->IsRun) continue;
    worker->gameObject().SetActive(true);
    worker->EnabelEmployeeAI();
  }
}

void EmployeeManager::StartEmployeeWork() {
  // A second dispatcher would share rotationIndex_ and the trip counters with the first, so later
  // calls are ignored.
  if (AiCo) return;
  if (AiPathMode == AIPathType::PointGraph) {
    AiCo = StartRoutine(HandleOrderTaskCo(), "HandleOrderTaskCo");
  } else {
    AiCo = StartRoutine(HandleMessageTaskCo(), "HandleMessageTaskCo");
  }
}

// Only order mode takes the carrying event; in message mode it goes no further than the base
// class.
void EmployeeManager::DoEvent(EventID eventID, const EventArgs& param) {
  Component_Ex::DoEvent(eventID, param);
  if (eventID == EventID::StoreCarryProductTask && AiPathMode == AIPathType::PointGraph)
    HandleEvent(eventID, param);
}

// The sender must supply three values in this order: number of trips, source and destination.
void EmployeeManager::HandleEvent(EventID, const EventArgs& param) {
  AddStoreOrderQueue(param[0].AsInt(), param[1].As<EquipmentBase>(), param[2].As<EquipmentBase>());
}

void EmployeeManager::AddStoreOrderQueue(int orders, EquipmentBase* source, EquipmentBase* destination) {
  OrderQueues.push_back({orders, source, destination});
}

// Removes and returns the oldest order, or gives nullopt when none waits.
std::optional<EmployeeOrderEntry> EmployeeManager::GetStoreMessageQueue() {
  if (OrderQueues.empty()) return std::nullopt;
  EmployeeOrderEntry entry = OrderQueues.front();
  OrderQueues.pop_front();
  return entry;
}

void EmployeeManager::RegisterMessageQueue(const std::vector<MessageQueueID>& messageQueueIDs) {
  auto* queues = MessageQueueManager::Instance();
  if (!queues) return;
  for (MessageQueueID id : messageQueueIDs) queues->CreateMessageQueue<IContainer*>(id);
}

// A missing queue manager counts as empty, so the dispatcher simply keeps waiting.
bool EmployeeManager::IsMessageQueueEmpty(const std::vector<MessageQueueID>& messageQueueIDs) {
  auto* queues = MessageQueueManager::Instance();
  if (!queues) return true;
  for (MessageQueueID id : messageQueueIDs)
    if (!queues->IsMessageQueueEmpty<IContainer*>(id)) return false;
  return true;
}

// The first listed queue that holds something wins, so a later queue is served only while the
// earlier ones are empty.
MessageQueueID EmployeeManager::GetMessageID(const std::vector<MessageQueueID>& messageQueueIDs) {
  auto* queues = MessageQueueManager::Instance();
  if (!queues) return MessageQueueID::Null;
  for (MessageQueueID id : messageQueueIDs)
    if (!queues->IsMessageQueueEmpty<IContainer*>(id)) return id;
  return MessageQueueID::Null;
}

IContainer* EmployeeManager::GetMessageObject(MessageQueueID messageQueueID) {
  auto* queues = MessageQueueManager::Instance();
  return queues ? queues->GetMessage<IContainer*>(messageQueueID) : nullptr;
}

std::vector<glm::vec3> EmployeeManager::GeneratingV3Points(const engine::Transform& transform) {
  return ::GeneratingV3Points(transform);
}

// Turns the route markers into waypoints once, at Init; markers moved afterwards do not change a
// stored route. Order mode needs none, since its workers follow their trees.
void EmployeeManager::LoadEmployeePath(const std::vector<::PathData>& PathDatas) {
  if (AiPathMode == AIPathType::PointGraph) return;
  for (const ::PathData& path : PathDatas) {
    engine::GameObject* parent = path.PathParentsTransform.Get();
    // The first entry for a target is kept, and a repeated one is logged and skipped.
    if (targetPathsV3.count(path.TargetId)) {
      engine::Log::Warning("该路径" + EnumName(path.TargetId) + "信息重复存储为:" +
                           (parent ? parent->name() : std::string()));
      continue;
    }
    // A missing parent node stores an empty route, which StartMove ignores.
    targetPathsV3[path.TargetId] = parent ? GeneratingV3Points(parent->transform()) : std::vector<glm::vec3>{};
  }
}

EmployeeContorl* EmployeeManager::Worker(int index) const {
  if (index < 0 || index >= static_cast<int>(EmployeeAI.size())) return nullptr;
  return EmployeeAI[index].Get();
}

// With 5 hired and 3 controllers this gives 3, and a negative count gives 0. The dispatch loops
// then have no steps and no modulo by 0.
int EmployeeManager::RotationSize() const {
  return std::max(0, std::min<int>(curEmployeeNumbers, static_cast<int>(EmployeeAI.size())));
}

// Spreads the trips of one order over the workers before taking the next. With 3 trips and 2 idle
// workers, the first pass hands out two and the last waits until the worker whose turn it is
// becomes free.
engine::Routine EmployeeManager::HandleOrderTaskCo() {
  for (;;) {
    // A new order is read only when the current one has no trips left. Its first trip goes out
    // after two intervals, 0.6 seconds by default.
    if (trips_ <= 0) {
      if (auto entry = GetStoreMessageQueue()) {
        trips_ = entry->orders;
        tripSource_ = entry->source;
        tripDestination_ = entry->destination;
      }
      co_await engine::WaitForSeconds(checkEmployeeIdleInterval);
      co_await engine::WaitForSeconds(checkEmployeeIdleInterval);
      continue;
    }
    const int n = RotationSize();
    for (int step = 0; step < n; ++step) {
      // The hired count may have dropped since the last pass, leaving the index beyond the end.
      if (rotationIndex_ >= n) rotationIndex_ = 0;
      EmployeeContorl* worker = Worker(rotationIndex_);
      // The index is not advanced here, so the remaining steps look at the same worker again; this
      // is what keeps the rotation strict.
      if (!worker || worker->npcState != EmployeeState::Idle) continue;
      // Marked busy here because tree mode does not go through StartMove; PutAction sets the
      // worker back to Idle.
      worker->npcState = EmployeeState::Work;
      worker->TargetObj = tripSource_.Get();
      worker->DeliverObj = tripDestination_.Get();
      --trips_;
      rotationIndex_ = (rotationIndex_ + 1) % n;
      if (trips_ <= 0) break;
    }
    co_await engine::WaitForSeconds(checkEmployeeIdleInterval);
  }
}

// Sends out at most one worker per pass, so several waiting messages leave at least one interval
// apart.
engine::Routine EmployeeManager::HandleMessageTaskCo() {
  for (;;) {
    if (!IsMessageQueueEmpty(ListenMessageID)) {
      const int n = RotationSize();
      for (int step = 0; step < n; ++step) {
        if (rotationIndex_ >= n) rotationIndex_ = 0;
        EmployeeContorl* worker = Worker(rotationIndex_);
        // The worker is checked before a message is taken, so the container stays queued while the
        // next worker is busy.
        if (!worker || worker->npcState != EmployeeState::Idle) continue;
        rotationIndex_ = (rotationIndex_ + 1) % n;
        IContainer* container = GetMessageObject(GetMessageID(ListenMessageID));
        if (!container) break;
        auto route = targetPathsV3.find(container->GetTargetID());
        // The message has already left its queue and the turn has moved on; the worker stays Idle
        // and the next pass continues with the next message.
        if (route == targetPathsV3.end()) {
          engine::Log::Warning(gameObject().name() + "没有路径:" + EnumName(container->GetTargetID()));
          break;
        }
        // StartMove sets npcState to Work for a route with points, so the worker is not chosen
        // again before its put-down.
        worker->StartMove(route->second, container, DelverObject.Get());
        break;
      }
    }
    co_await engine::WaitForSeconds(checkEmployeeIdleInterval);
  }
}

namespace {

engine::Component* MakeEmployeeManager(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* m = go.AddComponent<EmployeeManager>();
  world_fields::ReadEnum(f, "staffType", m->staffType, ctx);
  world_fields::ReadEnum(f, "AiPathMode", m->AiPathMode, ctx);
  world_fields::ReadEnumList(f, "ListenMessageID", m->ListenMessageID, ctx);
  engine::ReadField(f, "curEmployeeNumbers", m->curEmployeeNumbers, ctx);
  engine::ReadField(f, "checkEmployeeIdleInterval", m->checkEmployeeIdleInterval, ctx);
  engine::ReadRef(f, "DelverObject", m->DelverObject, ctx);
  if (auto it = f.find("PathData"); it != f.end()) {
    // A malformed list is reported through the context and the component is still created, with no
    // routes.
    if (!it->is_array()) {
      ctx.Error("field \"PathData\": expected a list of { TargetId, PathParentsTransform }");
    } else {
      // The list is sized up front so that entries keep their scene index; one that is not an
      // object is reported and keeps its default values.
      m->PathData.resize(it->size());
      for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        if (!entry.is_object()) {
          ctx.Error("field \"PathData\": entry " + std::to_string(i) + " is not an object");
          continue;
        }
        world_fields::ReadEnum(entry, "TargetId", m->PathData[i].TargetId, ctx);
        engine::ReadRef(entry, "PathParentsTransform", m->PathData[i].PathParentsTransform, ctx);
      }
    }
  }
  return m;
}

}  // namespace

SW_REGISTER_COMPONENT(EmployeeManager, MakeEmployeeManager);
