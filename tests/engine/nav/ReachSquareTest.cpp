// The reach test without a root must answer what sqrt(s) <= r answers for every squared
// distance s: at the edge the two differ by one step of the float, so the cases crowd there.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/nav/ReachSquare.h"

namespace {

using Limits = std::numeric_limits<float>;

// s and the floats a few steps either side of it.
void AddAround(float s, std::vector<float>& out) {
  float down = s, up = s;
  out.push_back(s);
  for (int i = 0; i < 4; ++i) {
    out.push_back(down = std::nextafter(down, -Limits::infinity()));
    out.push_back(up = std::nextafter(up, Limits::infinity()));
  }
}

void ExpectSameAnswers(float r) {
  const float square = engine::ReachSquare(r);
  std::vector<float> squares = {0.0f, Limits::denorm_min(), Limits::max(), Limits::infinity(), Limits::quiet_NaN()};
  if (!std::isnan(square)) AddAround(square, squares);
  if (std::isfinite(r)) AddAround(r * r, squares);
  for (float s : squares) {
    if (s < 0) continue;  // a sum of squares is never below zero
    EXPECT_EQ(std::sqrt(s) <= r, s <= square) << "r " << r << ", s " << s;
  }
}

TEST(ReachSquareTest, AnswersWhatTheRootAnswersAtEveryEdge) {
  for (float r : {0.2f, 0.05f, 0.01f, 1.0f, 3.7f, 0.0f, -0.0f, -1.0f, 1e-20f, Limits::denorm_min(), Limits::min(),
                  1e19f, 1.9e19f, 1e20f, Limits::max(), Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN()})
    ExpectSameAnswers(r);
  std::mt19937 random(16);
  std::uniform_real_distribution<float> exponent(-75.0f, 64.0f);  // squares that underflow and overflow too
  for (int i = 0; i < 20000; ++i) ExpectSameAnswers(std::exp2(exponent(random)));
}

}  // namespace
