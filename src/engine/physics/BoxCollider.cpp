/*
 * Works out a box collider's corners, bounds and point test from its center and size in local
 * space, and keeps it listed in the PhysicsWorld while it is enabled.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/physics/Physics.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

// Points on the faces count as inside.
bool Bounds::Contains(const glm::vec3& p) const {
  glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void BoxCollider::WorldCorners(glm::vec3 out[8]) const {
  const glm::vec3 h = size * 0.5f;
  const Transform& t = transform();
  // The bits of i choose the sides: 5 is +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    glm::vec3 local = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    out[i] = t.TransformPoint(local);
  }
}

// The box along the world axes around all eight corners, so a turned collider gets a larger one: 2
// by 2 turned 45 degrees about y is about 2.83 wide.
Bounds BoxCollider::bounds() const {
  glm::vec3 corners[8];
  WorldCorners(corners);
  glm::vec3 lo = corners[0], hi = corners[0];
  for (const glm::vec3& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool BoxCollider::ContainsPoint(const glm::vec3& world) const {
  // Tested in local space, so a turned box is matched exactly, unlike with bounds().
  const glm::vec3 local = transform().InverseTransformPoint(world) - center;
  // A negative size covers the same box as a positive one.
  const glm::vec3 h = glm::abs(size) * 0.5f;
  return std::abs(local.x) <= h.x && std::abs(local.y) <= h.y && std::abs(local.z) <= h.z;
}

void BoxCollider::OnEnable() { Runtime::Current().System<PhysicsWorld>().Add(*this); }
void BoxCollider::OnDisable() {
  if (auto* rt = Runtime::CurrentOrNull()) rt->System<PhysicsWorld>().Remove(*this);
}

namespace {

Component* MakeBoxCollider(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* c = go.AddComponent<BoxCollider>();
  ReadField(f, "center", c->center, ctx);
  ReadField(f, "size", c->size, ctx);
  bool enabled = true;
  if (ReadField(f, "enabled", enabled, ctx)) c->SetEnabled(enabled);
  return c;
}

}  // namespace

SW_REGISTER_COMPONENT(BoxCollider, MakeBoxCollider);

}  // namespace engine
