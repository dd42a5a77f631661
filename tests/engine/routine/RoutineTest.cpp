/*
 * Runs coroutines on a Host component, steps the runtime by hand and checks in which frame each
 * wait ends. A routine runs inside StartRoutine up to its first co_await, and later parts run
 * during Runtime::Step. Routines leave their trace in a log of strings, often with the frame
 * number, or in a counter, which the tests compare after a known number of frames. Time advances
 * only by the dt given to Frames, so the results do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class Host : public Component {};

struct RoutineTest : ::testing::Test {
  Runtime runtime;
  // Members are initialised in declaration order, so runtime has to stay above host: the object is
  // created in the running scene.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> log;
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) runtime.Step(dt);
  }
};

Routine Waits(std::vector<std::string>& log, float seconds) {
  log.push_back("begin");
  co_await WaitForSeconds(seconds);
  log.push_back("after-seconds@" + std::to_string(Time::frameCount()));
  co_await NextFrame();
  log.push_back("next@" + std::to_string(Time::frameCount()));
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner-begin");
  co_await NextFrame();
  log.push_back("inner-end");
}

Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer-begin");
  co_await Inner(log);
  log.push_back("outer-end");
}

std::string At(const char* what) { return std::string(what) + "@" + std::to_string(Time::frameCount()); }

Routine NestedFixedStep(std::vector<std::string>& log) {
  co_await WaitForFixedUpdate();
  log.push_back(At("nested-fixed"));
}

Routine EveryKindOfWait(std::vector<std::string>& log) {
  co_await WaitForFixedUpdate();
  log.push_back(At("fixed"));
  co_await WaitForSeconds(0.04f);
  log.push_back(At("seconds"));
  co_await NestedFixedStep(log);
  log.push_back(At("after-nested"));
  co_await WaitForFixedUpdate();
  log.push_back(At("fixed"));
}

// Counts after its wait, so starting it adds nothing, whereas Forever counts before its wait and
// has 1 as soon as it is started.
Routine EveryFixedStep(int& ticks) {
  for (;;) {
    co_await WaitForFixedUpdate();
    ++ticks;
  }
}

Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

}  // namespace

TEST_F(RoutineTest, RunsAtOnceThenWaitsScaledSecondsAndFrames) {
  host->StartRoutine(Waits(log, 0.1f));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  Frames(5);  // 5/60 s < 0.1 s
  EXPECT_EQ(log.size(), 1u);
  // The sixth frame reaches 6/60 = 0.1 s and ends the wait. NextFrame then holds until frame 7,
  // even though it is awaited in the middle of frame 6.
  Frames(1);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "after-seconds@6", "next@7"}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
  int real = 0;
  auto realWait = [](int& done) -> Routine {
    co_await WaitForSecondsRealtime(0.05f);
    ++done;
  };
  host->StartRoutine(Waits(log, 0.01f));
  host->StartRoutine(realWait(real));
  Time::SetTimeScale(0);
  // Ten frames make about 0.167 s of unscaled time, enough for the 0.05 s wait. That wait counts
  // the dt of each step and not the wall clock, as the loop itself takes almost no time.
  Frames(10);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(real, 1);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  host->StartRoutine(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  // One frame is enough for both ends: the outer routine goes on in the same frame in which the
  // inner one finishes.
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
  EXPECT_EQ(runtime.routines().count(), 0u);
}

TEST_F(RoutineTest, StopByHandleNameDeactivationAndDestruction) {
  int a = 0, b = 0, c = 0;
  auto ha = host->StartRoutine(Forever(a), "a");
  host->StartRoutine(Forever(b), "b");
  host->StartRoutine(Forever(c), "b");
  Frames(1);
  host->StopRoutine(ha);
  // Stops both routines that share the name. All three counters stand at 2 by now, one from the
  // start and one from the first frame.
  host->StopRoutine("b");
  Frames(2);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 2);
  EXPECT_FALSE(host->IsRoutineRunning(ha));

  int d = 0;
  host->StartRoutine(Forever(d));
  // Deactivation ends the routine for good. Activating the object again does not bring it back, so
  // d grows from 1 to 2 only through the new start below, and the refused start adds nothing.
  host->gameObject().SetActive(false);
  Frames(2);
  EXPECT_EQ(d, 1);
  EXPECT_FALSE(host->StartRoutine(Forever(d))) << "no routine on an inactive object";
  host->gameObject().SetActive(true);
  host->StartRoutine(Forever(d));
  GameObject::Destroy(&host->gameObject());
  Frames(2);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(runtime.routines().count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStartAndStopOthersMidFrame) {
  int victim = 0, spawned = 0;
  RoutineHandle victimHandle = host->StartRoutine(Forever(victim));
  // Everything the routine needs comes in as parameters, which a coroutine keeps in its own frame;
  // captures would stay in the lambda object and be lost with it.
  auto killer = [](Host* h, RoutineHandle target, int& spawnedTicks) -> Routine {
    co_await NextFrame();
    h->StopRoutine(target);
    h->StartRoutine(Forever(spawnedTicks));
    h->StopAllRoutines();  // stops itself too: it ends at its next wait
    co_await NextFrame();
    ADD_FAILURE() << "a stopped routine resumed";
  };
  host->StartRoutine(killer(host, victimHandle, spawned));
  Frames(3);
  EXPECT_EQ(victim, 2);  // start + first frame, then stopped during the first frame's pass
  // The spawned routine ran up to its first wait inside StartRoutine, which gave it one tick, and
  // StopAllRoutines ended it before another.
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(runtime.routines().count(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndFixedStep) {
  bool flag = false;
  int fixed = 0;
  auto until = [](bool& f, std::vector<std::string>& l) -> Routine {
    // The condition reads the caller's flag through a reference, so setting it between frames is
    // seen in the next one.
    co_await WaitUntil([&f] { return f; });
    l.push_back("until");
  };
  auto fixedLoop = [](int& n) -> Routine {
    for (;;) {
      co_await WaitForFixedUpdate();
      ++n;
    }
  };
  host->StartRoutine(until(flag, log));
  host->StartRoutine(fixedLoop(fixed));
  Frames(3);
  EXPECT_TRUE(log.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"until"}));
  // 3 + 1 + 56 = 60 frames.
  Frames(56);  // one second in all: 50 fixed steps
  EXPECT_EQ(fixed, 50);
}

// A condition that owns something (here a shared count), awaited the way Routine.h asks,
// is released exactly once whether it holds at once or only later; ASan catches a double
// release.
TEST_F(RoutineTest, OwningConditionsAreReleasedOnce) {
  auto token = std::make_shared<int>(0);
  auto waiter = [](std::shared_ptr<int> t) -> Routine {
    auto later = WaitUntil([t] { return *t > 0; });
    co_await later;
    // The value is already 1 here, so this condition holds at once, while the one before had to
    // wait across frames.
    auto atOnce = WaitUntil([t] { return *t > 0; });
    co_await atOnce;
  };
  host->StartRoutine(waiter(token));
  Frames(2);
  *token = 1;
  Frames(2);
  EXPECT_EQ(runtime.routines().count(), 0u);
  // Only the test's own pointer is left: the routine's parameter and the copies held by both
  // conditions are gone.
  EXPECT_EQ(token.use_count(), 1);
}

// The scheduler keeps each routine's wait between its resumes: a wait of another kind, one
// inside a nested routine, and a stopped routine that was waiting for a fixed step must all
// be seen. At 60 frames a second the fixed steps fall on frames 2-6, 8-12, ...
TEST_F(RoutineTest, EachResumeMayLeaveAWaitOfAnotherKind) {
  int ticks = 0;
  RoutineHandle stepper = host->StartRoutine(EveryFixedStep(ticks));
  host->StartRoutine(EveryKindOfWait(log));
  Frames(2);
  // Only frame 2 has had a fixed step so far, so the stepper stops at 1 while it waits for the
  // next.
  host->StopRoutine(stepper);
  Frames(8);
  EXPECT_EQ(ticks, 1);
  // The 0.04 s wait starts in frame 2 and needs three more frames, since two give only 0.033 s.
  // The nested wait takes the fixed step of frame 6, and the outer routine goes on in that frame.
  // Frame 7 has no fixed step, so the last wait ends in frame 8.
  EXPECT_EQ(log, (std::vector<std::string>{"fixed@2", "seconds@5", "nested-fixed@6", "after-nested@6", "fixed@8"}));
  EXPECT_EQ(runtime.routines().count(), 0u);
}
