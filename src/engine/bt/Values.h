#pragma once
// Literal values in behaviour-tree files, read without pulling the JSON library into
// headers: JsonView is a read-only view of one JSON value, ValueContext says where it sits
// (for messages) and resolves object paths once the tree has an owner, and ReadValue<T>
// turns a view into a T:
//   int, float, double, bool, std::string   numbers, true/false, texts
//   glm::vec2 / vec3 / vec4                 [x, y], [x, y, z], [x, y, z, w]
//   enums                                   whole numbers (names: TaskFields::Field with a parser)
//   WeakRef<GameObject>, WeakRef<C>         a path to an object (relative to the tree's
//                                           object, or "/Root/Child" from the scene root);
//                                           C is a component found on that object
//   std::vector<T>                          a list of T
// A game type T can be made readable by declaring, next to T,
//   bool BtReadValue(engine::bt::JsonView v, T& out, engine::bt::ValueContext& ctx);

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine::bt {

class JsonView {
 public:
  JsonView() = default;
  explicit JsonView(const void* json) : j_(json) {}  // a const nlohmann::json*

  bool valid() const { return j_ != nullptr; }  // false for a key that is absent
  bool isNull() const;
  bool isBool() const;
  bool isNumber() const;
  bool isInteger() const;
  bool isString() const;
  bool isArray() const;
  bool isObject() const;
  std::size_t size() const;             // elements of a list or keys of an object
  JsonView operator[](std::size_t i) const;
  JsonView Find(std::string_view key) const;  // invalid when absent or not an object
  bool asBool() const;
  int asInt() const;
  double asDouble() const;
  std::string asString() const;
  std::string Dump() const;  // the value as JSON text, for messages
  const void* raw() const { return j_; }

 private:
  const void* j_ = nullptr;
};

class ValueContext {
 public:
  virtual ~ValueContext() = default;
  // Records a content error about the value being read; the tree fails to load.
  virtual void Error(const std::string& message) = 0;
  // Calls assign with the object at path (null when there is none, after a warning) when
  // the tree starts on its object.
  virtual void DeferObject(std::string path, std::function<void(GameObject*)> assign) = 0;
};

namespace detail {
bool ReadBasic(JsonView v, int& out, ValueContext& ctx);
bool ReadBasic(JsonView v, float& out, ValueContext& ctx);
bool ReadBasic(JsonView v, double& out, ValueContext& ctx);
bool ReadBasic(JsonView v, bool& out, ValueContext& ctx);
bool ReadBasic(JsonView v, std::string& out, ValueContext& ctx);
bool ReadBasic(JsonView v, glm::vec2& out, ValueContext& ctx);
bool ReadBasic(JsonView v, glm::vec3& out, ValueContext& ctx);
bool ReadBasic(JsonView v, glm::vec4& out, ValueContext& ctx);
bool ReadPath(JsonView v, std::string& out, ValueContext& ctx);

template <typename T> struct IsWeakRef : std::false_type {};
template <typename T> struct IsWeakRef<WeakRef<T>> : std::true_type { using Target = T; };
template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
concept BasicValue = requires(JsonView v, T& out, ValueContext& ctx) { ReadBasic(v, out, ctx); };
template <typename T>
concept CustomValue = requires(JsonView v, T& out, ValueContext& ctx) {
  { BtReadValue(v, out, ctx) } -> std::convertible_to<bool>;
};
}  // namespace detail

// Whether a value of type T can be written in a tree file.
template <typename T>
constexpr bool kReadableValue = detail::BasicValue<T> || std::is_enum_v<T> || detail::IsWeakRef<T>::value ||
                                detail::IsVector<T>::value || detail::CustomValue<T>;

template <typename T>
bool ReadValue(JsonView v, T& out, ValueContext& ctx) {
  if constexpr (detail::BasicValue<T>) {
    return detail::ReadBasic(v, out, ctx);
  } else if constexpr (std::is_enum_v<T>) {
    int i = 0;
    if (!v.isInteger()) return ctx.Error("expected a whole number"), false;
    i = v.asInt();
    out = static_cast<T>(i);
    return true;
  } else if constexpr (detail::IsWeakRef<T>::value) {
    using Target = typename detail::IsWeakRef<T>::Target;
    if (v.isNull()) return out = T(), true;
    std::string path;
    if (!detail::ReadPath(v, path, ctx)) return false;
    ctx.DeferObject(path, [&out](GameObject* go) {
      if constexpr (std::is_same_v<Target, GameObject>) {
        out = T(go);
      } else {
        out = T(go ? go->GetComponent<Target>() : nullptr);
      }
    });
    return true;
  } else if constexpr (detail::IsVector<T>::value) {
    if (!v.isArray()) return ctx.Error("expected a list"), false;
    // Read in place: deferred object paths keep pointers to the elements.
    out.assign(v.size(), typename T::value_type());
    for (std::size_t i = 0; i < v.size(); ++i)
      if (!ReadValue(v[i], out[i], ctx)) return false;
    return true;
  } else if constexpr (detail::CustomValue<T>) {
    return BtReadValue(v, out, ctx);
  } else {
    ctx.Error("this type cannot be given a value in the file");
    return false;
  }
}

}  // namespace engine::bt
