#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
  auto slash = path.find('/');
  if (slash == std::string_view::npos) {
    rest = {};
    return path;
  }
  rest = path.substr(slash + 1);
  return path.substr(0, slash);
}

// A matrix column as one vector, so that x, y and z (and the unused fourth row) are worked at
// once, each lane with the very operations of the scalar sum.
using Lanes = float __attribute__((vector_size(16)));
Lanes Column(const glm::mat4& m, int i) {
  Lanes v;
  std::memcpy(&v, &m[i], sizeof v);
  return v;
}

// m * vec4(p, 1) without the fourth row, summed as glm sums it: (c0 x + c1 y) + (c2 z + c3).
glm::vec3 MultiplyPoint(const glm::mat4& m, const glm::vec3& p) {
  const Lanes r = (Column(m, 0) * p.x + Column(m, 1) * p.y) + (Column(m, 2) * p.z + Column(m, 3));
  return {r[0], r[1], r[2]};
}

Lanes Load(const glm::quat& q) {  // x, y, z, w
  Lanes v;
  std::memcpy(&v, &q, sizeof v);
  return v;
}

// p * q as glm works it, all four parts at once: each is ((A + B) + C) - D of products, and w
// subtracts B and C, which is adding them negated.
glm::quat Multiply(const glm::quat& p, const glm::quat& q) {
  const Lanes a = Load(p);
  const Lanes b = Load(q);
  const Lanes negateW = {1.0f, 1.0f, 1.0f, -1.0f};
  const Lanes A = __builtin_shufflevector(a, a, 3, 3, 3, 3) * b;
  const Lanes B = __builtin_shufflevector(a, a, 0, 1, 2, 0) * negateW * __builtin_shufflevector(b, b, 3, 3, 3, 0);
  const Lanes C = __builtin_shufflevector(a, a, 1, 2, 0, 1) * negateW * __builtin_shufflevector(b, b, 2, 0, 1, 1);
  const Lanes D = __builtin_shufflevector(a, a, 2, 0, 1, 2) * __builtin_shufflevector(b, b, 1, 2, 0, 2);
  const Lanes r = ((A + B) + C) - D;
  glm::quat out;
  std::memcpy(&out, &r, sizeof out);
  return out;
}

// The rotation whose +Z is dir (of unit length) and whose +Y leans towards worldUp.
glm::quat Facing(const glm::vec3& dir, const glm::vec3& worldUp) {
  // For the usual up, dot(dir, up) is dir.y: dir is finite, or holds a NaN that fails the test either way.
  const float along = worldUp == glm::vec3(0, 1, 0) ? dir.y : glm::dot(dir, glm::normalize(worldUp));
  glm::vec3 upRef = std::abs(along) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
  glm::vec3 right = glm::normalize(glm::cross(upRef, dir));
  glm::vec3 up = glm::cross(dir, right);
  glm::mat3 basis(right, up, dir);  // columns: local X, Y, Z in the world
  return glm::quat_cast(basis);
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return Multiply(Multiply(qy, qx), qz);  // Z first, then X, then Y
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
  glm::quat q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);
  // m = Ry * Rx * Rz; m[col][row]
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put all of the remaining turn into Y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    if (deg[i] < 0) deg[i] += 360.0f;
    if (deg[i] >= 360.0f) deg[i] -= 360.0f;
  }
  return deg;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

void Transform::DetachFromParent() {
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    parent_ = nullptr;
  } else {
    gameObject_->scene().RemoveRoot(this);
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  const unsigned seen = changeCount();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
  } else {
    gameObject_->scene().AddRoot(this);
  }
  if (worldPositionStays) {
    glm::quat parentRot = newParent ? newParent->rotation() : glm::quat(1, 0, 0, 0);
    glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1);
    localRotation_ = glm::inverse(parentRot) * worldRot;
    for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : 0;
    localPosition_ = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
  }
  // The count now goes on from the new parent's: make it one past what it was.
  changeCount_ = seen - (newParent ? newParent->changeCount() : 0u);
  MarkDirty();
  if (newParent) newParent->Notify();
  Notify();
  gameObject_->RefreshActive();
}

