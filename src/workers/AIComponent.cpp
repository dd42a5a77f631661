#include "workers/AIComponent.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/Seeker.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "workers/WorkerComponentFields.h"
#include "world/HeadTips.h"
#include "world/PointManager.h"

void AIComponent::OnDestroy() {
  batch_.Leave();
  PoolObj::OnDestroy();
}

void AIComponent::OnCreate(std::string_view poolName) {
  PoolObj::OnCreate(poolName);
  if (!_ai) _ai = GetComponentInChildren<engine::NavAgent>(true);
  if (!_seeker) _seeker = GetComponentInChildren<engine::Seeker>(true);
  if (!_anim) _anim = GetComponentInChildren<engine::Animator>(true);
  if (!_tips) _tips = GetComponentInChildren<HeadTips>(true);
  if (_ai) _ai->maxSpeed = MoveSpeed;
  if (!batch_) {
    batch_ = engine::Navigation::Get().JoinBatchedFixedUpdate(*this, &AIComponent::BatchedMoveUpdate);
    RefreshIdle();
  }
}

void AIComponent::OnRecycle() {
  batch_.Leave();
  PoolObj::OnRecycle();
}

void AIComponent::BatchedMoveUpdate(engine::Component& member) {
  // Only AIComponents join with this function (OnCreate), so no cast needs checking.
  static_cast<AIComponent&>(member).OnMoveUpdate();
}

void AIComponent::RefreshIdle() {
  // OnMoveUpdate does nothing for a figure that has arrived or has nowhere to go: the batched
  // step passes over it, and the per-frame check (EmployeeContorl's Update) sleeps.
  const bool idle = !(_ai && !IsReach && _ai->hasDestination());
  batch_.SetIdle(idle);
  if (idle) SleepHook(engine::FrameHookId::Update);
  else WakeHook(engine::FrameHookId::Update);
}

void AIComponent::SetPos(PointNode* targetPos, PathRange range, std::function<void()> OnReach) {
  if (!targetPos) {
    // FindNode has logged the missing point; the figure stands and never arrives, rather
    // than report the arrival of its previous walk.
    _onReach = nullptr;
    IsReach = false;
    if (_ai) _ai->ClearDestination();
    RefreshIdle();
    return;
  }
  SetPos(targetPos->Position(), range, std::move(OnReach));
}

void AIComponent::SetPos(const glm::vec3& targetPos, PathRange range, std::function<void()> OnReach) {
  _onReach = nullptr;
  if (_ai) _ai->SetStopped(false);
  IsReach = false;
  _onReach = std::move(OnReach);
  if (_seeker) _seeker->graphMask = PathRangeMask(range);
  if (_ai) _ai->SetDestination(targetPos);
  RefreshIdle();
  PlayAnim(Walk);
}

void AIComponent::Arrive() {
  IsReach = true;
  RefreshIdle();
  _ai->SetStopped(true);
  if (_onReach) {
    // The callback may issue the next walk, which stores a new callback.
    auto onReach = std::move(_onReach);
    _onReach = nullptr;
    onReach();
  }
}

void AIComponent::ChangeMoveSpeed(float speed) {
  if (_ai) _ai->maxSpeed = speed;
}

namespace {
engine::Routine AfterSeconds(float seconds, std::function<void()> action) {
  co_await engine::WaitForSeconds(seconds);
  action();
}
}  // namespace

void AIComponent::PlayAnim(std::string_view clipName, std::function<void()> onComplete) {
  if (!_anim) return;
  _anim->CrossFade(clipName, 0, 0);
  if (!onComplete) return;
  const float speed = _anim->speed() != 0 ? _anim->speed() : 1;
  StartRoutine(AfterSeconds(_anim->ClipLength(clipName) / speed, std::move(onComplete)));
}

namespace {
engine::Component* MakeAIComponent(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* c = go.AddComponent<AIComponent>();
  ReadAIComponentFields(*c, f, ctx);
  return c;
}
}  // namespace

SW_REGISTER_COMPONENT(AIComponent, MakeAIComponent);
