#pragma once
// One group of workers of the same staff type below a building. The manager owns the worker
// controllers placed below its node, switches on as many as the player has hired, turns the
// building's route markers into waypoint lists and hands work to idle workers:
//   GridGraph (message mode): pops containers out of its listened work-message queues and
//     sends the next worker along the route of the container's target;
//   PointGraph (order mode): queues the warehouse's StoreCarryProductTask orders and marks
//     idle workers busy with a source and a destination; their trees do the trip.
// Work goes out in strict rotation: the worker whose turn it is must be idle before anyone
// after it gets a task.
//
// Scene fields (type "EmployeeManager"):
//   staffType        "采集员工" | "搬运员工" (default 搬运员工)
//   AiPathMode       "GridGraph" | "PointGraph"
//   ListenMessageID  list of MessageQueueID names, served in list order
//   PathData         [ { "TargetId": "First", "PathParentsTransform": "path/to/node" } ]
//   DelverObject     path to the ContainerBox that message-mode workers deliver to
//   curEmployeeNumbers, checkEmployeeIdleInterval (seconds, default 0.3)

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Component_Ex.h"
#include "data/DataEnums.h"
#include "engine/routine/Routine.h"
#include "workers/WorkerEnums.h"
#include "world/PathData.h"
#include "world/WorldIDs.h"

class ContainerBox;
class EquipmentBase;
class EmployeeContorl;
class IContainer;
struct SweetBuildingData;

// One carrying order: trips of 20 goods from a warehouse to an airship, consumed whole.
struct EmployeeOrderEntry {
  int orders = 0;
  engine::WeakRef<EquipmentBase> source;
  engine::WeakRef<EquipmentBase> destination;
};

class EmployeeManager : public Component_Ex {
 public:
  ::EmployeeType staffType = ::EmployeeType::搬运员工;
  AIPathType AiPathMode = AIPathType::GridGraph;
  std::vector<MessageQueueID> ListenMessageID;
  std::vector<engine::WeakRef<EmployeeContorl>> EmployeeAI;
  int curEmployeeNumbers = 1;
  std::vector<::PathData> PathData;
  std::deque<EmployeeOrderEntry> OrderQueues;
  std::map<TargetID, std::vector<glm::vec3>> targetPathsV3;
  engine::RoutineHandle AiCo;
  float checkEmployeeIdleInterval = 0.3f;
  engine::WeakRef<ContainerBox> DelverObject;

  // By the building, once, with its record.
  void Init(SweetBuildingData* sweetBuildingData);
  // Hired workers stay on; a lower count switches nobody off.
  void UpdateEmployeeNumbers(int num);
  // Starts the dispatch routine of the mode, once.
  void StartEmployeeWork();
  void DoEvent(EventID eventID, const EventArgs& param) override;

  void HandleEvent(EventID eventId, const EventArgs& param);
  void AddStoreOrderQueue(int orders, EquipmentBase* source, EquipmentBase* destination);
  std::optional<EmployeeOrderEntry> GetStoreMessageQueue();
  void RegisterMessageQueue(const std::vector<MessageQueueID>& messageQueueIDs);
  bool IsMessageQueueEmpty(const std::vector<MessageQueueID>& messageQueueIDs);
  MessageQueueID GetMessageID(const std::vector<MessageQueueID>& messageQueueIDs);
  IContainer* GetMessageObject(MessageQueueID messageQueueID);
  static std::vector<glm::vec3> GeneratingV3Points(const engine::Transform& transform);
  void LoadEmployeePath(const std::vector<::PathData>& PathDatas);

  engine::Routine HandleOrderTaskCo();
  engine::Routine HandleMessageTaskCo();

  // The worker at index i when it still exists.
  EmployeeContorl* Worker(int index) const;
  // Workers that take part in the rotation: the hired count, bounded by the controllers there.
  int RotationSize() const;
  int rotationIndex() const { return rotationIndex_; }
  int remainingTrips() const { return trips_; }

 private:
  int rotationIndex_ = 0;
  int trips_ = 0;
  engine::WeakRef<EquipmentBase> tripSource_;
  engine::WeakRef<EquipmentBase> tripDestination_;
};
