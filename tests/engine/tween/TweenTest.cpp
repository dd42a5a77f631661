// Tweens on the runtime: timing, eases, loops, time modes, callbacks, killing and liveness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A stand-in for a UI group: what DoFade needs.
class FakeGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }

 private:
  float alpha_ = 1;
};

// Runs each tween on a real runtime and steps it by hand, so that expected values follow from the
// frame count. Tests end their tweens by time, by kill or by destroying the target, and look at
// the handle or the manager's count afterwards.
class TweenTest : public ::testing::Test {
 protected:
  // Each pass is one whole frame, so n also bounds how often an OnUpdate can run.
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
  }
  // Gives access to activeCount, which shows that ended tweens have left the manager and not
  // merely stopped moving.
  TweenManager& manager() { return rt.System<TweenManager>(); }
  Runtime rt;
  GameObject* go = GameObject::Create("node");
  Transform& tr = go->transform();
};

}  // namespace

TEST_F(TweenTest, MovesAlongItsEaseAndEndsExactly) {
  struct Case {
    Ease ease;
    int frames;  // of 0.1 s, of a 1 s tween
  };
  // The expected value is the end value times the ease at the elapsed share. OutQuad after 5
  // frames gives 0.75, so x is 7.5 and y is -15.
  for (Case c : {Case{Ease::Linear, 3}, Case{Ease::OutQuad, 5}, Case{Ease::InOutCubic, 2},
                 Case{Ease::OutBack, 7}, Case{Ease::InBounce, 4}}) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    // Each case must start from zero, as the case before it left the node at its end.
    tr.SetLocalPosition({0, 0, 0});
    DoLocalMove(tr, {10, -20, 0}, 1.0f)->SetEase(c.ease);
    Frames(c.frames);
    const float e = Evaluate(c.ease, 0.1f * c.frames);
    EXPECT_NEAR(tr.localPosition().x, 10 * e, 1e-3);
    EXPECT_NEAR(tr.localPosition().y, -20 * e, 1e-3);
    // Runs well past the 1 s length. The end is compared exactly, since a finished tween must land
    // on its target without rounding left over, and the empty manager shows the next case starts
    // with no tween still running.
    Frames(20);
    EXPECT_EQ(tr.localPosition(), glm::vec3(10, -20, 0));
    EXPECT_EQ(manager().activeCount(), 0u);
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndATweenMadeInAFrameMovesFromTheNext) {
  // Makes its tween from inside a frame, once only; the flag keeps later frames from adding
  // another tween on the same property.
  struct Mover : Component {
    bool made = false;
    void Update() override {
      if (made) return;
      made = true;
      DoLocalMoveX(transform(), 1, 1.0f)->SetEase(Ease::Linear);
    }
  };
  go->AddComponent<Mover>();
  rt.Step(0.1);  // made in this frame's Update: does not move yet
  EXPECT_EQ(tr.localPosition().x, 0);
  rt.Step(0.1);
  EXPECT_NEAR(tr.localPosition().x, 0.1, 1e-5);

  Tween* t = DoLocalMoveY(tr, 1, 1.0f);
  EXPECT_EQ(t->ease(), Ease::OutQuad);
}

