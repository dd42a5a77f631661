/*
 * A behaviour task that makes the camera follow an object, either at once or after a flight to it.
 * OnStart gives the order and OnUpdate reports Running until the shared flag is set.
 */
#include "world/CameraFollow.h"

#include "core/GameEntry.h"
#include "engine/bt/TaskRegistry.h"
#include "world/CameraManager.h"
#include "world/TaskTarget.h"

void CameraFollow::ReadFields(engine::bt::TaskFields& f) {
  f.Field("targetObj", targetObj);
  f.Field("targetName", targetName);
  f.Field("offset", offset);
  f.Field("size", size);
  f.Field("needMove", needMove);
}

void CameraFollow::OnStart() {
  // A new flag for each start, so a late callback from an earlier flight cannot finish this run.
  _isReach = std::make_shared<bool>(false);
  engine::GameObject* target = FindTaskTarget(targetObj, targetName);
  CameraManager* cam = GameEntry::Camera();
  if (!target || !cam) return;
  // The callback may outlive the target, so it holds a weak reference and copies.
  engine::WeakRef<engine::GameObject> ref(target);
  const glm::vec3 o = offset;
  const float s = size;
  if (needMove) {
    const glm::vec3 t = target->transform().position();
    std::shared_ptr<bool> reached = _isReach;
    cam->Move2Pos({t.x + o.x, 75 + o.y, t.z + o.z}, s, [ref, o, s, reached] {
      if (CameraManager* c = GameEntry::Camera()) c->FollowObj(ref.Get(), o, s);
      *reached = true;
    });
  } else {
    cam->FollowObj(target, o, s);
    *_isReach = true;
  }
}

engine::bt::TaskStatus CameraFollow::OnUpdate() {
  return *_isReach ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Running;
}

SW_REGISTER_TASK(CameraFollow);
