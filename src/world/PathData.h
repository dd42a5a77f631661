#pragma once
// A worker route as the scene gives it: the target it serves and the node whose active
// descendants are its waypoints.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "world/WorldIDs.h"

struct PathData {
  TargetID TargetId = TargetID::First;
  engine::WeakRef<engine::GameObject> PathParentsTransform;
};

// World positions of the active descendants of node (the node itself excluded), depth-first
// in hierarchy order: how routes, conveyor lines and flight paths are read from the scene.
std::vector<glm::vec3> GeneratingV3Points(const engine::Transform& node);
