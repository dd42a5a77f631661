#pragma once
// A box on a game object that ray casts can hit: `center` and `size` in the object's local
// space, so the world box follows the transform (position, rotation and scale). The object's
// layer decides which layer masks see it; a disabled collider or an inactive object is not
// hit. In templates:
//   { "type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 2], "enabled": true }

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  bool Contains(const glm::vec3& p) const;
};

class BoxCollider : public Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  // The world-space box around the transformed collider.
  Bounds bounds() const;
  // The eight corners in world space.
  void WorldCorners(glm::vec3 out[8]) const;
  // Whether a world point lies inside the (transformed) box.
  bool ContainsPoint(const glm::vec3& world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  int slot_ = -1;
};

}  // namespace engine
