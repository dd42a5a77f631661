/*
 * Drives a feeding worker along its route by choosing, for each next waypoint, the animation, the
 * speed and the action to run there. Pauses work by clearing IsActionCompelet and setting the
 * speed to 0; a later callback undoes both, so the two must be changed together.
 */
#include "workers/YJC_FeedChickenEmployeeControl.h"

#include "engine/anim/Animator.h"
#include "workers/WorkerComponentFields.h"
#include "world/ContainerBox.h"

namespace {
// Both parameters are taken by value so that they live in the coroutine while it is suspended.
engine::Routine RestFor(float seconds, std::function<void()> then) {
  co_await engine::WaitForSecondsRealtime(seconds);
  then();
}
}  // namespace

EmployeeContorl::Action YJC_FeedChickenEmployeeControl::PutProduct() {
  return [this] {
    // This callback has to run after the closure has returned, because the lines below it stop the
    // worker and would otherwise undo the restart.
    ShowProgress(action1_WaitTime, [this] {
      ChangeMoveSpeed(MoveSpeed);
      IsActionCompelet = true;
      PlayAnim(Walk);
      if (ContainerBox* coop = TargetObj.Get()) coop->AddProduct(kFeedUnits);
      npcState = EmployeeState::Idle;
    });
    if (!action1Name.empty()) {
      PlayAnim(action1Name);
      if (auto* place = FeedAnimator.Get()) place->CrossFade(action1Name, 0, 0);
    }
    IsActionCompelet = false;
    ChangeMoveSpeed(0);
  };
}

EmployeeContorl::Action YJC_FeedChickenEmployeeControl::PointReachAction(int next, int end) {
  Action idleAtEnd = [this] { PlayAnim(Idle); };
  if (next == 2) {
    PlayAnim(Walk);
    return PutProduct();
  }
  if (next == 1) {
    PlayAnim(Walk);
    return {};
  }
  if (next == 0) {
    PlayAnim(Walk);
    return end == 0 ? idleAtEnd : Action{};
  }
  // With end = 4, legs 3 and 4 both begin with a rest, but only leg 4 returns idleAtEnd.
  if (next > 2 && next <= end) {
    // Rest before this leg: the leg is issued standing still and resumes after 2 s.
    IsActionCompelet = false;
    ChangeMoveSpeed(0);
    PlayAnim(Idle);
    StartRoutine(RestFor(2.0f, [this] {
      IsActionCompelet = true;
      PlayAnim(Walk);
      ChangeMoveSpeed(MoveSpeed);
    }));
  }
  return next == end ? idleAtEnd : Action{};
}

namespace {
engine::Component* MakeFeeder(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* c = go.AddComponent<YJC_FeedChickenEmployeeControl>();
  ReadEmployeeFields(*c, f, ctx);
  engine::ReadRef(f, "FeedAnimator", c->FeedAnimator, ctx);
  return c;
}
}  // namespace

SW_REGISTER_COMPONENT(YJC_FeedChickenEmployeeControl, MakeFeeder);
