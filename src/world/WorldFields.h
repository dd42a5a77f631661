#pragma once
// Field readers shared by the world's component factories. Include only from .cpp files.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/NamedEnum.h"
#include "engine/res/Fields.h"

namespace world_fields {

// An enumeration field given as its member name ("QiaoKeLi") or its number.
template <NamedEnum E>
bool ReadEnum(const nlohmann::json& f, const char* key, E& out, engine::FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  if (it->is_number_integer()) {
    out = static_cast<E>(it->get<int>());
    return true;
  }
  if (it->is_string()) {
    if (auto v = EnumParse<E>(it->get<std::string>())) {
      out = *v;
      return true;
    }
  }
  ctx.Error(std::string("field \"") + key + "\": expected a member of " + std::string(EnumTypeName<E>()));
  return false;
}

template <NamedEnum E>
bool ReadEnumList(const nlohmann::json& f, const char* key, std::vector<E>& out, engine::FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  if (!it->is_array()) {
    ctx.Error(std::string("field \"") + key + "\": expected a list");
    return false;
  }
  out.clear();
  for (const auto& v : *it) {
    nlohmann::json one = {{"v", v}};
    E e{};
    if (!ReadEnum(one, "v", e, ctx)) return false;
    out.push_back(e);
  }
  return true;
}

}  // namespace world_fields
