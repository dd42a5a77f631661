#pragma once
// Shared variables: values that the tasks of one tree read and write. A tree declares its
// variables by name and type; a task field of a Shared type is either bound to one of them
// by name (then every task bound to it sees the same value) or holds a value of its own.
//
//   bt::SharedString PointName;        // a task field
//   PointName.Value()                  // read
//   PointName = "A检测点";              // writes into the bound variable (every task sees it)
//   PointName = bt::SharedString("x"); // rebinds this field to a new variable of its own
//
// Built-in types: SharedInt, SharedFloat, SharedBool, SharedString, SharedVector2,
// SharedVector3, SharedVector4, SharedGameObject, SharedTransform (the object; its transform is
// ->transform()), SharedGameObjectList, SharedStringList. A game type is an alias registered
// from its own .cpp:
//
//   using SharedEmployeeData = engine::bt::Shared<engine::WeakRef<EmployeeContorl>>;
//   SW_REGISTER_SHARED_VARIABLE(SharedEmployeeData);       // the type name in tree files
//
// Fields and variables match by the type they hold, so two names for one value type
// (SharedQueueData, SharedEmployeeQueueData) bind to each other.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/bt/Values.h"

namespace engine::bt {

class SharedVariable {
 public:
  virtual ~SharedVariable() = default;

  // The variable's name in its tree; empty for a task field's own value.
  const std::string& name() const { return name_; }
  // The type name it was declared with in the file ("SharedInt").
  const std::string& typeName() const { return typeName_; }
  virtual std::type_index valueType() const = 0;
  // Reads a literal from the file into the value.
  virtual bool ReadValue(JsonView v, ValueContext& ctx) = 0;
  // Copies the value of another variable holding the same type; false otherwise.
  virtual bool CopyValueFrom(const SharedVariable& other) = 0;

  void SetIdentity(std::string name, std::string typeName) {
    name_ = std::move(name);
    typeName_ = std::move(typeName);
  }

 private:
  std::string name_;
  std::string typeName_;
};

template <typename T>
class Variable final : public SharedVariable {
 public:
  Variable() = default;
  explicit Variable(T v) : value(std::move(v)) {}
  T value{};

  std::type_index valueType() const override { return typeid(T); }
  bool ReadValue(JsonView v, ValueContext& ctx) override { return bt::ReadValue(v, value, ctx); }
  bool CopyValueFrom(const SharedVariable& other) override {
    auto* o = dynamic_cast<const Variable<T>*>(&other);
    if (!o) return false;
    value = o->value;
    return true;
  }
};

struct SharedTag {};

// A task field's handle on a variable. Copies share the variable.
template <typename T>
class Shared : public SharedTag {
 public:
  using ValueType = T;

  Shared() = default;
  // A new variable of its own holding v.
  Shared(T v) : var_(std::make_shared<Variable<T>>(std::move(v))) {}

  const T& Value() const { return variable().value; }
  T& Value() { return variable().value; }
  void SetValue(T v) { variable().value = std::move(v); }
  Shared& operator=(const T& v) {
    SetValue(v);
    return *this;
  }
  Shared& operator=(T&& v) {
    SetValue(std::move(v));
    return *this;
  }
  Shared& operator=(const Shared&) = default;
  Shared(const Shared&) = default;

  // For reference types: the target, or null when unset or gone.
  auto Get() const requires detail::IsWeakRef<T>::value { return Value().Get(); }

  // True when bound to a variable of the tree (not a value of its own).
  bool IsShared() const { return var_ && !var_->name().empty(); }
  const std::string& variableName() const { return variable().name(); }

  Variable<T>& variable() const {
    if (!var_) var_ = std::make_shared<Variable<T>>();
    return *var_;
  }
  void Bind(std::shared_ptr<Variable<T>> v) { var_ = std::move(v); }

 private:
  mutable std::shared_ptr<Variable<T>> var_;
};

using SharedInt = Shared<int>;
using SharedFloat = Shared<float>;
using SharedBool = Shared<bool>;
using SharedString = Shared<std::string>;
using SharedVector2 = Shared<glm::vec2>;
using SharedVector3 = Shared<glm::vec3>;
using SharedVector4 = Shared<glm::vec4>;
using SharedGameObject = Shared<WeakRef<GameObject>>;
using SharedTransform = Shared<WeakRef<GameObject>>;
using SharedGameObjectList = Shared<std::vector<WeakRef<GameObject>>>;
using SharedStringList = Shared<std::vector<std::string>>;

template <typename T>
std::shared_ptr<SharedVariable> MakeVariable() {
  return std::make_shared<Variable<T>>();
}

// Type names usable in tree files -> a new variable of that type.
class SharedVariableRegistry {
 public:
  using Factory = std::shared_ptr<SharedVariable> (*)();

  static SharedVariableRegistry& Global();
  void Add(std::string_view typeName, Factory factory, std::type_index valueType);
  // A new variable of the named type (its identity set), or null for an unknown name.
  std::shared_ptr<SharedVariable> Make(std::string_view typeName) const;
  // The first registered name for a value type, for messages ("a SharedInt").
  std::string NameOf(std::type_index valueType) const;
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    Factory factory;
    std::type_index valueType;
  };
  std::map<std::string, Entry, std::less<>> types_;
};

}  // namespace engine::bt

#define SW_REGISTER_SHARED_VARIABLE(SharedType)                                                  \
  [[maybe_unused]] static const bool sw_shared_variable_registered_##SharedType =                \
      (::engine::bt::SharedVariableRegistry::Global().Add(                                       \
           #SharedType, &::engine::bt::MakeVariable<SharedType::ValueType>,                       \
           typeid(SharedType::ValueType)),                                                       \
       true)
