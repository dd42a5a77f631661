/*
 * Copies members of a JSON object into typed variables, with one ReadField overload per C++ type.
 * ReadField answers true once it has stored the value, so false covers both an absent key and a
 * reported error. References cannot be looked up while the tree is still being built, so ReadRef
 * and ReadRefs check the JSON and hand a closure to the FieldContext, which Build::Resolve in
 * Resources.cpp runs later. Those closures write through references to the target and the context,
 * so both must stay at the same address until then.
 */
#pragma once
// Reading component fields from template JSON. Include only from .cpp files (it pulls in
// nlohmann/json). A field that is absent keeps its default; a field of the wrong kind is a
// content error naming the file, the node and the field.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {

namespace detail {
void FieldError(FieldContext& ctx, const char* field, const char* expected);
bool ReadVec(const nlohmann::json& v, float* out, int n);
}  // namespace detail

inline bool ReadField(const nlohmann::json& f, const char* key, float& out, FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  // FieldError returns void, so the comma expression reports the error and then answers false in
  // one statement.
  if (!it->is_number()) return detail::FieldError(ctx, key, "a number"), false;
  out = it->get<float>();
  return true;
}
inline bool ReadField(const nlohmann::json& f, const char* key, double& out, FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  if (!it->is_number()) return detail::FieldError(ctx, key, "a number"), false;
  out = it->get<double>();
  return true;
}
inline bool ReadField(const nlohmann::json& f, const char* key, int& out, FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  // The parser stores 3.0 as a floating-point number, so it is refused here although it is whole;
  // the float and double overloads take both 3 and 3.0.
  if (!it->is_number_integer()) return detail::FieldError(ctx, key, "a whole number"), false;
  out = it->get<int>();
  return true;
}
inline bool ReadField(const nlohmann::json& f, const char* key, bool& out, FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  if (!it->is_boolean()) return detail::FieldError(ctx, key, "true or false"), false;
  out = it->get<bool>();
  return true;
}
inline bool ReadField(const nlohmann::json& f, const char* key, std::string& out, FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  if (!it->is_string()) return detail::FieldError(ctx, key, "a text"), false;
  out = it->get<std::string>();
  return true;
}
template <int N>
bool ReadField(const nlohmann::json& f, const char* key, glm::vec<N, float, glm::defaultp>& out,
               FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  // Four floats hold the largest case, [r, g, b, a]. Reading into tmp first leaves out unchanged
  // when ReadVec fails.
  float tmp[4];
  if (!detail::ReadVec(*it, tmp, N)) {
    detail::FieldError(ctx, key, N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[r, g, b, a]");
    return false;
  }
  for (int i = 0; i < N; ++i) out[i] = tmp[i];
  return true;
}
inline bool ReadField(const nlohmann::json& f, const char* key, std::vector<std::string>& out,
                      FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  if (!it->is_array()) return detail::FieldError(ctx, key, "a list of texts"), false;
  // The JSON list replaces the default entries instead of adding to them.
  out.clear();
  for (auto& v : *it) {
    if (!v.is_string()) return detail::FieldError(ctx, key, "a list of texts"), false;
    out.push_back(v.get<std::string>());
  }
  return true;
}

// A reference to another object's component T (or the object itself for T = GameObject),
// resolved once the tree is complete. A path that resolves to nothing is a content error.
template <typename T>
void ReadRef(const nlohmann::json& f, const char* key, WeakRef<T>& out, FieldContext& ctx) {
  auto it = f.find(key);
  // An explicit null counts as absent and keeps out as it is; inside a ReadRefs list a null entry
  // is an error.
  if (it == f.end() || it->is_null()) return;
  if (!it->is_string()) return detail::FieldError(ctx, key, "a path to an object");
  // Both texts are copied into the closure because the JSON may belong to a local node in
  // Build::Node, which is gone when the closure runs.
  std::string path = it->get<std::string>();
  std::string field = key;
  ctx.Defer([&out, path, field, &ctx](const ReferenceResolver& r) {
    GameObject* go = r.Resolve(path);
    T* target = nullptr;
    if (go) {
      // The branch not taken is not instantiated, so GetComponent is never asked for GameObject
      // itself.
      if constexpr (std::is_same_v<T, GameObject>) {
        target = go;
      } else {
        target = go->GetComponent<T>();
      }
    }
    if (!target) {
      // go tells the two failures apart: the path found no object, or it found one without a T.
      ctx.Error("field \"" + field + "\": no " + (go ? "matching component on" : "object at") + " \"" + path + "\"");
      return;
    }
    out = WeakRef<T>(target);
  });
}

// A list of references, resolved like ReadRef.
template <typename T>
void ReadRefs(const nlohmann::json& f, const char* key, std::vector<WeakRef<T>>& out, FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return;
  if (!it->is_array()) return detail::FieldError(ctx, key, "a list of paths");
  // The list gets its full size now so that each closure can fill its own slot i and the file's
  // order is kept. Resizing out before the closures run would break those indexes.
  out.assign(it->size(), WeakRef<T>());
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& v = (*it)[i];
    if (!v.is_string()) return detail::FieldError(ctx, key, "a list of paths");
    std::string path = v.get<std::string>();
    std::string field = key;
    ctx.Defer([&out, i, path, field, &ctx](const ReferenceResolver& r) {
      GameObject* go = r.Resolve(path);
      T* target = nullptr;
      if (go) {
        if constexpr (std::is_same_v<T, GameObject>) target = go;
        else target = go->GetComponent<T>();
      }
      if (!target) return ctx.Error("field \"" + field + "\": nothing usable at \"" + path + "\"");
      out[i] = WeakRef<T>(target);
    });
  }
}

}  // namespace engine
