/*
 * Maps the type names used in tree files to factories for new variables. The registrations at the
 * end enter the built-in types during static initialisation, through the same Add that game types
 * use from their own .cpp.
 */
#include "engine/bt/SharedVariable.h"

namespace engine::bt {

SharedVariableRegistry& SharedVariableRegistry::Global() {
  // Built on the first call, so registrations work in whatever order the source files' statics
  // run.
  static SharedVariableRegistry registry;
  return registry;
}

void SharedVariableRegistry::Add(std::string_view typeName, Factory factory, std::type_index valueType) {
  types_.insert_or_assign(std::string(typeName), Entry{factory, valueType});
}

std::shared_ptr<SharedVariable> SharedVariableRegistry::Make(std::string_view typeName) const {
  auto it = types_.find(typeName);
  if (it == types_.end()) return nullptr;
  auto v = it->second.factory();
  // The name stays empty, and IsShared answers false for such a variable until it is given one.
  v->SetIdentity({}, it->first);
  return v;
}

std::string SharedVariableRegistry::NameOf(std::type_index valueType) const {
  // Names are tried in sorted order: SharedGameObject and SharedTransform hold the same type, and
  // of these two SharedGameObject is found first.
  for (auto& [name, entry] : types_)
    if (entry.valueType == valueType) return name;
  return std::string("unregistered shared type (") + valueType.name() + ")";
}

std::vector<std::string> SharedVariableRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [name, _] : types_) out.push_back(name);
  return out;
}

SW_REGISTER_SHARED_VARIABLE(SharedInt);
SW_REGISTER_SHARED_VARIABLE(SharedFloat);
SW_REGISTER_SHARED_VARIABLE(SharedBool);
SW_REGISTER_SHARED_VARIABLE(SharedString);
SW_REGISTER_SHARED_VARIABLE(SharedVector2);
SW_REGISTER_SHARED_VARIABLE(SharedVector3);
SW_REGISTER_SHARED_VARIABLE(SharedVector4);
SW_REGISTER_SHARED_VARIABLE(SharedGameObject);
SW_REGISTER_SHARED_VARIABLE(SharedTransform);
SW_REGISTER_SHARED_VARIABLE(SharedGameObjectList);
SW_REGISTER_SHARED_VARIABLE(SharedStringList);

}  // namespace engine::bt