TEST_F(TweenTest, DelayStartsFromTheValueAtTheEndOfTheDelayAndCallsBackInOrder) {
  std::vector<std::string> calls;
  // Each callback logs in call order, and the start entry also records x, which shows the value
  // the tween picked up.
  DoLocalMoveX(tr, 10, 0.5f)
      ->SetEase(Ease::Linear)
      ->SetDelay(0.25f)
      ->OnStart([&] { calls.push_back("start@" + std::to_string(int(tr.localPosition().x))); })
      ->OnUpdate([&] { calls.push_back("update"); })
      ->OnComplete([&] { calls.push_back("complete"); })
      ->OnKill([&] { calls.push_back("kill"); });
  // Steps of 0.125 s add up without rounding, so the second frame hits the 0.25 s delay exactly.
  Frames(1, 0.125);
  EXPECT_TRUE(calls.empty());
  tr.SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
  Frames(2, 0.125);                // started, 0.125 s in
  EXPECT_NEAR(tr.localPosition().x, 4 + 6 * 0.25, 1e-4);
  Frames(10, 0.125);
  EXPECT_EQ(tr.localPosition().x, 10);
  // Five updates: the frame at 0.25 s starts the tween and updates it with no progress, then come
  // 0.375, 0.5, 0.625 and 0.75 s, the last of which also completes and kills it.
  EXPECT_EQ(calls, (std::vector<std::string>{"start@4", "update", "update", "update", "update",
                                             "update", "complete", "kill"}));
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
  int steps = 0;
  bool done = false;
  Tween* yoyo = DoLocalMoveX(tr, 1, 1.0f)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
  yoyo->OnStepComplete([&] { ++steps; })->OnComplete([&] { done = true; });
  Frames(13);  // 1.3 s: 0.3 s into the way back
  EXPECT_NEAR(tr.localPosition().x, 0.7, 1e-4);
  EXPECT_EQ(steps, 1);
  Frames(10);
  EXPECT_EQ(tr.localPosition().x, 0) << "an even yoyo ends where it started";
  EXPECT_TRUE(done);
  // The step callback runs at the end of each loop, the last one included.
  EXPECT_EQ(steps, 2);

  DoLocalMoveY(tr, 2, 1.0f)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Restart);
  // Each restart goes back to 0, so 0.4 s into the third loop y is 0.4 * 2 = 0.8.
  Frames(24);  // 2.4 s: third loop, 0.4 s in
  EXPECT_NEAR(tr.localPosition().y, 0.8, 1e-4);
  Frames(10);
  EXPECT_EQ(tr.localPosition().y, 2);

  // FastBeyond360 keeps the full turn. A shortest-way rotation would see 360 degrees as no turn at
  // all and the node would stand still.
  Tween* spin = DoLocalRotate(tr, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360)
                    ->SetEase(Ease::Linear)->SetRelative()->SetLoops(-1);
  TweenHandle h = spin;
  // An endless tween has no total length and reports -1.
  EXPECT_EQ(spin->duration(), -1.0f);
  Frames(25);  // 2.5 turns
  EXPECT_TRUE(h.IsActive()) << "endless";
  EXPECT_EQ(spin->CompletedLoops(), 2);
  EXPECT_NEAR(glm::dot(tr.forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-3) << "half a turn";
  spin->Complete();
  EXPECT_TRUE(h.IsActive()) << "an endless tween cannot be completed";
  spin->Kill();
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, UnscaledTweensPlayWhilePaused) {
  auto* other = GameObject::Create("other");
  // The true flag puts the tween on unscaled time; the other node's tween keeps the default,
  // scaled time, for comparison.
  DoLocalMoveX(tr, 1, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
  DoLocalMoveX(other->transform(), 1, 1.0f)->SetEase(Ease::Linear);
  bool called = false;
  Tweens::DelayedCall(0.25f, [&] { called = true; }, true);
  Time::SetTimeScale(0);
  Frames(3);
  EXPECT_NEAR(tr.localPosition().x, 0.3, 1e-4);
  EXPECT_EQ(other->transform().localPosition().x, 0);
  EXPECT_TRUE(called);
  Time::SetTimeScale(0.5f);
  // Two frames of 0.1 s at half speed are 0.1 s of scaled time. A result of 0.1 also shows that
  // the paused time is not made up for.
  Frames(2);
  EXPECT_NEAR(other->transform().localPosition().x, 0.1, 1e-4);
}

TEST_F(TweenTest, KillByTargetStopsOrCompletesOnlyThatTarget) {
  auto* other = GameObject::Create("other");
  int completes = 0, kills = 0;
  // Counts completions and kills apart, so the checks can tell a plain kill (kill only) from a
  // completing one.
  auto track = [&](Tween* t) { t->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; }); };
  track(DoLocalMoveX(tr, 1, 1.0f)->SetEase(Ease::Linear));
  track(DoScale(tr, 2.0f, 1.0f)->SetEase(Ease::Linear));
  track(DoLocalMoveX(other->transform(), 1, 1.0f)->SetEase(Ease::Linear));
  Frames(5);
  EXPECT_TRUE(Tweens::IsTweening(&tr));
  // Both the move and the scale run on this transform, so two are killed; the other node's tween
  // goes on.
  EXPECT_EQ(Tweens::Kill(&tr), 2);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 2);
  EXPECT_NEAR(tr.localPosition().x, 0.5, 1e-4) << "left where it stood";
  EXPECT_FALSE(Tweens::IsTweening(&tr));

  // With true the tween jumps to its end and runs its completion callback, which the plain kill
  // above did not.
  EXPECT_EQ(Tweens::Kill(&other->transform(), true), 1);
  EXPECT_EQ(other->transform().localPosition().x, 1) << "completed: at its end";
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tweens::Kill(&tr), 0);

  // Killed before a single frame has passed: completing must work from the start value alone.
  DoLocalMoveY(tr, 3, 1.0f)->SetId("lift");
  EXPECT_EQ(Tweens::KillById("lift", true), 1);
  EXPECT_EQ(tr.localPosition().y, 3);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
  auto* group = go->AddComponent<FakeGroup>();
  // The group starts at alpha 1, so without this the fade to 1 would have nothing to change.
  group->SetAlpha(0);
  int calls = 0;
  Tween* fade = DoFade(*group, 1, 1.0f)->SetEase(Ease::Linear);
  fade->OnUpdate([&] { ++calls; })->OnComplete([&] { ++calls; })->OnKill([&] { ++calls; });
  TweenHandle h = fade;
  Frames(2);
  EXPECT_NEAR(group->alpha(), 0.2f, 1e-4);
  EXPECT_EQ(calls, 2);
  // Destruction waits for the end of the frame, so the next frame still gives one more update, the
  // third call. After that neither the completion nor the kill callback may run.
  GameObject::Destroy(go);
  Frames(1);  // the object lives to the end of this frame
  EXPECT_EQ(calls, 3);
  Frames(3);
  EXPECT_EQ(calls, 3) << "no callback after the target is gone";
  EXPECT_FALSE(h.IsActive());
  h.Kill();  // harmless on a dead tween
  EXPECT_EQ(manager().activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
  // Kill itself in its update, kill everything in a completion, start the next one from
  // a completion: the next one moves from the following frame.
  Tween* self = DoLocalMoveX(tr, 1, 1.0f)->SetEase(Ease::Linear);
  self->OnUpdate([self] { self->Kill(); });
  auto* other = GameObject::Create("other");
  Transform* o = &other->transform();
  // Lasts one 0.1 s frame, so its completion runs in the first step, while other tweens are still
  // in the manager.
  DoLocalMoveY(*o, 1, 0.1f)->OnComplete([o] {
    Tweens::KillAll();
    DoLocalMoveZ(*o, 1, 1.0f)->SetEase(Ease::Linear);
  });
  Tween* survivor = DoScale(tr, 3.0f, 1.0f);
  TweenHandle sh = survivor;
  Frames(1);
  // The move of the frame is applied before OnUpdate runs, so the tween gets 0.1 far and then
  // kills itself.
  EXPECT_NEAR(tr.localPosition().x, 0.1, 1e-4);
  EXPECT_FALSE(sh.IsActive()) << "killed by KillAll from a callback";
  EXPECT_EQ(o->localPosition().z, 0);
  Frames(1);
  EXPECT_NEAR(o->localPosition().z, 0.1, 1e-4);
  EXPECT_NEAR(tr.localPosition().x, 0.1, 1e-4) << "killed in its own update";
}

