#pragma once
// Frame time of the running game. The values belong to the current Runtime; the static
// accessors read it, like the engine's Time class the game was written against.

#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  float timeScale = 1;          // 0 stops scaled time (and fixed steps)
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long frame catches up at most this much scaled time
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  // Inside a fixed step, deltaTime answers the fixed step's length.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static double time();
  static double unscaledTime();
  static float fixedDeltaTime();
  static std::int64_t frameCount();
};

}  // namespace engine
