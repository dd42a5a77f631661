/*
 * Turns JSON values into checked enumeration members, one at a time or as a list. Both field
 * readers go through ParseEnumJson and report bad values to the FieldContext.
 */
#pragma once
// Reading enumeration fields of the worker components from template JSON: a member name
// ("PointGraph", "室内") or its number. Include only from .cpp files (pulls in nlohmann/json).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/NamedEnum.h"
#include "engine/res/ComponentRegistry.h"

// Leaves out untouched on failure. For PathRange, "室内" and 9 both give 室内, while 3 is refused
// because no member has that number.
template <NamedEnum E>
bool ParseEnumJson(const nlohmann::json& v, E& out) {
  if (v.is_string()) {
    if (auto parsed = EnumParse<E>(v.get<std::string>())) {
      out = *parsed;
      return true;
    }
    return false;
  }
  if (v.is_number_integer() && EnumIsMember(static_cast<E>(v.get<int>()))) {
    out = static_cast<E>(v.get<int>());
    return true;
  }
  return false;
}

template <NamedEnum E>
bool ReadEnumField(const nlohmann::json& f, const char* key, E& out, engine::FieldContext& ctx) {
  auto it = f.find(key);
  // A missing key is no error: the default stays, and false comes back just as for a bad value.
  if (it == f.end()) return false;
  if (ParseEnumJson(*it, out)) return true;
  ctx.Error("field \"" + std::string(key) + "\": expected a member of " + std::string(EnumTypeName<E>()));
  return false;
}

template <NamedEnum E>
bool ReadEnumList(const nlohmann::json& f, const char* key, std::vector<E>& out, engine::FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  if (!it->is_array()) {
    ctx.Error("field \"" + std::string(key) + "\": expected a list of " + std::string(EnumTypeName<E>()));
    return false;
  }
  // Cleared before parsing, so a bad element leaves the ones before it: for RotateDir, ["Up", 7,
  // "Left"] ends with Up alone and returns false.
  out.clear();
  for (const auto& v : *it) {
    E value{};
    if (!ParseEnumJson(v, value)) {
      ctx.Error("field \"" + std::string(key) + "\": expected a list of " + std::string(EnumTypeName<E>()));
      return false;
    }
    out.push_back(value);
  }
  return true;
}
