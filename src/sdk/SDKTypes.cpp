/*
 * Turns enum names and SDKValue contents into text: Text for names and logs, Json where the kind
 * of value must survive.
 */
#include "sdk/SDKTypes.h"

#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"

std::string AdsEventName(AdsEventType type, std::string_view number) {
  std::string name = EnumName(type);
  // Only the last x is replaced: "game_Guidex" with "3" gives "game_Guide3". A name without one,
  // such as "adsclick", is returned unchanged.
  const auto x = name.rfind('x');
  if (x != std::string::npos) name.replace(x, 1, number);
  return name;
}

std::string SDKValue::Text() const {
  struct Visitor {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(long long v) const { return std::to_string(v); }
    std::string operator()(double v) const { return GameDataManager::FormatDouble(v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
  };
  return std::visit(Visitor{}, value_);
}

std::string SDKValue::Json() const {
  struct Visitor {
    nlohmann::json operator()(const std::string& s) const { return s; }
    nlohmann::json operator()(long long v) const { return v; }
    nlohmann::json operator()(double v) const { return v; }
    nlohmann::json operator()(bool v) const { return v; }
  };
  // Invalid UTF-8 is replaced, as dump would otherwise throw.
  return std::visit(Visitor{}, value_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
