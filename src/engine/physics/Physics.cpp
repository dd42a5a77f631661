/*
 * Finds where rays hit box colliders and keeps the table of layer names. A cast makes the ray
 * direction unit length, skips colliders that are inactive or masked out, and tests each remaining
 * one in its own local space, where the box is axis-aligned. Raycast and RaycastAll share that
 * walk and differ only in what they do with a hit. The static Physics and LayerMask functions work
 * on the PhysicsWorld of the current Runtime.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Where the ray enters the collider's box, as a distance along the (unit) world ray.
bool IntersectBox(const BoxCollider& c, const Ray& ray, float maxDistance, RaycastHit& hit) {
  const Transform& t = c.transform();
  const glm::mat4 toLocal = t.worldToLocalMatrix();
  // An affine map keeps the ray's parameter: local(origin + s * dir) = lo + s * ld.
  const glm::vec3 lo = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - c.center;
  // The w of 0 keeps the translation out. The result must not be normalized: with an object scale
  // of 2, ld has length 0.5 and local distances halve too, so s remains a world distance.
  const glm::vec3 ld = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  // The abs makes a negative size act like the positive one; otherwise the faces would swap and
  // the range tests below would fail.
  const glm::vec3 h = glm::abs(c.size) * 0.5f;
  // Slab test: tmin is the latest entry over the axes and tmax the earliest exit. With h = 1, lo =
  // -5 and ld = 1 on an axis, the ray is between its two faces from 4 to 6.
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, so it either misses outright or the
    // axis sets no limit. This also avoids dividing by zero.
    if (std::abs(ld[i]) < 1e-12f) {
      if (lo[i] < -h[i] || lo[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - lo[i]) / ld[i];
    float t2 = (h[i] - lo[i]) / ld[i];
    // Moving towards +axis, the ray enters by the face at -h, whose normal points to -axis. A swap
    // means it comes from the other side.
    float enterSign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      enterSign = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = enterSign;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // Starting inside (or behind the box) is no hit, nor is a box beyond the distance.
  if (axis < 0 || tmin < 0 || tmin > maxDistance) return false;
  glm::vec3 localNormal(0.0f);
  localNormal[axis] = sign;
  // Normals go through the inverse transpose of the local-to-world map.
  const glm::mat3 normalMat = glm::transpose(glm::mat3(toLocal));
  glm::vec3 n = normalMat * localNormal;
  // Under a scale the mapped normal is no longer unit length, so it is normalized again unless its
  // length is 0.
  const float len = glm::length(n);
  hit.collider = const_cast<BoxCollider*>(&c);
  hit.distance = tmin;
  hit.point = ray.GetPoint(tmin);
  hit.normal = len > 0 ? n / len : n;
  return true;
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

PhysicsWorld::PhysicsWorld() {
  layerNames[0] = "Default";
  layerNames[1] = "TransparentFX";
  layerNames[2] = "Ignore Raycast";
  layerNames[4] = "Water";
  layerNames[5] = "UI";
}

// Registers a collider once; slot_ is its index in colliders_, or -1 when it is not registered.
// The list holds plain pointers, so a collider must be removed before it is destroyed.
void PhysicsWorld::Add(BoxCollider& c) {
  if (c.slot_ >= 0) return;
  // Holes are refilled, so the list does not grow with colliders switched on and off.
  if (holes_ > 0) {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
      if (colliders_[i]) continue;
      colliders_[i] = &c;
      c.slot_ = static_cast<int>(i);
      --holes_;
      return;
    }
  }
  c.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
}

// Leaves a null hole instead of erasing, because erasing would shift later colliders away from
// their stored slot_. holes_ must equal the number of null entries, as Add and colliderCount rely
// on it.
void PhysicsWorld::Remove(BoxCollider& c) {
  if (c.slot_ < 0) return;
  colliders_[static_cast<std::size_t>(c.slot_)] = nullptr;
  c.slot_ = -1;
  ++holes_;
}

template <typename Visit>
void PhysicsWorld::ForEachHit(const Ray& ray, float maxDistance, int layerMask, Visit visit) const {
  const float len = glm::length(ray.direction);
  // Written as a negation so that a NaN length is turned away along with zero.
  if (!(len > 0)) return;
  Ray unit{ray.origin, ray.direction / len};
  for (BoxCollider* c : colliders_) {
    if (!c || !c->isActiveAndEnabled()) continue;
    const int layer = c->gameObject().layer();
    // The range check has to come before the shift, which is undefined for a negative count or one
    // of 32 and more.
    if (layer < 0 || layer >= kLayerCount || !(static_cast<unsigned>(layerMask) & (1u << layer))) continue;
    RaycastHit hit;
    if (IntersectBox(*c, unit, maxDistance, hit)) visit(hit);
  }
}

// On a miss, hit keeps whatever the caller had in it.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
  bool any = false;
  ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& h) {
    // Ties go to the earlier collider in the list, so a cast is the same every run.
    if (!any || h.distance < hit.distance) hit = h;
    any = true;
  });
  return any;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask) const {
  std::vector<RaycastHit> hits;
  ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& h) { hits.push_back(h); });
  // The stable sort leaves hits at equal distance in list order, matching the tie rule of Raycast.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

namespace {
PhysicsWorld& World() { return Runtime::Current().System<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return World().Raycast(ray, hit, maxDistance, layerMask);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit hit;
  return World().Raycast(ray, hit, maxDistance, layerMask);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  return World().RaycastAll(ray, maxDistance, layerMask);
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them, such as layer 3 after construction.
  if (name.empty()) return -1;
  const auto& names = World().layerNames;
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return World().layerNames[layer];
}

// Sets one bit per known name: "Default" (0) and "UI" (5) give 1 | 32 = 33. A repeated name
// changes nothing.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("LayerMask: no layer " + std::to_string(layer) + " (layers are 0 to 31)");
    return;
  }
  World().layerNames[layer] = std::move(name);
}

}  // namespace engine
