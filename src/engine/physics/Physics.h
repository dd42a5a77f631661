#pragma once
// Ray casts against the box colliders of the running scene, honouring layer masks (bit n =
// layer n). A ray that starts inside a box does not hit that box. Layer names are the
// runtime's table (LayerMask), set up by the game at start.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"

namespace engine {

class BoxCollider;
class Transform;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the face hit, in world space
  float distance = 0.0f;
  Transform* transform() const;
};

// Every layer but "Ignore Raycast" (2).
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);
inline constexpr int kAllLayers = -1;
inline constexpr int kLayerCount = 32;

class PhysicsWorld final : public FrameSystem {
 public:
  PhysicsWorld();

  void Add(BoxCollider& c);
  void Remove(BoxCollider& c);
  std::size_t colliderCount() const { return colliders_.size() - holes_; }

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const;
  // Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask) const;

  // Layer names: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5; the
  // game names the others.
  std::string layerNames[kLayerCount];

 private:
  template <typename Visit>
  void ForEachHit(const Ray& ray, float maxDistance, int layerMask, Visit visit) const;

  std::vector<BoxCollider*> colliders_;
  std::size_t holes_ = 0;
};

struct Physics {
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers);
};

struct LayerMask {
  // -1 for a name that is no layer.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);  // empty for an unnamed layer
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
