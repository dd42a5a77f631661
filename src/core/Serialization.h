#pragma once
// Lists and dictionaries stored as one object (GameDataManager::SetObject):
//   Serialization<T>     {"Data":[...]}
//   Serialization<K, V>  {"keys":[...],"values":[...]}, the dictionary rebuilt from the
//                        pairs (keys[i], values[i]) for i below the smaller count.
// The JSON conversions are in core/GameDataObject.h.

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

template <typename... Ts>
struct Serialization;

template <typename T>
struct Serialization<T> {
  std::vector<T> Data;

  Serialization() = default;
  explicit Serialization(std::vector<T> data) : Data(std::move(data)) {}
  std::vector<T> ToList() const { return Data; }
};

template <typename K, typename V>
struct Serialization<K, V> {
  std::map<K, V> Data;
  std::vector<K> keys;
  std::vector<V> values;

  Serialization() = default;
  explicit Serialization(std::map<K, V> data) : Data(std::move(data)) {}
  std::map<K, V> ToDictionary() const { return Data; }

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [k, v] : Data) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  void OnAfterDeserialize() {
    Data.clear();
    const std::size_t n = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) Data[keys[i]] = values[i];
  }
};
