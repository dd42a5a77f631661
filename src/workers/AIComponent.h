#pragma once
// The movement layer of a walking figure: walks to a point through the path-finding agent,
// reports arrival once, plays animations. Arrival is checked every frame by EmployeeContorl
// and every fixed step by the navigation's batched update (joined in OnCreate); IsReach
// makes the arrival callback run once per destination. The batched update passes over a
// figure that has arrived or has nowhere to go, which it learns from RefreshIdle: so IsReach
// and _ai are written only here, and the agent takes its destinations only from SetPos. The
// per-frame check sleeps meanwhile: a subclass's Update is OnMoveUpdate and nothing else.
//
// Scene fields (type "AIComponent", also read by every worker type below it):
//   MoveSpeed (default 1), Walk, NormalWalk ("walk"), WorkWalk ("carryMove"), Pack ("packing"),
//   Idle ("idle"). The agent (NavAgent), searcher (Seeker), Animator and HeadTips are found
//   on the object or below it.

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/PoolObj.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"
#include "workers/WorkerEnums.h"

class HeadTips;
class PointNode;
namespace engine {
class Animator;
class Seeker;
}  // namespace engine

class AIComponent : public PoolObj {
 public:
  float MoveSpeed = 1;
  bool IsReach = false;
  engine::NavAgent* _ai = nullptr;
  engine::Seeker* _seeker = nullptr;
  std::function<void()> _onReach;
  std::string Walk = "walk";
  std::string NormalWalk = "walk";
  std::string WorkWalk = "carryMove";
  std::string Pack = "packing";
  std::string Idle = "idle";
  HeadTips* _tips = nullptr;
  engine::Animator* _anim = nullptr;

  void OnDestroy() override;
  void OnCreate(std::string_view poolName) override;
  void OnRecycle() override;
  virtual void SetPos(PointNode* targetPos, PathRange range, std::function<void()> OnReach);
  virtual void SetPos(const glm::vec3& targetPos, PathRange range, std::function<void()> OnReach);
  virtual void PlayAnim(std::string_view clipName, std::function<void()> onComplete = {});

  // Asked in every frame and fixed step, by figures that mostly stand or walk on.
  void OnMoveUpdate() {
    if (_ai && !IsReach && _ai->reachedDestination()) Arrive();
  }
  void ChangeMoveSpeed(float speed);

 private:
  void Arrive();  // once per destination: IsReach, stop, the callback
  void RefreshIdle();  // after IsReach or the agent's destination changed
  static void BatchedMoveUpdate(engine::Component& member);
  engine::Navigation::BatchMembership batch_;
};
