/*
 * Each TimeState installs itself as the one Time reads, and withdraws only itself.
 */
#include "engine/time/Time.h"

namespace engine {

TimeState::TimeState() {
  assert(Time::current_ == nullptr && "only one Runtime at a time");
  Time::current_ = this;
}

TimeState::~TimeState() {
  if (Time::current_ == this) Time::current_ = nullptr;
}

}  // namespace engine
