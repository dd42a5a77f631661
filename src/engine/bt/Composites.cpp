/*
 * Runs a Parallel's children side by side and registers the three composites as tasks.
 */
#include "engine/bt/Composites.h"

#include "engine/bt/TaskRegistry.h"

namespace engine::bt {

TaskStatus Parallel::OnUpdate() {
  bool allDone = true;
  for (int i = 0; i < childCount(); ++i) {
    TaskStatus& result = ResultOf(i);
    // A finished child keeps its result and is not run again until OnStart resets the results.
    if (result != TaskStatus::Inactive) continue;
    TaskStatus s = Run(child(i));
    if (s == TaskStatus::Running) {
      allDone = false;
      continue;
    }
    result = s;
    if (s == TaskStatus::Failure) {
      for (int k = 0; k < childCount(); ++k) Abort(child(k));
      return TaskStatus::Failure;
    }
  }
  return allDone ? TaskStatus::Success : TaskStatus::Running;
}

SW_REGISTER_TASK(Sequence);
SW_REGISTER_TASK(Selector);
SW_REGISTER_TASK(Parallel);

}  // namespace engine::bt
