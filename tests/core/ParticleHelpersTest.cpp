// The particle helpers: an effect that destroys its object after its duration, and effects
// kept running by real time while the game is paused.
#include <gtest/gtest.h>

#include "core/ParticleHelpers.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "ui/UtilExtension.h"

using namespace engine;

namespace {

// Steps a bare engine runtime in frames of 0.1 s and compares particle time and object lifetime
// with sums small enough to check by hand. This helper builds the common effect: one second long,
// already playing, looping or not. The last test needs no runtime and checks the short number
// texts.
ParticleSystem* Effect(GameObject* go, bool loop) {
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->loop = loop;
  ps->duration = 1;
  ps->rateOverTime = 20;
  ps->Play();
  return ps;
}

TEST(ParticleHelpersTest, AutoDestroyPSEndsItsObjectAfterTheEffectsDuration) {
  // Comes first because the objects below are created without naming a runtime, so one has to
  // exist by then.
  Runtime rt;
  GameObject* go = GameObject::Create("Burst");
  Effect(go, false);
  go->AddComponent<AutoDestroyPS>();
  // The raw pointer must not be touched once the object is destroyed; the weak reference can still
  // be asked.
  WeakRef<GameObject> ref(go);
  // Nine frames make 0.9 s, below the duration of 1 s, and three more make 1.2 s. Stopping short
  // of exactly 1.0 keeps rounding of the summed steps out of the result.
  for (int i = 0; i < 9; ++i) rt.Step(0.1);
  EXPECT_TRUE(ref);
  for (int i = 0; i < 3; ++i) rt.Step(0.1);
  EXPECT_FALSE(ref);
}

TEST(ParticleHelpersTest, PSHelperRunsTheEffectsBelowItAtTimeScaleZero) {
  Runtime rt;
  GameObject* holder = GameObject::Create("Reward");
  // Added before the effects exist, so the helper has to find them later than at the moment it is
  // attached.
  holder->AddComponent<PSHelper>();
  ParticleSystem* kept = Effect(GameObject::Create("Stars", &holder->transform()), true);
  ParticleSystem* stopped = Effect(GameObject::Create("Spent", &holder->transform()), true);
  // Stopped before the first frame: the helper may keep running effects going but must not start
  // this one again.
  stopped->Stop(false, true);
  ParticleSystem* outside = Effect(GameObject::Create("Elsewhere"), true);
  rt.Step(0.1);
  Time::SetTimeScale(0);
  // Both clocks are read after the scale went to 0, so what follows is progress made during the
  // pause alone.
  const float keptTime = kept->time(), outsideTime = outside->time();
  for (int i = 0; i < 5; ++i) rt.Step(0.1);
  // Five frames of 0.1 s of real time. The effect outside the holder gets none of it and stands
  // still.
  EXPECT_NEAR(kept->time() - keptTime, 0.5f, 1e-4);
  EXPECT_GT(kept->particleCount(), 0);
  EXPECT_FLOAT_EQ(outside->time(), outsideTime);
  EXPECT_TRUE(stopped->isStopped());
  Time::SetTimeScale(1);
  rt.Step(0.1);
  rt.Step(0.1);
  EXPECT_TRUE(kept->isPlaying());
  // 0.5 s from the pause plus two normal frames give 0.7. If the helper still pushed the effect at
  // scale 1, these frames would count twice and give 0.9.
  EXPECT_NEAR(kept->time() - keptTime, 0.7f, 1e-3);
}

TEST(ParticleHelpersTest, NumberHelpersUseTheMoneyFormat) {
  EXPECT_EQ(UtilExtension::int2String(1000), "1K");
  EXPECT_EQ(UtilExtension::float2String(1234.5f), "1.23K");
  // At 2.5 million million the format stays with B and lets the number grow to 2500.
  EXPECT_EQ(UtilExtension::double2String(2.5e12), "2500B");
}

}  // namespace
