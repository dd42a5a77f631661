#pragma once
// The egg farm's chicken feeder: a route-mode worker whose route has a feeding stop at
// waypoint 2 and rest stops after it instead of a pick-up and a put-down. It walks to 0 and
// 1, feeds at 2 (8 units into the coop that asked, no payout), rests 2 s of real time before
// each further leg and stands idle at the last point.
// Scene type "YJC_FeedChickenEmployeeControl": the EmployeeContorl fields plus FeedAnimator
// (path to the feeding place's animator, optional). Serves the queue YJC_FeedChicken.

#include "workers/EmployeeContorl.h"

namespace engine {
class Animator;
}

class YJC_FeedChickenEmployeeControl : public EmployeeContorl {
 public:
  static constexpr int kFeedUnits = 8;
  engine::WeakRef<engine::Animator> FeedAnimator;

  Action GetProduct() override { return {}; }
  Action PutProduct() override;
  Action PointReachAction(int nextPathIndex, int endPathIndex) override;
};
