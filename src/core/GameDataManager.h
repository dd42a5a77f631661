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
#include "engine/store/KeyValueStore.h"
#include "engine/time/DateTime.h"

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
  // A stored number remembered with the store's stamp, for one read many times between two
  // changes of the store (the money, the diamonds, an ad panel's date).
  struct StoredDouble {
    std::uint64_t storeStamp = 0;  // 0: not remembered
    double value = 0;
  };
  // GetDouble(key, fallback) through memo: parsed again only when the store changed.
  double ReadThrough(StoredDouble& memo, std::string_view key, double fallback) const;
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
  std::uint64_t ChangeStamp() const { return store_ ? store_->ChangeStamp() : 0; }
  // Like ChangeStamp, but it stands still through the sets of the two keys set all the time
  // through this facade, the play time ("OnlineTimes", every second) and the money ("Money").
  // What was worked out without reading either (HotReads() did not move meanwhile) still
  // holds while it stands still; StoredAnswer below keeps such an answer.
  std::uint64_t ColdChangeStamp() const {
    const std::uint64_t stamp = ChangeStamp();
    if (stamp != coldSeen_) {
      coldSeen_ = stamp;
      cold_ = stamp;
    }
    return cold_;
  }
  // Counts the reads of those two keys through this facade (not through Store()), and the
  // answers that memos of stored values give for them: a memo answering for key calls NoteRead.
  std::uint64_t HotReads() const { return hotReads_; }
  void NoteRead(std::string_view key) const {
    if (IsHot(key)) ++hotReads_;
  }

  // The store itself, for the rules that write the same keys directly (null without a game).
  engine::KeyValueStore* Store() const { return store_; }

  // The double text form used by the store (shortest round trip) and its reading.
  static std::string FormatDouble(double value);
  static std::optional<double> ParseDouble(std::string_view text);

 protected:
  void OnSingletonInit() override;

 private:
  static bool IsHot(std::string_view key) { return key == "OnlineTimes" || key == "Money"; }
  // Runs a set of key; a set of a hot key that changed nothing else leaves the cold stamp.
  template <typename Set>
  void SetThrough(std::string_view key, Set set);

  engine::KeyValueStore* store_ = nullptr;
  mutable std::uint64_t hotReads_ = 0;
  mutable std::uint64_t coldSeen_ = 0;  // the store's stamp as ColdChangeStamp last saw it
  mutable std::uint64_t cold_ = 0;      // the store's stamp after its last change that was not a hot set
};

// An answer worked out from stored values (and the tables) alone, kept until the store changes
// in a way that could alter it: any change, if working it out read the money or the play time;
// else a change of another key.
template <typename T>
struct StoredAnswer {
  std::uint64_t cold = 0;  // ColdChangeStamp when worked out; 0: never
  std::uint64_t full = 0;  // ChangeStamp then
  bool readHot = false;
  T value{};

  // Nothing changed at all (the common case: one compare), or only the hot keys did and the
  // answer did not read them (then it holds at the new stamp too).
  bool Holds(const GameDataManager& store) {
    const std::uint64_t now = store.ChangeStamp();
    if (now == full) return now != 0;
    if (readHot || cold == 0 || cold != store.ColdChangeStamp()) return false;
    full = now;
    return true;
  }
  template <typename Compute>
  const T& Of(const GameDataManager& store, Compute compute) {
    if (Holds(store)) return value;
    const std::uint64_t c = store.ColdChangeStamp(), f = store.ChangeStamp(), reads = store.HotReads();
    T v = compute();
    *this = {c, f, store.HotReads() != reads, std::move(v)};
    return value;
  }
};
