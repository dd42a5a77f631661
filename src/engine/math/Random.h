#pragma once
// The one seeded generator of the game (--seed). Every random draw goes through it so that
// the same seed and script give the same run.

#include <cstdint>
#include <random>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 1) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  float Value();                          // [0, 1]
  float Range(float min, float max);      // min..max inclusive
  int Range(int min, int maxExclusive);   // min..max-1; min when the range is empty

 private:
  std::mt19937_64 engine_;
};

// Draws from the current Runtime's generator.
class Random {
 public:
  static float Value();
  static float Range(float min, float max);
  static int Range(int min, int maxExclusive);
};

}  // namespace engine
