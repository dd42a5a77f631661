#pragma once
// The path-following agent: walks its object along a path to `destination` at `maxSpeed`
// (world units per second of scaled time), turning to face the way it walks.
//
//   SetDestination(p)    searches a path at once (through the object's Seeker, so with the
//                        Seeker's graph mask), replacing the one being walked
//   isStopped / canMove  while either says no, the agent stands still; its path is kept,
//                        so clearing isStopped walks on (SetStopped, SetCanMove)
//   reachedDestination   the object is within endReachedDistance of the destination;
//                        false while there is no destination, and false for a destination
//                        that cannot be reached
//
// The agent moves in Update. It never overshoots: the last step ends on the destination.
// An agent with nothing to walk (stopped, unable to move, without a path or at its end) lets
// its Update sleep until one of those changes: most figures stand most of the time.
// When the object is already within endReachedDistance of a new destination, the path
// is the straight step there (no detour over the nearest node).
// In templates: { "type": "NavAgent", "maxSpeed": 1, "endReachedDistance": 0.2,
//                 "rotationSpeed": 360, "updateRotation": true }

#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/Navigation.h"
#include "engine/scene/Component.h"

namespace engine {

class TurnConversions;

class NavAgent : public Component {
 public:
  float maxSpeed = 1.0f;
  float endReachedDistance = 0.2f;
  bool updateRotation = true;
  float rotationSpeed = 360.0f;  // degrees per second about the vertical axis

  bool canMove() const { return canMove_; }
  void SetCanMove(bool canMove);
  bool isStopped() const { return isStopped_; }
  void SetStopped(bool stopped);

  void SetDestination(const glm::vec3& destination);
  const glm::vec3& destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  // Searches again to the current destination from where the object stands.
  void SearchPath();
  // Forgets the destination and the path.
  void ClearDestination();

  bool hasPath() const { return path_.found; }
  bool pathPending() const { return false; }  // searches finish inside SetDestination
  const NavPath& path() const { return path_; }
  // Asked in every frame and fixed step by figures that mostly have no destination or stand.
  bool reachedDestination() const { return hasDestination_ && WithinReach(); }
  bool reachedEndOfPath() const;
  float remainingDistance() const;
  // Where the agent moved during the last frame, per second.
  const glm::vec3& velocity() const { return velocity_; }

  // Puts the object at p and drops the path (the destination stays; call SearchPath to
  // walk on from there).
  void Teleport(const glm::vec3& p);

  void Update() override;

 private:
  // The squared distance within endReachedDistance, for the distance it was worked out for (a
  // NaN at first, whose square is a NaN too).
  struct Reach {
    float distance, square;
  };
  // What the reach check reads lies together, next to endReachedDistance.
  bool canMove_ = true;
  bool isStopped_ = false;
  bool hasDestination_ = false;
  mutable Reach reach_{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
  glm::vec3 destination_{0.0f};
  NavPath path_;
  int nextPoint_ = 0;  // index in path_.points the agent walks towards
  glm::vec3 velocity_{0.0f};
  bool WithinReach() const;
  // Called with every change that may give a standing agent something to walk.
  void WakeWalk() { WakeHook(FrameHookId::Update); }
  // Moves along the path by maxSpeed * dt.
  void Walk(float dt);
  // Moves the object to pos, turned towards the way it walks (velocity_).
  void MoveFacingWalkingDirection(Transform& t, const glm::vec3& pos, float dt);

  // Walking straight on, the same direction, the same turn and the same rotation come up frame
  // after frame: the last of each is kept, compared bit for bit.
  struct Heading {
    bool known = false;
    float x = 0, z = 0;  // the velocity it was worked out from
    float degrees = 0;
  };
  // The last turning step worked out: from that rotation, heading and step, to `turned`.
  struct Turn {
    bool known = false;
    glm::quat rotation{1, 0, 0, 0};
    float heading = 0, maxStep = 0;
    glm::quat turned{1, 0, 0, 0};
  };
  // The last rotation set, with what the object's own rotation came out as under that parent.
  struct Set {
    bool known = false;
    const Transform* parent = nullptr;
    glm::quat parentRotation{1, 0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    glm::quat local{1, 0, 0, 0};
  };
  Heading heading_;
  Turn turn_;
  Set set_;
  TurnConversions* conversions_ = nullptr;  // the runtime's, found on the first turn
};

}  // namespace engine
