/*
 * Declares the actions a tutorial tree is built from, each with public fields that ReadFields
 * fills by name and that keep their defaults otherwise. OnStart begins the work, and the actions
 * that have to wait override OnUpdate to report when it is done. Those that do not override it
 * take their result from the engine's Action class. Private members hold the progress of one run,
 * so OnStart has to set them again for the next.
 */
#pragma once
// The tutorial tree's own tasks: the overlays (mask, dialogue, finger), camera moves, the
// milestone flags and the tutorial's end. The world's tasks (EnableInput, SendAirShipOrder,
// CameraFollow, ...) live with the world and the workers.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/bt/Node.h"
#include "engine/bt/SharedVariable.h"
#include "engine/bt/TaskFields.h"
#include "engine/scene/Object.h"
#include "progression/GuideIDs.h"

namespace engine {
class Component;
}

// The field has the same name as its enum type. Inside the class the bare name means the field, so
// the type is written ::GuideID.
class GuideStart : public engine::bt::Action {
 public:
  ::GuideID GuideID = ::GuideID::新手引导;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
};

class CompleteGuide : public engine::bt::Action {
 public:
  ::GuideID GuideID = ::GuideID::新手引导;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
};

// Records the end of the tutorial in the store, whereas CompleteGuide tells the guide manager and
// closes the mask.
class CompleteGuideTask : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  bool done_ = false;
};

class OpenMainUI : public engine::bt::Action {
 public:
  void OnStart() override;
};

class SetCameraSpeed : public engine::bt::Action {
 public:
  int TargetSpeed = 150;
  void ReadFields(engine::bt::TaskFields& f) override { f.Field("TargetSpeed", TargetSpeed); }
  void OnStart() override;
};

class CancelCameraFollow : public engine::bt::Action {
 public:
  void OnStart() override;
};

class Move2Pos : public engine::bt::Action {
 public:
  // Passed to FindTaskTarget together with targetName to find the object to fly to.
  engine::bt::SharedGameObject targetObj;
  std::string targetName;
  glm::vec3 offset{0.0f};
  float size = 20;
  std::string onReachEventKey;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  // Shared with the callback of the flight, which may outlive the task. It is never null, so
  // OnUpdate can read it even before the first OnStart.
  std::shared_ptr<bool> reached_ = std::make_shared<bool>(false);
};

class MoveScale2Pos : public Move2Pos {};

// Works on a free-form key, while the SetGuide tasks take theirs from GuideKey. The write is done
// in OnUpdate, which succeeds at once.
class SetTrue : public engine::bt::Action {
 public:
  std::string Key;
  void ReadFields(engine::bt::TaskFields& f) override { f.Field("Key", Key); }
  engine::bt::TaskStatus OnUpdate() override;
};

class WaitTrue : public engine::bt::Action {
 public:
  std::string Key;
  void ReadFields(engine::bt::TaskFields& f) override { f.Field("Key", Key); }
  engine::bt::TaskStatus OnUpdate() override;
};

// Always writes 0, despite the general name; it prepares a flag that WaitGuideTrue will wait on.
class SetGuideBool : public engine::bt::Action {
 public:
  GuideKey Key = GuideKey::AirShipReach;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
};

// Gives a counter its starting value; WaitGuideNumber then waits for the same key to reach its
// target.
class SetGuideNumber : public engine::bt::Action {
 public:
  GuideKey Key = GuideKey::CompleteAircaftOrders;
  int StartValue = 0;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
};

class WaitGuideTrue : public engine::bt::Action {
 public:
  GuideKey Key = GuideKey::AirShipReach;
  void ReadFields(engine::bt::TaskFields& f) override;
  engine::bt::TaskStatus OnUpdate() override;
};

class WaitGuideNumber : public engine::bt::Action {
 public:
  GuideKey Key = GuideKey::CompleteAircaftOrders;
  int TargetNum = 1;
  void ReadFields(engine::bt::TaskFields& f) override;
  engine::bt::TaskStatus OnUpdate() override;
};

// Running until an object of that name (or path) is active: a page's button once the page is
// open, a money box once it has money. Quiet while it waits.
class WaitActive : public engine::bt::Action {
 public:
  std::string targetName;
  void ReadFields(engine::bt::TaskFields& f) override { f.Field("targetName", targetName); }
  engine::bt::TaskStatus OnUpdate() override;
};

class ShowDialog : public engine::bt::Action {
 public:
  // The keys of the lines in the order they are shown; an empty list makes the task succeed
  // without a dialog.
  std::vector<std::string> Key;
  void ReadFields(engine::bt::TaskFields& f) override { f.Field("Key", Key); }
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  int count_ = 0;
};

// Points a finger at a target and runs a registered operation on the tap. className and apiName
// must match an entry in GuideOperations, or an error is logged and no finger opens.
class ShowUIFinger : public engine::bt::Action {
 public:
  engine::bt::SharedGameObject targetObj;
  std::string targetName;
  UIFingerType maskType = UIFingerType::Mask;
  glm::vec2 offset{0.0f};
  bool isWorldPoint = false;
  std::string className;
  std::string apiName;
  int clickTimes = 1;
  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  // True once OnStart has found everything it needs; until then OnUpdate does not take the absence
  // of a finger page for a finished step.
  bool ready_ = false;
  // Set only when OnStart added the canvas itself. It stays empty for other mask types and for a
  // target that had its own canvas, which must not be destroyed.
  engine::WeakRef<engine::Component> raisedCanvas_;
};