int Transform::GetSiblingIndex() const {
  const auto& sib = parent_ ? parent_->children_ : gameObject_->scene().roots();
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    gameObject_->scene().RemoveRoot(this);
    gameObject_->scene().AddRoot(this, index);
    return;
  }
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  std::string_view rest;
  std::string_view first = FirstSegment(path, rest);
  for (Transform* child : children_) {
    if (child->gameObject_->IsDestroying() || child->gameObject_->name() != first) continue;
    if (rest.empty()) return child;
    if (Transform* found = child->Find(rest)) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::MarkDirty(bool turned) {
  ++changeCount_;
  InvalidateWorld(turned);
}

void Transform::MarkTurned() {
  ++changeCount_;
  const bool positionKept = !positionDirty_;
  InvalidateWorld(true);
  positionDirty_ = !positionKept;
}

void Transform::InvalidateWorld(bool turned) {
  // Children's caches depend on ours; below a dirty transform everything is dirty already.
  if (positionDirty_ && worldDirty_ && (!turned || turnDirty_)) return;
  worldDirty_ = true;
  positionDirty_ = true;
  if (turned) turnDirty_ = true;
  const unsigned char reached = turned ? kChildrenMoved | kChildrenTurned : kChildrenMoved;
  if ((childrenDirty_ & reached) == reached) return;
  for (Transform* c : children_) c->InvalidateWorld(turned);
  childrenDirty_ |= reached;
}

unsigned Transform::changeCount() const {
  unsigned n = 0;
  for (const Transform* t = this; t; t = t->parent_) n += t->changeCount_;
  return n;
}

void Transform::UpdateWorld() const {
  if (lookPending_) SettleLook();
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  worldPosition_ = glm::vec3(world_[3]);
  inverseValid_ = false;
  worldDirty_ = false;
  positionDirty_ = false;
  if (parent_) parent_->childrenDirty_ &= ~kChildrenMoved;
}

void Transform::UpdatePosition() const {
  // Bit for bit the translation column of UpdateWorld: there glm adds zero terms to the local
  // position (which turns a -0 into +0) and sums the parent's columns in this order.
  const glm::vec3 local(localPosition_.x + 0.0f, localPosition_.y + 0.0f, localPosition_.z + 0.0f);
  if (!parent_) {
    worldPosition_ = local;
  } else {
    const glm::mat4& p = parent_->localToWorldMatrix();
    // Summed left to right, as the world matrix's translation is, so that the two agree bit for
    // bit (MultiplyPoint sums as glm's matrix-vector product does, in another order).
    const Lanes r = ((Column(p, 0) * local.x + Column(p, 1) * local.y) + Column(p, 2) * local.z) + Column(p, 3);
    worldPosition_ = {r[0], r[1], r[2]};
    parent_->childrenDirty_ &= ~kChildrenMoved;
  }
  positionDirty_ = false;
}

void Transform::UpdateTurn() const {
  if (lookPending_) SettleLook();
  if (parent_) {
    worldRotation_ = Multiply(parent_->rotation(), localRotation_);
    worldScale_ = parent_->lossyScale() * localScale_;
    parent_->childrenDirty_ &= ~kChildrenTurned;
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  inverseRotationValid_ = false;
  turnDirty_ = false;
}

const glm::quat& Transform::InverseRotation() const {
  if (turnDirty_) UpdateTurn();
  if (!inverseRotationValid_) {
    inverseRotation_ = glm::inverse(worldRotation_);
    inverseRotationValid_ = true;
  }
  return inverseRotation_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty(false);
  Notify();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  lookPending_ = false;
  localRotation_ = glm::normalize(q);
  MarkTurned();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkTurned();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation()); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const glm::mat4& Transform::WorldInverse() const {
  if (worldDirty_) UpdateWorld();
  if (!inverseValid_) {
    worldInverse_ = glm::inverse(world_);
    inverseValid_ = true;
  }
  return worldInverse_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return WorldInverse(); }

// InverseTransformPoint spelt out in the setters, so that it is inlined there.
void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? MultiplyPoint(parent_->WorldInverse(), p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(parent_ ? Multiply(parent_->InverseRotation(), q) : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  if (listener_) {  // told of the move before the turn, as by the two calls
    SetPosition(p);
    SetRotation(q);
    return;
  }
  // What the two calls read of the parent is not changed by the first of them.
  const glm::vec3 local = parent_ ? MultiplyPoint(parent_->WorldInverse(), p) : p;
  const glm::quat turn = parent_ ? Multiply(parent_->InverseRotation(), q) : q;
  localPosition_ = local;
  lookPending_ = false;
  localRotation_ = glm::normalize(turn);
  changeCount_ += 2;  // a change each, as the two calls count
  InvalidateWorld(true);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 way = worldTarget - position();
  const float length = glm::length(way);
  if (length < 1e-6f) return;
  // way * (1 / length) is glm::normalize, bit for bit, without measuring again.
  SetRotation(Facing(way * (1.0f / length), worldUp));
}

void Transform::LookAtWhenRead(const glm::vec3& worldTarget) {
  const glm::vec3 way = worldTarget - position();
  const float length = glm::length(way);
  if (length < 1e-6f) return;  // LookAt leaves the rotation, and so a pending one, alone
  lookWay_ = way;
  lookLength_ = length;
  lookAgainstParent_ = parent_ != nullptr;
  if (parent_) lookParentInverse_ = parent_->InverseRotation();
  lookPending_ = true;
  MarkTurned();
}

void Transform::SettleLook() const {
  const glm::quat q = Facing(lookWay_ * (1.0f / lookLength_), glm::vec3(0, 1, 0));
  localRotation_ = glm::normalize(lookAgainstParent_ ? Multiply(lookParentInverse_, q) : q);
  lookPending_ = false;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return MultiplyPoint(localToWorldMatrix(), p); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const { return MultiplyPoint(WorldInverse(), p); }

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

}  // namespace engine
