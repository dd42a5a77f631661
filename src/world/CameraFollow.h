#pragma once
// A tree task (the tutorial's): brings the camera to an object and keeps it there.

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/bt/Node.h"
#include "engine/bt/SharedVariable.h"
#include "engine/bt/TaskFields.h"

class CameraFollow : public engine::bt::Action {
 public:
  engine::bt::SharedGameObject targetObj;
  std::string targetName;
  glm::vec3 offset{0.0f};
  float size = 20;
  bool needMove = true;

  void ReadFields(engine::bt::TaskFields& f) override;
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  bool IsReached() const { return *_isReach; }

 private:
  // Shared with the camera's flight, which may end after the task is gone.
  std::shared_ptr<bool> _isReach = std::make_shared<bool>(false);
};
