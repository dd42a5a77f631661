#pragma once
// Component types that templates and scenes may name: type name -> factory that adds the
// component to an object and reads its fields from the JSON node. Each component type
// registers itself from its own .cpp file:
//
//   static engine::Component* MakeSpinner(engine::GameObject& go, const nlohmann::json& f,
//                                          engine::FieldContext& ctx) {
//     auto* s = go.AddComponent<Spinner>();
//     engine::ReadField(f, "speed", s->speed, ctx);
//     return s;
//   }
//   SW_REGISTER_COMPONENT(Spinner, MakeSpinner)
//
// Fields are read before any hook of the new objects runs: Awake already sees them.

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Finds objects named by reference paths once the whole tree exists. A path is relative to
// the referring object ("Door", "Body/Arm", "../Sibling") or, with a leading '/', starts at
// the scene's roots ("/Map/Buildings/Vault").
class ReferenceResolver {
 public:
  explicit ReferenceResolver(GameObject& from) : from_(from) {}
  GameObject* Resolve(std::string_view path) const;

 private:
  GameObject& from_;
};

// What a factory gets besides its fields: where it is (for messages) and a way to defer the
// resolution of references until the tree is complete.
class FieldContext {
 public:
  FieldContext(GameObject& object, std::string file, std::string nodePath)
      : object_(object), file_(std::move(file)), nodePath_(std::move(nodePath)) {}

  GameObject& object() const { return object_; }
  const std::string& file() const { return file_; }
  const std::string& nodePath() const { return nodePath_; }

  // Runs after the whole template has been built, before its objects become active.
  void Defer(std::function<void(const ReferenceResolver&)> resolve);
  // Records a content error; the instantiation fails with every error recorded.
  void Error(const std::string& message);

  std::vector<std::function<void(const ReferenceResolver&)>>& deferred() { return deferred_; }
  std::vector<std::string>& errors() { return *errors_; }
  void SetErrorSink(std::vector<std::string>* sink) { errors_ = sink; }

 private:
  GameObject& object_;
  std::string file_;
  std::string nodePath_;
  std::vector<std::function<void(const ReferenceResolver&)>> deferred_;
  std::vector<std::string>* errors_ = nullptr;
};

using ComponentFactory = Component* (*)(GameObject&, const nlohmann::json& fields, FieldContext& ctx);

class ComponentRegistry {
 public:
  static ComponentRegistry& Global();
  void Add(std::string_view typeName, ComponentFactory factory);
  ComponentFactory Find(std::string_view typeName) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, ComponentFactory, std::less<>> factories_;
};

}  // namespace engine

#define SW_REGISTER_COMPONENT(TypeName, Factory)                      \
  [[maybe_unused]] static const bool sw_component_registered_##TypeName = \
      (::engine::ComponentRegistry::Global().Add(#TypeName, Factory), true)
