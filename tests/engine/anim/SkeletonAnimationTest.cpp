// The skeletal-animation stand-in: looping and one-shot animations, completion callbacks,
// queued animations and tracks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  // The lengths are whole multiples of the 0.125 s frame, which a double holds exactly, so
  // animations end right on a frame. Every completion, on whichever track, is also noted by name
  // in completed.
  SkeletonAnimationTest() {
    spine = GameObject::Create("box")->AddComponent<SkeletonAnimation>();
    spine->AddAnimationData("RewardIdle", 0.5f);
    spine->AddAnimationData("RewardTask", 0.75f);
    spine->AddAnimationData("RewardStar", 0.25f);
    spine->onAnyComplete = [this](const std::string& name) { completed.push_back(name); };
  }
  void Frames(int n, double dt = 0.125) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
  }
  Runtime rt;
  SkeletonAnimation* spine;
  std::vector<std::string> completed;
};

}  // namespace

TEST_F(SkeletonAnimationTest, LoopsCompleteEachCycleAndOneShotsHoldTheirEnd) {
  int loops = 0;
  EXPECT_TRUE(spine->SetAnimation("RewardIdle", true, [&] { ++loops; }));
  // The ends at 0.5 s and 1.0 s fall within the nine frames, the one at 1.5 s does not.
  Frames(9);  // 1.125 s of a 0.5 s loop
  EXPECT_EQ(loops, 2);
  EXPECT_EQ(spine->CurrentAnimation(), "RewardIdle");

  bool done = false;
  spine->SetAnimation(0, "RewardTask", false, [&] { done = true; });
  // The task's 0.75 s takes six frames, so it is still running after five.
  Frames(5);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_TRUE(spine->IsComplete());
  EXPECT_EQ(spine->CurrentAnimation(), "RewardTask") << "holds its last pose";
  // Holding the last pose must not report completion again, so the count stays at 1.
  Frames(4);
  EXPECT_EQ(std::count(completed.begin(), completed.end(), "RewardTask"), 1);

  EXPECT_FALSE(spine->SetAnimation("Missing", true)) << "an unknown animation is refused";
  EXPECT_EQ(spine->CurrentAnimation(), "RewardTask");
}

TEST_F(SkeletonAnimationTest, CompletionMayStartTheNextAndQueuesFollowTheCurrent) {
  // The reward box: a one-shot whose completion starts a loop.
  spine->SetAnimation("RewardTask", false, [this] { spine->SetAnimation("RewardStar", true); });
  Frames(6);
  EXPECT_EQ(spine->CurrentAnimation(), "RewardStar");
  EXPECT_TRUE(spine->IsLooping());

  spine->SetAnimation("RewardTask", false);
  // The delay counts from the end of the current animation: 0.75 + 0.25 = 1 s, or eight frames.
  // The queued one has just begun by then, at track time 0.
  spine->AddAnimation(0, "RewardIdle", true, 0.25f);
  Frames(6);  // 0.75 s: the task ended, the queued one waits 0.25 s more
  EXPECT_EQ(spine->CurrentAnimation(), "RewardTask");
  Frames(2);
  EXPECT_EQ(spine->CurrentAnimation(), "RewardIdle");
  EXPECT_FLOAT_EQ(spine->TrackTime(), 0.0f);

  spine->SetAnimation(1, "RewardStar", true);
  EXPECT_EQ(spine->CurrentAnimation(1), "RewardStar");
  // Empties every track, not just the first. A track with nothing on it answers an empty name.
  spine->SetToSetupPose();
  EXPECT_EQ(spine->CurrentAnimation(0), "");
  EXPECT_EQ(spine->CurrentAnimation(1), "");
}
