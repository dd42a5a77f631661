#pragma once
// Triangle meshes of the unit shapes (see ShapeKind). Triangles wind counter-clockwise seen from
// outside (cross(b - a, c - a) points out). Made once, shared.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/DrawList.h"

namespace engine {

struct ShapeMesh {
  std::vector<glm::vec3> positions;
  std::vector<std::uint32_t> indices;  // three per triangle
  bool doubleSided = false;            // flat shapes are seen from both sides
};

const ShapeMesh& UnitShapeMesh(ShapeKind kind);

}  // namespace engine