TEST_F(TweenTest, CallbacksCanBeReplacedAndClearedAlsoWhileTheyRun) {
  // An update that replaces itself finishes its run and the new one runs from the next call;
  // a callback set to nothing is not called, and one set again is.
  std::vector<std::string> calls;
  Tween* t = DoMove(tr, {1, 0, 0}, 0.25f)->SetEase(Ease::Linear);
  t->OnStart([&] { calls.push_back("start"); });
  // Both a null pointer and an empty Callback clear the slot, so neither start nor step appears in
  // the log.
  t->OnStart(nullptr);
  t->OnStepComplete([&] { calls.push_back("step"); });
  t->OnStepComplete(Tween::Callback());
  t->OnComplete([&] { calls.push_back("first completion"); });
  // Setting a callback again replaces the first one; they do not add up.
  t->OnComplete([&] { calls.push_back("completion"); });
  t->OnUpdate([&calls, t] {
    calls.push_back("first update");
    t->OnUpdate([&calls] { calls.push_back("update"); });
  });
  t->OnKill([&calls, t] {
    calls.push_back("kill");
    t->OnKill(nullptr);
  });
  // The tween lasts 0.25 s, so the third frame is its last: one update by the first callback, two
  // by its replacement, and no call in the fourth frame.
  Frames(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"first update", "update", "update", "completion", "kill"}));
}

TEST_F(TweenTest, HandlesOutliveTheirTweens) {
  TweenHandle h = DoLocalMoveX(tr, 1, 0.2f);
  EXPECT_TRUE(h.IsActive());
  Frames(3);
  EXPECT_FALSE(h.IsActive()) << "completed";
  EXPECT_EQ(h.Get(), nullptr);
  // Must do nothing: the tween has ended, and completing it again is not possible through the
  // handle.
  h.Kill(true);
  EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, AnyValueThroughAGetterAndSetter) {
  // The getters and setters refer to these locals, so the tweens may only step while the test body
  // runs.
  double size = 15;
  glm::quat q(1, 0, 0, 0);
  Tweens::To<double>([&] { return size; }, [&](double v) { size = v; }, 20.0, 1.0f)
      ->SetEase(Ease::InOutQuad);
  Tweens::To<glm::quat>([&] { return q; }, [&](glm::quat v) { q = v; },
                        glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 1.0f)
      ->SetEase(Ease::Linear);
  // Relative: 0.5 is added to the start, so the end is 0.2 + 0.5 = 0.7 and the half-way value
  // 0.45.
  float fill = 0.2f;
  Tweens::To<float>([&] { return fill; }, [&](float v) { fill = v; }, 0.5f, 1.0f)
      ->SetRelative()->SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(size, 17.5, 1e-4);
  EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.0f, 1e-2);
  EXPECT_NEAR(fill, 0.45f, 1e-4);
  Frames(5);
  EXPECT_NEAR(fill, 0.7f, 1e-5);
}
