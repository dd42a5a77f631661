/*
 * Keeps node factories by type name in a table built on first use, so static registrations in any
 * source file can reach it.
 */
#include "engine/bt/TaskRegistry.h"

namespace engine::bt {

TaskRegistry& TaskRegistry::Global() {
  static TaskRegistry registry;
  return registry;
}

void TaskRegistry::Add(std::string_view typeName, Factory factory) {
  // A name added again replaces the earlier factory.
  factories_.insert_or_assign(std::string(typeName), factory);
}

TaskRegistry::Factory TaskRegistry::Find(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : it->second;
}

std::vector<std::string> TaskRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [name, _] : factories_) out.push_back(name);
  return out;
}

}  // namespace engine::bt
