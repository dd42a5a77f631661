/*
 * The decorators run child 0 and turn its result into their own; answering Running after the child
 * has finished makes it start again on the next tick. Wait is a leaf that compares Time::time()
 * with the time noted in its OnStart.
 */
#include "engine/bt/Decorators.h"

#include "engine/bt/TaskFields.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/time/Time.h"

namespace engine::bt {

void Repeater::ReadFields(TaskFields& f) {
  f.Field("count", count);
  f.Field("repeatForever", repeatForever);
  f.Field("endOnFailure", endOnFailure);
}

TaskStatus Repeater::OnUpdate() {
  TaskStatus s = Run(child(0));
  if (s == TaskStatus::Running) return s;
  ++done_;
  if (endOnFailure && s == TaskStatus::Failure) return s;
  // With count 3, done_ reaches 1 and 2 and the child runs again; at 3 its last result is
  // returned. A count of 0 still runs the child once.
  if (!repeatForever && done_ >= count) return s;
  return TaskStatus::Running;  // again next frame
}

TaskStatus Inverter::OnUpdate() {
  TaskStatus s = Run(child(0));
  if (s == TaskStatus::Success) return TaskStatus::Failure;
  if (s == TaskStatus::Failure) return TaskStatus::Success;
  return s;
}

TaskStatus UntilSuccess::OnUpdate() {
  return Run(child(0)) == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus UntilFailure::OnUpdate() {
  return Run(child(0)) == TaskStatus::Failure ? TaskStatus::Failure : TaskStatus::Running;
}

void Wait::ReadFields(TaskFields& f) { f.Field("waitTime", waitTime); }

void Wait::OnStart() { startTime_ = Time::time(); }

TaskStatus Wait::OnUpdate() {
  return Time::time() - startTime_ >= waitTime ? TaskStatus::Success : TaskStatus::Running;
}

SW_REGISTER_TASK(Repeater);
SW_REGISTER_TASK(Inverter);
SW_REGISTER_TASK(UntilSuccess);
SW_REGISTER_TASK(UntilFailure);
SW_REGISTER_TASK(Wait);

}  // namespace engine::bt
