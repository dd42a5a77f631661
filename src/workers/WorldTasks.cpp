/*
 * Runs world steps for a behaviour tree: tasks act on the camera, the buildings or the clock and
 * report through the status OnUpdate returns. Buildings are fetched by id through one helper, and
 * what a task finds is left in its shared variables for other steps. The two airship tasks work in
 * sequence: one asks the loading area for an order, the other waits until that airship is level
 * with the guide point.
 */
#include "workers/WorldTasks.h"

#include "core/GameEntry.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "world/Aircraft.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

using engine::bt::TaskFields;
using engine::bt::TaskStatus;

namespace {
// Gives null when there is no map, so callers must cope with a null building.
BuildingBase* Building(SweetBuildingID id) {
  MapManager* map = GameEntry::Map();
  return map ? map->GetBuildingBase(static_cast<int>(id)) : nullptr;
}
}  // namespace

void EnableInput::OnStart() {
  // Set with or without a camera, so this step cannot hold up the sequence.
  done_ = true;
  if (CameraManager* camera = GameEntry::Camera()) camera->EnableCameraTouch(enable);
}

TaskStatus EnableInput::OnUpdate() { return done_ ? TaskStatus::Success : TaskStatus::Running; }

void GetBuildingData::ReadFields(TaskFields& f) {
  f.Field("buildingID", buildingID, EnumParse<SweetBuildingID>);
  f.Field("CurBuilding", CurBuilding);
}

// Succeeds even when the look-up gives null; readers of CurBuilding must check it.
TaskStatus GetBuildingData::OnUpdate() {
  CurBuilding = engine::WeakRef<BuildingBase>(Building(buildingID));
  return TaskStatus::Success;
}

void SendAirShipOrder::OnStart() {
  BuildingBase* area = Building(SweetBuildingID::飞艇装货区);
  CurBuilding = engine::WeakRef<BuildingBase>(area);
  manager_ = dynamic_cast<AircraftManager*>(area);
  sent_ = manager_ && manager_->GuideSendOrder();
}

// Only OnStart sends, so a refused order keeps this Running until the task is started again.
TaskStatus SendAirShipOrder::OnUpdate() { return sent_ ? TaskStatus::Success : TaskStatus::Running; }

void WaitAirShipEnterGuidePoint::ReadFields(TaskFields& f) {
  f.Field("CurBuildingBase", CurBuildingBase);
  f.Field("GuidePoint", GuidePoint);
  f.Field("AirShipObject", AirShipObject);
}

void WaitAirShipEnterGuidePoint::OnStart() {
  engine::GameObject* point = GuidePoint.Get();
  hasGuide_ = point != nullptr;
  // Copied once: moving the point later does not move the target.
  if (point) guide_ = point->transform().position();
  auto* manager = dynamic_cast<AircraftManager*>(CurBuildingBase.Get());
  AirShipObject = engine::WeakRef<engine::GameObject>(manager ? manager->GetGuideAirShip() : nullptr);
}

TaskStatus WaitAirShipEnterGuidePoint::OnUpdate() {
  // Resolved again on each update, since the weak reference may have lost its building after
  // OnStart.
  auto* manager = dynamic_cast<AircraftManager*>(CurBuildingBase.Get());
  if (!manager || !hasGuide_) return TaskStatus::Running;
  return manager->CheckAircraftEnterGuidePoint(guide_) ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus SetTimescale::OnUpdate() {
  engine::Time::SetTimeScale(scale);
  return TaskStatus::Success;
}

SW_REGISTER_TASK(EnableInput);
SW_REGISTER_TASK(GetBuildingData);
SW_REGISTER_TASK(SendAirShipOrder);
SW_REGISTER_TASK(WaitAirShipEnterGuidePoint);
SW_REGISTER_TASK(ReturnSuccess);
SW_REGISTER_TASK(ReturnFailure);
SW_REGISTER_TASK(SetTimescale);
