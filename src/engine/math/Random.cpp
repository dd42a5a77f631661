/*
 * Turns the output of one seeded engine into floats and ints, with static shortcuts that use the
 * current Runtime's generator.
 */
#include "engine/math/Random.h"

#include "engine/scene/Runtime.h"

namespace engine {

float RandomGenerator::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }

float RandomGenerator::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  return min + (max - min) * Value();
}

int RandomGenerator::Range(int min, int maxExclusive) {
  // Returns without drawing, so the engine's sequence does not advance.
  if (maxExclusive <= min) return min;
  // The distribution includes both ends: Range(0, 3) draws from 0 to 2.
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
}

float Random::Value() { return Runtime::Current().random().Value(); }
float Random::Range(float min, float max) { return Runtime::Current().random().Range(min, max); }
int Random::Range(int min, int maxExclusive) { return Runtime::Current().random().Range(min, maxExclusive); }

}  // namespace engine
