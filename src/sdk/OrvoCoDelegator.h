#pragma once
// Runs timed routines for the bundle's classes that are not scene components (the ads
// handler's load routines). It sits on the bundle's object.

#include <string>
#include <string_view>

#include "core/Singleton.h"

class OrvoCoDelegator : public SingletonComponent<OrvoCoDelegator> {
 public:
  engine::RoutineHandle StartCoroutine(engine::Routine routine, std::string name = {});
  void StopCoroutine(engine::RoutineHandle handle);
  void StopCoroutine(std::string_view name);
  bool IsRunning(engine::RoutineHandle handle) const { return IsRoutineRunning(handle); }
};
