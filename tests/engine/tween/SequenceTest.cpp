// Sequences: placement, start values taken as the playhead arrives, callbacks, loops,
// jumps over whole tweens, and dying with a target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Checks a sequence by building it from short tweens, stepping the runtime in frames of known
// length and comparing transforms, callback logs and handles with values worked out by hand. The
// tests that check positions part-way through mostly pass their tweens through Lin, so a value is
// a plain share of the elapsed time. Sequences that can end inside a test are watched through a
// TweenHandle or through their target, not through the raw pointer. The fixture's runtime, node
// and transform are shared by the steps of one test, so a later sequence starts from wherever the
// earlier one left the node.
class SequenceTest : public ::testing::Test {
 protected:
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
  }
  // Members are built in this order: the runtime exists before the node is created, and the node
  // before its transform is bound. Keep the order.
  Runtime rt;
  GameObject* go = GameObject::Create("node");
  Transform& tr = go->transform();
};

// Replaces the default OutQuad so that values grow in proportion to time, and hands the tween back
// so the call can sit inside Append.
Tween* Lin(Tween* t) { return t->SetEase(Ease::Linear); }

}  // namespace

TEST_F(SequenceTest, PopInChainsScalesEachFromWhereThePreviousEnded) {
  tr.SetLocalScale(glm::vec3(0));
  Sequence* seq = Tweens::Sequence();
  // Only end values are given. The parts run at 0.1-0.3, 0.3-0.5 and 0.5-0.6 s, and each takes its
  // start from the scale it finds on arrival: 0, then 1.2, then 0.8.
  seq->AppendInterval(0.1f)
      ->Append(Lin(DoScale(tr, 1.2f, 0.2f)))
      ->Append(Lin(DoScale(tr, 0.8f, 0.2f)))
      ->Append(Lin(DoScale(tr, 1.0f, 0.1f)));
  EXPECT_FLOAT_EQ(seq->duration(), 0.6f);
  TweenHandle h = seq;
  Frames(2);  // 0.2: half way up
  EXPECT_NEAR(tr.localScale().x, 0.6f, 1e-4);
  Frames(2);  // 0.4: half way from 1.2 down to 0.8
  EXPECT_NEAR(tr.localScale().x, 1.0f, 1e-4);
  Frames(1);
  EXPECT_NEAR(tr.localScale().x, 0.8f, 1e-4);
  // 0.7 s is past the 0.6 s end, so the last scale must be exact and the sequence gone.
  Frames(2);
  EXPECT_EQ(tr.localScale(), glm::vec3(1));
  EXPECT_FALSE(h.IsActive());
}

TEST_F(SequenceTest, AFrameThatJumpsOverTweensStillRunsThemInOrder) {
  std::vector<std::string> calls;
  Sequence* seq = Tweens::Sequence();
  seq->Append(DoLocalMoveX(tr, 5, 0.1f)->OnStart([&] { calls.push_back("a.start"); })
                  ->OnComplete([&] { calls.push_back("a.done"); }))
      ->AppendCallback([&] { calls.push_back("cue"); })
      ->Append(DoLocalMoveX(tr, 2, 0.1f)->OnComplete([&] { calls.push_back("b.done"); }))
      ->OnComplete([&] { calls.push_back("seq.done"); });
  // One step of 0.3 s covers the whole 0.2 s timeline, so both tweens start and finish in a single
  // frame. x ends at 2 because the second tween is applied last.
  rt.Step(0.3);
  EXPECT_EQ(tr.localPosition().x, 2);
  // The cue sits at 0.1 s, yet it is expected after b.done: within one step the passed tweens come
  // first, then the sequence's own callbacks.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "a.done", "b.done", "cue", "seq.done"}));
}

TEST_F(SequenceTest, JoinInsertAndCallbacksAtTheirTimes) {
  auto* other = GameObject::Create("other");
  std::vector<float> cueTimes;
  Sequence* seq = Tweens::Sequence();
  // Join starts y together with the x tween at 0. Insert runs from 0.8 to 1.2 s and so stretches
  // the timeline beyond x's 1.0 s, which puts the appended callback at 1.2 s.
  seq->Append(Lin(DoLocalMoveX(tr, 1, 1.0f)))
      ->Join(Lin(DoLocalMoveY(tr, 2, 0.5f)))
      ->Insert(0.8f, Lin(DoLocalMoveX(other->transform(), 1, 0.4f)))
      ->InsertCallback(0.3f, [&] { cueTimes.push_back(float(Time::time())); })
      ->AppendCallback([&] { cueTimes.push_back(float(Time::time())); });
  EXPECT_FLOAT_EQ(seq->duration(), 1.2f);
  Frames(5);
  EXPECT_NEAR(tr.localPosition().x, 0.5f, 1e-4);
  EXPECT_NEAR(tr.localPosition().y, 2.0f, 1e-4) << "joined: ran alongside";
  EXPECT_EQ(other->transform().localPosition().x, 0);
  Frames(5);
  EXPECT_NEAR(other->transform().localPosition().x, 0.5f, 1e-4);
  Frames(2);
  ASSERT_EQ(cueTimes.size(), 2u);
  EXPECT_NEAR(cueTimes[0], 0.3f, 1e-4);
  EXPECT_NEAR(cueTimes[1], 1.2f, 1e-4);
}

