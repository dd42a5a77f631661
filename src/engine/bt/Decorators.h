#pragma once
// The runner's decorators (one child each, "child" in the file).
//   Repeater      runs its child `count` times (default 1), or forever with `repeatForever`;
//                 with `endOnFailure` a failure ends it at once. Answers the child's last result.
//   Inverter      turns the child's success into failure and failure into success
//   UntilSuccess  runs its child again until it succeeds, then succeeds
//   UntilFailure  runs its child again until it fails, then fails
// A child that finished is run again in the next frame.
// A plain leaf: Wait (`waitTime` seconds of scaled time, then success).

#include "engine/bt/Node.h"

namespace engine::bt {

class Repeater final : public Decorator {
 public:
  Repeater() : Decorator(Builtin::Repeater) {}
  int count = 1;
  bool repeatForever = false;
  bool endOnFailure = false;
  void ReadFields(TaskFields& f) override;
  void OnStart() override { done_ = 0; }
  TaskStatus OnUpdate() override;

 private:
  int done_ = 0;
};

class Inverter final : public Decorator {
 public:
  Inverter() : Decorator(Builtin::Inverter) {}
  TaskStatus OnUpdate() override;
};

class UntilSuccess final : public Decorator {
 public:
  UntilSuccess() : Decorator(Builtin::UntilSuccess) {}
  TaskStatus OnUpdate() override;
};

class UntilFailure final : public Decorator {
 public:
  UntilFailure() : Decorator(Builtin::UntilFailure) {}
  TaskStatus OnUpdate() override;
};

class Wait : public Action {
 public:
  float waitTime = 1;
  void ReadFields(TaskFields& f) override;
  void OnStart() override;
  TaskStatus OnUpdate() override;

 private:
  double startTime_ = 0;
};

}  // namespace engine::bt
