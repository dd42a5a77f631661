/*
 * Declares behaviour-tree actions whose public members are the settings and results named in
 * ReadFields, while private members carry state from OnStart to OnUpdate. The building and airship
 * actions hand objects on through Shared variables, so their order in the tree matters.
 */
#pragma once
// World steps of scripted sequences (the tutorial tree): camera input, building look-ups,
// the tutorial's airship order, and small helpers.

#include "engine/bt/Node.h"
#include "engine/bt/TaskFields.h"
#include "data/DataIDs.h"
#include "workers/WorkerSharedVariables.h"

class AircraftManager;

class EnableInput : public engine::bt::Action {
 public:
  bool enable = true;
  void ReadFields(engine::bt::TaskFields& f) override { f.Field("enable", enable); }
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  bool done_ = false;
};

// Has no OnStart: the look-up is made in OnUpdate, which finishes in the same call.
class GetBuildingData : public engine::bt::Action {
 public:
  SweetBuildingID buildingID = SweetBuildingID::None;
  SharedBuildingBase CurBuilding;
  void ReadFields(engine::bt::TaskFields& f) override;
  engine::bt::TaskStatus OnUpdate() override;
};

// The tutorial's order: 20 chocolate with the first airship; asked for once per start.
class SendAirShipOrder : public engine::bt::Action {
 public:
  SharedBuildingBase CurBuilding;
  void ReadFields(engine::bt::TaskFields& f) override { f.Field("CurBuilding", CurBuilding); }
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  AircraftManager* manager_ = nullptr;
  // Result of the single attempt in OnStart; OnUpdate only reads it.
  bool sent_ = false;
};

// CurBuildingBase and GuidePoint must be filled before OnStart, which writes AirShipObject as a
// result.
class WaitAirShipEnterGuidePoint : public engine::bt::Action {
 public:
  SharedBuildingBase CurBuildingBase;
  engine::bt::SharedGameObject GuidePoint;
  engine::bt::SharedGameObject AirShipObject;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  glm::vec3 guide_{0.0f};
  // Tells a missing point from a real one at (0, 0, 0), which guide_ alone could not.
  bool hasGuide_ = false;
};

class ReturnSuccess : public engine::bt::Action {
 public:
  engine::bt::TaskStatus OnUpdate() override { return engine::bt::TaskStatus::Success; }
};

class ReturnFailure : public engine::bt::Action {
 public:
  engine::bt::TaskStatus OnUpdate() override { return engine::bt::TaskStatus::Failure; }
};

class SetTimescale : public engine::bt::Action {
 public:
  // A scale of 1 is normal speed; nothing in this task restores the earlier value afterwards.
  float scale = 1;
  void ReadFields(engine::bt::TaskFields& f) override { f.Field("scale", scale); }
  engine::bt::TaskStatus OnUpdate() override;
};
