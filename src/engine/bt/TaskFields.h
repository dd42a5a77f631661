#pragma once
// Reading a node's settings from its entry in a tree file. A node's ReadFields calls Field
// once per setting:
//
//   void Seek::ReadFields(bt::TaskFields& f) {
//     f.Field("PointName", PointName);                 // a Shared field: literal or {"var": ...}
//     f.Field("PathRange", range, EnumParse<PathRange>);  // an enum: its name or its number
//     f.Field("Params", params);                       // any readable value (Values.h)
//   }
//
// An absent key keeps the field's default. A Shared field given {"var": "Name"} is bound to
// the tree's variable "Name", which must exist and hold the same type; given a literal it
// holds that value on its own. A key the node does not read, a value of the wrong kind or a
// bad binding is a content error naming the file, the node and the field.

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/bt/SharedVariable.h"
#include "engine/bt/Values.h"

namespace engine::bt {

class TaskFields {
 public:
  virtual ~TaskFields() = default;

  template <typename T>
  bool Field(std::string_view key, T& out) {
    JsonView v = Take(key);
    if (!v.valid()) return false;
    FieldScope scope(*this, key);
    if constexpr (std::is_base_of_v<SharedTag, T>) {
      using V = typename T::ValueType;
      if (IsBinding(v)) {
        std::shared_ptr<SharedVariable> var = FindVariable(v, typeid(V));
        if (!var) return false;
        out.Bind(std::static_pointer_cast<Variable<V>>(var));
        return true;
      }
      T own{V{}};
      if (!ReadValue(v, own.Value(), context())) return false;
      out = own;  // a variable of its own (the copy shares it)
      return true;
    } else {
      if (IsBinding(v)) return context().Error("is not a shared variable; give a value"), false;
      return ReadValue(v, out, context());
    }
  }

  // An enum given by member name (through parse) or by number.
  template <typename E>
  bool Field(std::string_view key, E& out, std::optional<E> (*parse)(std::string_view)) {
    JsonView v = Take(key);
    if (!v.valid()) return false;
    FieldScope scope(*this, key);
    if (v.isString()) {
      std::optional<E> e = parse(v.asString());
      if (!e) return context().Error("no member named \"" + v.asString() + "\""), false;
      out = *e;
      return true;
    }
    return ReadValue(v, out, context());
  }

  // The raw value of a key, marked as read (invalid when absent).
  virtual JsonView Take(std::string_view key) = 0;
  // Where errors of the field being read go.
  virtual ValueContext& context() = 0;

 protected:
  // {"var": "Name"}
  static bool IsBinding(JsonView v);
  // The tree's variable named in a binding, checked to hold valueType; null after an error.
  virtual std::shared_ptr<SharedVariable> FindVariable(JsonView binding, std::type_index valueType) = 0;
  virtual void EnterField(std::string_view key) = 0;
  virtual void LeaveField() = 0;

 private:
  struct FieldScope {
    FieldScope(TaskFields& f, std::string_view key) : f(f) { f.EnterField(key); }
    ~FieldScope() { f.LeaveField(); }
    TaskFields& f;
  };
};

}  // namespace engine::bt
