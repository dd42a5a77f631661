// The ease table against the closed forms, and the properties every ease must keep.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::Evaluate;

namespace {

constexpr double kPi = std::numbers::pi;

// Inputs stay float, like the values given to Evaluate, while the expected results are worked out
// in double, so rounding in the reference adds next to nothing to the difference.
struct Point {
  Ease ease;
  float t;
  double expected;
};

// Four parabolas of equal curvature, each joining the next at height 1. At t = 0.5 the second
// applies: 7.5625 * (0.5 - 0.54545)^2 + 0.75 = 0.765625, the literal used in the table below.
double OutBounce(double t) {
  const double n1 = 7.5625, d1 = 2.75;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) return n1 * (t - 1.5 / d1) * (t - 1.5 / d1) + 0.75;
  if (t < 2.5 / d1) return n1 * (t - 2.25 / d1) * (t - 2.25 / d1) + 0.9375;
  // The last arc ends at 1: half its width is 0.125 / d1, which adds 0.015625 to 0.984375.
  return n1 * (t - 2.625 / d1) * (t - 2.625 / d1) + 0.984375;
}

}  // namespace

TEST(EaseTest, MatchesClosedFormsAtKnownPoints) {
  // c3 - c1 = 1 makes the back curve c3*t^3 - c1*t^2 end at 1. It dips below zero on the way: at
  // 0.5 it is about -0.088.
  const double c1 = 1.70158, c3 = c1 + 1, c2 = c1 * 1.525;
  // The in-out rows sit at 0.25 or 0.75, because at 0.5 those forms all give 0.5 and could not be
  // told apart.
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3},
      {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
      {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
      {Ease::InOutSine, 0.25f, (1 - std::cos(kPi / 4)) / 2},
      {Ease::InQuad, 0.5f, 0.25},
      {Ease::OutQuad, 0.5f, 0.75},
      {Ease::InOutQuad, 0.25f, 0.125},
      {Ease::InOutQuad, 0.75f, 0.875},
      {Ease::InCubic, 0.5f, 0.125},
      {Ease::OutCubic, 0.5f, 0.875},
      {Ease::InOutCubic, 0.25f, 0.0625},
      {Ease::InQuart, 0.5f, 0.0625},
      {Ease::OutQuart, 0.5f, 0.9375},
      {Ease::InOutQuart, 0.25f, 8 * std::pow(0.25, 4)},
      {Ease::InOutQuart, 0.75f, 1 - std::pow(0.5, 4) / 2},
      {Ease::InQuint, 0.5f, 0.03125},
      {Ease::OutQuint, 0.5f, 0.96875},
      {Ease::InOutQuint, 0.25f, 16 * std::pow(0.25, 5)},
      {Ease::InOutExpo, 0.25f, std::pow(2, -5) / 2},
      {Ease::InOutExpo, 0.75f, (2 - std::pow(2, -5)) / 2},
      {Ease::OutExpo, 0.1f, 1 - std::pow(2, -1)},
      {Ease::InExpo, 0.9f, std::pow(2, -1)},
      {Ease::InCirc, 0.6f, 1 - std::sqrt(1 - 0.36)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
      {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75)) / 2},
      {Ease::InBack, 0.5f, c3 * 0.125 - c1 * 0.25},
      {Ease::OutBack, 0.5f, 1 + c3 * -0.125 + c1 * 0.25},
      {Ease::InOutBack, 0.25f, (0.25 * ((c2 + 1) * 0.5 - c2)) / 2},
      {Ease::OutBounce, 0.2f, OutBounce(0.2)},
      {Ease::OutBounce, 0.5f, 0.765625},
      {Ease::OutBounce, 0.8f, OutBounce(0.8)},
      {Ease::OutBounce, 0.95f, OutBounce(0.95)},
      {Ease::InBounce, 0.5f, 1 - 0.765625},
      {Ease::InOutBounce, 0.25f, (1 - 0.765625) / 2},
      {Ease::InOutBounce, 0.75f, (1 + 0.765625) / 2},
      {Ease::OutElastic, 0.5f, 1.015625},
      {Ease::InElastic, 0.5f, -std::pow(2, -5) * std::sin((5 - 10.75) * 2 * kPi / 3)},
      {Ease::InOutElastic, 0.25f,
       -(std::pow(2, -5) * std::sin((5 - 11.125) * 2 * kPi / 4.5)) / 2},
  };
  // The tolerance absorbs float rounding, since 0.3f is not exactly 0.3.
  for (const Point& p : points)
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5)
        << engine::EaseName(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndMirrorsItsPartner) {
  // The cast relies on the enumerators running from 0 to kEaseCount - 1 without gaps.
  for (int i = 0; i < engine::kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(engine::EaseName(e)));
    // Exact on purpose: the bare formula 2^(10t - 10) gives about 0.001 at t = 0, so the
    // exponential ease has to treat its end specially.
    EXPECT_EQ(Evaluate(e, 0), 0.0f);
    EXPECT_EQ(Evaluate(e, 1), 1.0f);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << "t is clamped below";
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << "t is clamped above";
    // Names must be unique and parse back to the same ease.
    EXPECT_EQ(engine::ParseEase(engine::EaseName(e)), e);
    // Continuity near the ends (no jump into the first or last step of a tween).
    EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.02f);
    // The circular eases are steep here: InCirc still has about 0.014 to climb, so a much tighter
    // bound would fail.
    EXPECT_NEAR(Evaluate(e, 1 - 1e-4f), 1.0f, 0.02f);
  }
  // The in-out forms pass the middle; In and Out mirror each other.
  const Ease families[][3] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
  };
  // Each row is ordered In, Out, InOut, and the indexes below depend on it.
  for (auto& f : families) {
    SCOPED_TRACE(std::string(engine::EaseName(f[0])));
    EXPECT_NEAR(Evaluate(f[2], 0.5f), 0.5f, 1e-5);
    for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
      // For InQuad at 0.3: 0.09 = 1 - OutQuad(0.7) = 1 - 0.91.
      EXPECT_NEAR(Evaluate(f[0], t), 1 - Evaluate(f[1], 1 - t), 1e-5) << t;
      // An in-out form is its own mirror: InOutQuad gives 0.18 at 0.3 and 0.82 at 0.7.
      EXPECT_NEAR(Evaluate(f[2], t), 1 - Evaluate(f[2], 1 - t), 1e-5) << t;
    }
  }
  // A valid name followed by extra letters must not match as a prefix.
  EXPECT_FALSE(engine::ParseEase("OutQuadratic").has_value());
}
