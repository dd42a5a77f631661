#pragma once
// The runner's composites.
//   Sequence  runs its children in order; fails at the first failure, succeeds after the last
//   Selector  runs its children in order; succeeds at the first success, fails after the last
//   Parallel  runs every child each frame; fails (aborting the others) as soon as one fails,
//             succeeds when all have succeeded
// Sequence and Selector take "abort" (see Node.h).

#include "engine/bt/Node.h"

namespace engine::bt {

class Sequence final : public Composite {
 public:
  Sequence() : Composite(Builtin::Sequence) {}
  TaskStatus OnUpdate() override { return RunInOrder(TaskStatus::Success); }
};

class Selector final : public Composite {
 public:
  Selector() : Composite(Builtin::Selector) {}
  TaskStatus OnUpdate() override { return RunInOrder(TaskStatus::Failure); }
};

class Parallel final : public Composite {
 public:
  Parallel() : Composite(Builtin::Parallel) {}
  TaskStatus OnUpdate() override;
};

}  // namespace engine::bt
