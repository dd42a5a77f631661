/*
 * Supports building objects from JSON: a table leads from type names to factories, and a
 * FieldContext gathers a factory's errors and the reference lookups it puts off. Those lookups
 * receive a ReferenceResolver, which walks the object tree by path.
 */
#include "engine/res/ComponentRegistry.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
  // Built on first use, so static registrations in other source files work whatever order they are
  // initialised in.
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(std::string_view typeName, ComponentFactory factory) {
  // Registering a name again replaces its factory.
  factories_.insert_or_assign(std::string(typeName), factory);
}

ComponentFactory ComponentRegistry::Find(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [name, _] : factories_) out.push_back(name);
  return out;
}

GameObject* ReferenceResolver::Resolve(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (path.front() == '/') {
    path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Transform* root : from_.scene().roots()) {
      // Roots may share a name: if the rest of the path is not found under one, the next is tried.
      // For "/Map/Buildings/Vault", each root "Map" is asked for "Buildings/Vault".
      if (root->gameObject().name() != rootName || root->gameObject().IsDestroying()) continue;
      if (slash == std::string_view::npos) return &root->gameObject();
      if (Transform* t = root->Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
  }
  // Walks one part at a time because ".." needs the parent: "../Sibling" goes up, then looks for
  // "Sibling". Stepping above a root ends with null.
  Transform* at = &from_.transform();
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part == "..") {
      at = at->parent();
    } else if (part != ".") {
      at = at->Find(part);
    }
    if (!at) return nullptr;
  }
  return &at->gameObject();
}

void FieldContext::Defer(std::function<void(const ReferenceResolver&)> resolve) {
  deferred_.push_back(std::move(resolve));
}

void FieldContext::Error(const std::string& message) {
  // Without an error sink the message is dropped.
  if (errors_) errors_->push_back(file_ + ": " + nodePath_ + ": " + message);
}

namespace detail {

void FieldError(FieldContext& ctx, const char* field, const char* expected) {
  ctx.Error(std::string("field \"") + field + "\" should be " + expected);
}

bool ReadVec(const nlohmann::json& v, float* out, int n) {
  if (!v.is_array() || static_cast<int>(v.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!v[static_cast<std::size_t>(i)].is_number()) return false;
    // Values before a bad element are already written when this fails: [1, "x", 3] leaves out[0]
    // as 1.
    out[i] = v[static_cast<std::size_t>(i)].get<float>();
  }
  return true;
}

}  // namespace detail

}  // namespace engine
