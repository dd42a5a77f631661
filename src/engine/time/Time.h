#pragma once
// Frame time of the running game. The values belong to the current Runtime; the static
// accessors read it, like the engine's Time class the game was written against.

#include <cassert>
#include <cstdint>

namespace engine {

class Time;

// The Runtime's time. Exactly one exists while a game runs (it is the Runtime's member); it
// makes itself the one Time reads, so that the accessors, reached hundreds of thousands of times
// a second, are inline loads.
struct TimeState {
  TimeState();
  ~TimeState();
  TimeState(const TimeState&) = delete;
  TimeState& operator=(const TimeState&) = delete;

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
  static float deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
  }
  static float unscaledDeltaTime() { return State().unscaledDeltaTime; }
  static float timeScale() { return State().timeScale; }
  static void SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
  static double time() { return State().time; }
  static double unscaledTime() { return State().unscaledTime; }
  static float fixedDeltaTime() { return State().fixedDeltaTime; }
  static std::int64_t frameCount() { return State().frameCount; }

 private:
  friend struct TimeState;
  static TimeState& State() {
    assert(current_ && "no Runtime is running");
    return *current_;
  }
  static inline TimeState* current_ = nullptr;
};

}  // namespace engine