TEST_F(SequenceTest, RestartLoopsRewindEveryTweenAndYoyoPlaysBack) {
  int cues = 0;
  Sequence* seq = Tweens::Sequence();
  seq->Append(Lin(DoLocalMoveX(tr, 1, 0.5f)))
      ->Append(Lin(DoLocalMoveY(tr, 1, 0.5f)))
      ->InsertCallback(0, [&] { ++cues; })
      ->SetLoops(2);
  // A loop lasts 1.0 s, so 1.2 s is 0.2 s into the second: x is 0.2 / 0.5 = 0.4. The cue at time 0
  // runs once in each loop, hence 2.
  Frames(12);  // second loop, 0.2 s in: y back at its start, x on its way again
  EXPECT_NEAR(tr.localPosition().x, 0.4f, 1e-4);
  EXPECT_EQ(tr.localPosition().y, 0);
  EXPECT_EQ(cues, 2);
  Frames(10);
  EXPECT_EQ(tr.localPosition(), glm::vec3(1, 1, 0));

  // The first sequence left the node at (1, 1, 0). Without this reset the next tweens would start
  // at their own end values and show no movement.
  tr.SetLocalPosition({0, 0, 0});
  Tweens::Sequence()
      ->Append(Lin(DoLocalMoveX(tr, 1, 0.5f)))
      ->Append(Lin(DoLocalMoveY(tr, 1, 0.5f)))
      ->SetLoops(2, LoopType::Yoyo);
  // 1.3 s on a mirrored second loop reads the timeline at 0.7 s: y is 0.2 s into its 0.5 s, so
  // 0.4.
  Frames(13);  // 0.3 s back: y on its way down, x still at its end
  EXPECT_NEAR(tr.localPosition().y, 0.4f, 1e-4);
  EXPECT_EQ(tr.localPosition().x, 1);
  Frames(10);
  EXPECT_EQ(tr.localPosition(), glm::vec3(0));
}

TEST_F(SequenceTest, KilledThroughATargetInsideAndDeadWithIt) {
  auto* other = GameObject::Create("other");
  int calls = 0;
  Sequence* a = Tweens::Sequence();
  a->Append(DoLocalMoveX(tr, 1, 1.0f))->AppendCallback([&] { ++calls; });
  TweenHandle ha = a;
  EXPECT_TRUE(Tweens::IsTweening(&tr));
  // The count is of sequences, not of the tweens inside them.
  EXPECT_EQ(Tweens::Kill(&tr), 1) << "the sequence holding a tween of the target";
  EXPECT_FALSE(ha.IsActive());

  Sequence* b = Tweens::Sequence();
  b->Append(DoLocalMoveX(tr, 1, 1.0f))
      ->Join(DoLocalMoveX(other->transform(), 1, 1.0f))
      ->OnComplete([&] { ++calls; })
      ->OnKill([&] { ++calls; });
  TweenHandle hb = b;
  Frames(2);
  GameObject::Destroy(other);
  // More than the 1 s the tweens need, so x would reach 1 if the sequence were still alive. Its
  // staying below shows that losing one target stops the other target's tween too.
  Frames(20);
  EXPECT_FALSE(hb.IsActive());
  EXPECT_EQ(calls, 0) << "died silently with a target inside";
  EXPECT_LT(tr.localPosition().x, 1.0f);
}

TEST_F(SequenceTest, OnlyFreshTweensJoinAndNestedOnesAreControlledByTheSequence) {
  Tween* running = DoLocalMoveX(tr, 1, 1.0f);
  Frames(1);
  Sequence* seq = Tweens::Sequence();
  seq->Append(running);
  EXPECT_EQ(seq->tweenCount(), 0u) << "a tween that has started stays on its own";
  Tween* inner = DoLocalMoveY(tr, 1, 1.0f);
  seq->Append(inner);
  EXPECT_TRUE(inner->IsNested());
  inner->Kill();  // refused: belongs to the sequence
  EXPECT_TRUE(inner->IsActive());
  Sequence* outer = Tweens::Sequence();
  outer->AppendInterval(0.5f)->Append(seq);
  EXPECT_FLOAT_EQ(outer->duration(), 1.5f);
  // 1.0 s on the outer timeline is 0.5 s into the inner tween, after the interval: OutQuad gives 1
  // - 0.5 * 0.5 = 0.75.
  Frames(10);
  EXPECT_NEAR(tr.localPosition().y, 0.75f, 1e-4) << "OutQuad, half way through";
  // Killing with true first jumps to the end, so y becomes 1, and the nested tween dies with its
  // outermost sequence.
  outer->Kill(true);
  EXPECT_EQ(tr.localPosition().y, 1);
  EXPECT_FALSE(inner->IsActive());
}

TEST_F(SequenceTest, AnEaseShapesTheWholeTimelineAndCompleteJumpsToItsEnd) {
  auto* other = GameObject::Create("other");
  Tweens::Sequence()
      ->Append(Lin(DoLocalMoveX(tr, 1, 0.5f)))
      ->Append(Lin(DoLocalMoveX(tr, 3, 0.5f)))
      ->SetEase(Ease::InOutSine);
  Tweens::Sequence()->Append(Lin(DoLocalMoveY(other->transform(), 2, 1.0f)));
  Frames(3);  // eased timeline: 0.3 s reads as InOutSine(0.3) of 1 s
  const float at = Evaluate(Ease::InOutSine, 0.3f);
  // The eased time is still below 0.5, so x is inside the first tween: eased time over its 0.5 s
  // length.
  EXPECT_NEAR(tr.localPosition().x, at / 0.5f, 1e-4);
  Frames(4);
  const float later = Evaluate(Ease::InOutSine, 0.7f);
  // The eased time has passed 0.5, so x is in the second tween, which goes from 1 to 3: the start
  // value 1 plus 2 times the share of that half.
  EXPECT_NEAR(tr.localPosition().x, 1 + 2 * (later - 0.5f) / 0.5f, 1e-4);
  EXPECT_EQ(Tweens::Complete(&other->transform()), 1);
  EXPECT_EQ(other->transform().localPosition().y, 2);
  EXPECT_FALSE(Tweens::IsTweening(&other->transform()));
}
