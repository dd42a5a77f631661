/*
 * Turns objects into the JSON text that GameDataManager stores and back, with nlohmann/json
 * picking the to_json and from_json overloads, among them those here for the two Serialization
 * forms. GetObject falls back to the caller's default when the text is absent, empty, unparsable
 * or of the wrong shape.
 */
#pragma once
// The object encoding of GameDataManager: the value's JSON text. Include from .cpp files
// only (it brings in nlohmann/json). T needs to_json/from_json (nlohmann's conventions, e.g.
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE); enumeration values are stored as their number.

#include <nlohmann/json.hpp>
#include <string>

#include "core/GameDataManager.h"
#include "core/Serialization.h"
#include "engine/log/Log.h"
#include "engine/res/JsonText.h"

template <typename T>
void to_json(nlohmann::json& j, const Serialization<T>& s) {
  j = nlohmann::json{{"Data", s.Data}};
}
template <typename T>
void from_json(const nlohmann::json& j, Serialization<T>& s) {
  // The target may already hold elements; a document without "Data" leaves it empty.
  s.Data.clear();
  if (j.contains("Data")) j.at("Data").get_to(s.Data);
}
template <typename K, typename V>
void to_json(nlohmann::json& j, const Serialization<K, V>& s) {
  // s is const, so the hook runs on a copy, and the copy's lists are written.
  Serialization<K, V> copy = s;
  copy.OnBeforeSerialize();
  j = nlohmann::json{{"keys", copy.keys}, {"values", copy.values}};
}
template <typename K, typename V>
void from_json(const nlohmann::json& j, Serialization<K, V>& s) {
  s.keys.clear();
  s.values.clear();
  if (j.contains("keys")) j.at("keys").get_to(s.keys);
  if (j.contains("values")) j.at("values").get_to(s.values);
  // Has to run last, once both lists hold what was read.
  s.OnAfterDeserialize();
}

template <typename T>
void GameDataManager::SetObject(std::string_view key, const T& value) {
  SetString(key, nlohmann::json(value).dump());
}

template <typename T>
T GameDataManager::GetObject(std::string_view key, T DefaultValue) const {
  auto text = GetObjectText(key);
  if (!text || text->empty()) return DefaultValue;
  nlohmann::json doc;
  engine::JsonError bad;
  if (!engine::ParseJson(*text, doc, bad)) {
    engine::Log::Error("存档数据无法读取:" + std::string(key) + " (" + bad.what + ")");
    return DefaultValue;
  }
  // Valid JSON can still have the wrong shape for T, such as text where a number is expected;
  // nlohmann reports that by throwing.
  try {
    return doc.template get<T>();
  } catch (const std::exception& e) {
    engine::Log::Error("存档数据无法读取:" + std::string(key) + " (" + e.what() + ")");
    return DefaultValue;
  }
}
