// The walkers' shared Euler conversions answer bit for bit what the conversions answer, for
// rotations seen before, new ones, signed zeros, and past the point where the table empties.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/nav/TurnConversions.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

TEST(TurnConversionsTest, AnswersWhatTheConversionsAnswerBitForBit) {
  TurnConversions memo;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> angle(-720, 720);
  std::vector<glm::vec3> angles = {{0, 90, 0}, {-0.0f, 90, 0}, {0, 90, -0.0f}, {0, -0.0f, 0}, {0, 0, 0}, {0, 180, 0}};
  // More than the table keeps, so that it empties on the way.
  for (int i = 0; i < 12000; ++i) angles.push_back({angle(rng) * 0.01f, angle(rng), angle(rng) * 0.01f});
  for (int pass = 0; pass < 2; ++pass) {
    for (const glm::vec3& a : angles) {
      const glm::quat q = memo.Rotation(a);
      ASSERT_TRUE(SameBits(q, EulerToQuat(a))) << a.x << ", " << a.y << ", " << a.z;
      const glm::vec3 e = memo.Euler(q);
      ASSERT_TRUE(SameBits(e, QuatToEuler(q))) << a.x << ", " << a.y << ", " << a.z;
      // Neighbours that differ in one word only.
      for (const glm::quat& n : {glm::quat(-q.w, q.x, q.y, q.z), glm::quat(q.w, -q.x, q.y, q.z)})
        ASSERT_TRUE(SameBits(memo.Euler(n), QuatToEuler(n)));
    }
  }
}
