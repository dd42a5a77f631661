#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
// Rotation is a quaternion; the Euler helpers are in degrees and apply Z, then X, then Y
// (the order of the engine the game was written for). Children keep their sibling order.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class alignas(64) Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Moves this object below newParent (null: to the scene root), appended as the last child.
  // With worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A direct child by name, or a path "a/b/c" of child names; inactive children included.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  Transform& root();

  // Local TRS.
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const {
    if (lookPending_) SettleLook();
    return localRotation_;
  }
  void SetLocalRotation(const glm::quat& q);
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World TRS.
  glm::vec3 position() const {
    if (positionDirty_) UpdatePosition();
    return worldPosition_;
  }
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const {
    if (turnDirty_) UpdateTurn();
    return worldRotation_;
  }
  void SetRotation(const glm::quat& q);
  // SetPosition(p) then SetRotation(q), to the bit, with one invalidation of the caches below
  // instead of two: for what moves and turns together (a walker, every frame).
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const {
    if (turnDirty_) UpdateTurn();
    return worldScale_;
  }

  glm::vec3 forward() const;  // local +Z in the world
  glm::vec3 right() const;    // local +X
  glm::vec3 up() const;       // local +Y
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
  // LookAt with the usual up, for an object turned every frame but rarely looked at: the new
  // rotation is worked out when it is first read, from what LookAt would have read now, so
  // every read gets the very bits LookAt gives. The change (changeCount, caches) is at once.
  void LookAtWhenRead(const glm::vec3& worldTarget);

  const glm::mat4& localToWorldMatrix() const {
    if (worldDirty_) UpdateWorld();
    return world_;
  }
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;

  // Bumps whenever this transform or one of its ancestors changes; drawing caches use it.
  // Kept as this transform's own count plus its parent's, so that a change need not visit
  // the subtree to bump it.
  unsigned changeCount() const;

  // Told when the local position is set, the parent changes or a child comes: the UI layout
  // lays out again only the nodes that such a change reaches. (A child that leaves leaves
  // nothing to lay out, and the order of children matters only to layout groups, which lay
  // out in every pass.)
  class Listener {
   public:
    virtual void OnTransformChanged() = 0;

   protected:
    ~Listener() = default;
  };
  void SetListener(Listener* listener) { listener_ = listener; }
  Listener* listener() const { return listener_; }

 private:
  friend class GameObject;
  friend class Scene;
  // A moved transform keeps its world rotation and scale: turned says whether they change.
  void MarkDirty(bool turned = true);
  // A new own rotation or scale: the world position stays (it depends on neither).
  void MarkTurned();
  void InvalidateWorld(bool turned);
  void UpdateWorld() const;
  void UpdatePosition() const;
  void UpdateTurn() const;
  const glm::mat4& WorldInverse() const;
  const glm::quat& InverseRotation() const;  // of the world rotation
  void SettleLook() const;  // works out the local rotation a LookAtWhenRead left pending
  void DetachFromParent();
  void Notify() const {
    if (listener_) listener_->OnTransformChanged();
  }

  // Laid out by use: what moving a transform reads and writes (itself, its parent's flags
  // and its children's) comes first, in one cache line; the two matrices fill a line each.
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned changeCount_ = 0;  // own changes (see changeCount())
  // World caches: the matrix (and its inverse) valid while !worldDirty_, rotation and scale
  // while !turnDirty_. For each flag a dirty transform has only dirty descendants (cleaning
  // one cleans its ancestors first), so invalidation stops where it finds them dirty.
  // positionDirty_ guards worldPosition_, the matrix's translation: it can be computed alone
  // (most reads are of the position) and outlives a change of the own rotation or scale. A
  // transform with a dirty position has only dirty descendants.
  mutable bool positionDirty_ = true;
  mutable bool worldDirty_ = true;
  mutable bool turnDirty_ = true;
  mutable bool inverseValid_ = false;          // worldInverse_, while also !worldDirty_
  mutable bool inverseRotationValid_ = false;  // inverseRotation_, while also !turnDirty_
  // A LookAtWhenRead not yet worked out (see lookWay_). While pending, the turn and world
  // caches are dirty, and cleaning them settles it first.
  mutable bool lookPending_ = false;
  bool lookAgainstParent_ = false;
  // Known of every child: kChildrenMoved, its position and matrix are dirty; kChildrenTurned, its
  // rotation and scale too. Set by the invalidation that made them so, cleared by a child's
  // cleaning, so a mover whose children were not read since its last move need not visit them.
  enum : unsigned char { kChildrenMoved = 1, kChildrenTurned = 2 };
  mutable unsigned char childrenDirty_ = 0;
  glm::vec3 localPosition_{0, 0, 0};
  Listener* listener_ = nullptr;

  mutable glm::vec3 worldPosition_{0, 0, 0};
  mutable glm::quat localRotation_{1, 0, 0, 0};  // stale while lookPending_
  glm::vec3 localScale_{1, 1, 1};
  mutable glm::quat worldRotation_{1, 0, 0, 0};
  GameObject* gameObject_;
  mutable glm::vec3 worldScale_{1, 1, 1};
  mutable glm::quat inverseRotation_{1, 0, 0, 0};
  // The pending look-at as LookAt would have read it: the way to the target and its length,
  // and the parent's inverse world rotation.
  glm::vec3 lookWay_{0, 0, 0};
  float lookLength_ = 0;
  glm::quat lookParentInverse_{1, 0, 0, 0};

  alignas(64) mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 worldInverse_{1.0f};
};

// Euler angles in degrees (Z, then X, then Y) to a quaternion and back.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace engine
