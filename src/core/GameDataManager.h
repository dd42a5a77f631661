#pragma once
// The typed facade over the key-value store. Encodings: int, float and string as they are;
// bool as int 1/0 (only 1 reads true); double as its shortest round-trip decimal text;
// date-time as the double of its OLE Automation date (so to the millisecond); object as
// JSON text. A value of the wrong kind or unreadable text reads as absent (the default).
// A write that fails is logged by the store and otherwise ignored.
//
// SetObject/GetObject are declared here and defined in core/GameDataObject.h, which brings
// in nlohmann/json: include that header in the .cpp files that store objects (the value's
// type needs to_json/from_json, see Serialization.h for lists and dictionaries).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/time/DateTime.h"

namespace engine {
class KeyValueStore;
class StoreKey;
}

class GameDataManager : public SingletonComponent<GameDataManager> {
 public:
  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int DefaultValue = 0) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float DefaultValue = 0) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view DefaultValue = {}) const;
  void SetBool(std::string_view key, bool value);
  bool GetBool(std::string_view key, bool DefaultValue = false) const;
  // The same reads for a key asked in every frame (see engine::StoreKey).
  int GetInt(const engine::StoreKey& key, int DefaultValue = 0) const;
  bool GetBool(const engine::StoreKey& key, bool DefaultValue = false) const;
  void SetDouble(std::string_view key, double value);
  double GetDouble(std::string_view key, double DefaultValue = 0) const { return FindDouble(key).value_or(DefaultValue); }
  // The stored number; nothing when the key is absent or holds no number (that one is logged).
  std::optional<double> FindDouble(std::string_view key) const;
  void SetDateTime(std::string_view key, engine::DateTime value);
  // Absent reads as the engine clock's now.
  engine::DateTime GetDateTime(std::string_view key) const;
  engine::DateTime GetDateTime(std::string_view key, engine::DateTime DefaultValue) const;

  template <typename T>
  void SetObject(std::string_view key, const T& value);
  template <typename T>
  T GetObject(std::string_view key, T DefaultValue = T{}) const;
  // The object encoding's raw JSON text.
  void SetObjectText(std::string_view key, std::string_view json) { SetString(key, json); }
  std::optional<std::string> GetObjectText(std::string_view key) const;

  // Logs "不存在数据:" + key + ",删除失败" when the key does not exist.
  void DeleteKey(std::string_view key);
  void DeleteAll();
  bool HasKey(std::string_view key) const;

  // The store's KeyValueStore::ChangeStamp (0 without a store): what was worked out from the
  // stored values alone still holds while it stands still.
  std::uint64_t ChangeStamp() const;

  // The store itself, for the rules that write the same keys directly (null without a game).
  engine::KeyValueStore* Store() const { return store_; }

  // The double text form used by the store (shortest round trip) and its reading.
  static std::string FormatDouble(double value);
  static std::optional<double> ParseDouble(std::string_view text);

 protected:
  void OnSingletonInit() override;

 private:
  engine::KeyValueStore* store_ = nullptr;
};
