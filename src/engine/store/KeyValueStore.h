#pragma once
// The engine's key-value store: a persistent map from string keys to int, float or string
// values on SQLite (WAL) in the save folder. Every set is committed before it returns, so a
// crash of the game loses nothing that was set; reads come from an in-memory mirror.
// Like the engine store the game was written for, a key holds one kind at a time: reading
// an int key as a string answers "absent".

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using StoreValue = std::variant<int, float, std::string>;

struct StoreOpenOptions {
  // NORMAL: with WAL a crash of the game loses nothing that was committed; only an OS crash
  // or power loss may lose the last commits (never the database). FULL costs 7x per set here.
  bool synchronousFull = false;
  int snapshotsKept = 3;        // consistent copies taken at each start
};

// What happened while opening: which files were damaged, moved aside or restored.
struct StoreOpenReport {
  bool recovered = false;           // the database was damaged and replaced
  std::string movedAsidePath;       // where the damaged database went ("" if none)
  std::string restoredFromPath;     // the snapshot restored ("" if a fresh store was started)
  std::vector<std::string> errors;  // also written to the error log
};

class KeyValueStore;

// A key read in every frame: it remembers where its value sits in the store's mirror, so a
// read neither builds the key nor hashes it again. The place is looked up afresh after any
// key was added or removed (or on another store); the value itself is always read fresh.
class StoreKey {
 public:
  StoreKey() = default;
  explicit StoreKey(std::string key) : key_(std::move(key)) {}
  const std::string& key() const { return key_; }
  bool empty() const { return key_.empty(); }

 private:
  friend class KeyValueStore;
  std::string key_;
  mutable const KeyValueStore* store_ = nullptr;
  mutable std::uint64_t layout_ = 0;
  mutable const StoreValue* slot_ = nullptr;
};

class KeyValueStore {
 public:
  // Opens "save.db" in saveDir (created with mode 0700 when missing). Checks the database,
  // recovers a damaged one and takes a snapshot. Answers null, with the reason in error,
  // only when nothing usable can be opened at all (for example an unwritable folder) or
  // when the database is busy (another program holds it locked): that one is not damaged
  // and is left where it is.
  //
  // Files in saveDir: save.db (table kv: one row a key, the value as INTEGER, REAL or
  // TEXT; table meta: the store's own count of starts), backups/save-<time>.db (the
  // snapshots, newest kept), save.db.damaged-<time> (a damaged database with its -wal).
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& saveDir,
                                             std::string& error,
                                             const StoreOpenOptions& options = {},
                                             StoreOpenReport* report = nullptr);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool HasKey(std::string_view key) const;
  std::optional<int> GetInt(std::string_view key) const;
  std::optional<float> GetFloat(std::string_view key) const;
  std::optional<std::string> GetString(std::string_view key) const;
  const StoreValue* Get(std::string_view key) const;
  const StoreValue* Get(const StoreKey& key) const;
  std::optional<int> GetInt(const StoreKey& key) const;

  // Each answers false (after an error log) when the write did not reach the disk; the
  // mirror then keeps the old value.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);  // false when the key does not exist
  bool DeleteAll();

  // The sets and deletes between BeginBatch and CommitBatch reach the disk in one commit: a
  // crash or kill before it loses them all, never a part (money spent together with what it
  // bought). Batches nest; only the outermost commit writes. A commit that fails is rolled
  // back and the mirror reloaded from the disk, so reads answer what was kept.
  bool BeginBatch();
  bool CommitBatch();
  bool InBatch() const;

  // Moves on with every change of what the store holds (a set that changed a value, a key
  // added or removed, a reload), never back, and never to a number another store of the
  // process had: what was computed from the store's values stays right while it stands still.
  std::uint64_t ChangeStamp() const { return *changeStamp_; }

  const std::map<std::string, StoreValue, std::less<>>& All() const;
  const std::filesystem::path& DatabasePath() const;

  // Checkpoints the WAL and closes the database; further sets fail. Also done by the destructor.
  void Close();

 private:
  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  const std::uint64_t* changeStamp_;  // the mirror's own count, read without a call (asked every step)
};

// One batch for the life of the scope (null store: nothing).
class StoreBatch {
 public:
  explicit StoreBatch(KeyValueStore* store) : store_(store && store->BeginBatch() ? store : nullptr) {}
  ~StoreBatch() {
    if (store_) store_->CommitBatch();
  }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  KeyValueStore* store_;
};

// $XDG_DATA_HOME/sugarworks, else ~/.local/share/sugarworks.
std::filesystem::path DefaultSaveFolder();

}  // namespace engine
