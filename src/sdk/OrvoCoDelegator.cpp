/*
 * Passes coroutine calls straight on to the component's own routine functions; the routine and its
 * name are moved in, and either the returned handle or the name can stop it later.
 */
#include "sdk/OrvoCoDelegator.h"

#include <nlohmann/json.hpp>

#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace {

engine::Component* MakeDelegator(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<OrvoCoDelegator>();
}

}  // namespace

SW_REGISTER_COMPONENT(OrvoCoDelegator, MakeDelegator);

engine::RoutineHandle OrvoCoDelegator::StartCoroutine(engine::Routine routine, std::string name) {
  return StartRoutine(std::move(routine), std::move(name));
}

void OrvoCoDelegator::StopCoroutine(engine::RoutineHandle handle) { StopRoutine(handle); }

void OrvoCoDelegator::StopCoroutine(std::string_view name) { StopRoutine(name); }
