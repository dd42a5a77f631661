#include "engine/time/Time.h"

#include "engine/scene/Runtime.h"

namespace engine {

namespace {
TimeState& State() { return Runtime::Current().time(); }
}  // namespace

float Time::deltaTime() {
  auto& t = State();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
double Time::time() { return State().time; }
double Time::unscaledTime() { return State().unscaledTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
std::int64_t Time::frameCount() { return State().frameCount; }

}  // namespace engine
