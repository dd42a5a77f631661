/*
 * Keeps int, float and string values under string keys in an SQLite database in WAL mode, with a
 * full copy in memory. Reads are answered from that copy; a write goes to SQLite first and reaches
 * the copy once its statement has succeeded. Opening checks the database, moves a damaged one
 * aside, falls back to the newest usable snapshot or an empty database, then connects, loads the
 * copy and takes a new snapshot. Batches put several writes into one transaction, and a failed
 * commit reloads the copy from disk. After closing, reads still work from memory while writes are
 * refused.
 */
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <pwd.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/store/SaveFiles.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDatabaseName = "save.db";
constexpr const char* kBackupFolder = "backups";
constexpr const char* kSnapshotPrefix = "save-";
constexpr const char* kSnapshotSuffix = ".db";
// Follows the whole snapshot name while it is being written: "save-X.db.tmp" does not end in
// ".db", so ListSnapshots passes over it, and the next Open deletes it.
constexpr const char* kTempSuffix = ".tmp";
// Long enough to ride out a checkpoint of another connection (an open sqlite3 shell),
// short enough not to freeze the main thread for good.
constexpr int kBusyTimeoutMs = 2000;

// sqlite3_close_v2 puts off the real close while statements on the handle are alive, so a
// statement that outlives its DbPtr does not point at a freed connection.
struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// The handle keeps the message of its latest failed call, so ask before making another call on it.
// Without a handle, the general text for rc is used.
std::string ErrorText(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text + " (code " + std::to_string(rc) + ")";
}

// Returns null and fills error on failure; on success error is left untouched, which lets
// TakeSnapshot use an empty error as its sign of success.
StmtPtr Prepare(sqlite3* db, const char* sql, std::string& error) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  if (rc != SQLITE_OK) {
    error = ErrorText(db, rc);
    sqlite3_finalize(st);
    return nullptr;
  }
  return StmtPtr(st);
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc == SQLITE_OK) return true;
  // The message belongs to SQLite's allocator: it is copied into error before sqlite3_free
  // releases it.
  error = (msg ? std::string(msg) : std::string(sqlite3_errstr(rc))) + " (code " +
          std::to_string(rc) + ")";
  sqlite3_free(msg);
  return false;
}

// Opens path (which must exist) without creating it.
DbPtr OpenExisting(const fs::path& path, bool readOnly, int& rc) {
  sqlite3* raw = nullptr;
  rc = sqlite3_open_v2(path.c_str(), &raw, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                       nullptr);
  // Even a failed open can hand back a handle, so it is owned before rc is looked at: it gets
  // closed, and the caller can still read its error text.
  DbPtr db(raw);
  if (rc == SQLITE_OK) sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return db;
}

// Decides what Open does with save.db: Good is used, Damaged is moved aside and replaced,
// Unavailable makes Open fail with the file untouched. A snapshot that is not Good is passed over.
enum class Health { Good, Damaged, Unavailable };

struct CheckResult {
  Health health;
  std::string reason;
};

// A busy or failing disk is no proof of damage: such a database is left where it is.
Health HealthOfError(int rc) {
  // The low byte of an extended result code is its primary code: 522 & 0xff = 10, which is
  // SQLITE_IOERR.
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_FULL:
      return Health::Unavailable;
    case SQLITE_IOERR:
      // A file cut short reads as a short read: that is damage, not a failing disk.
      return rc == SQLITE_IOERR_SHORT_READ ? Health::Damaged : Health::Unavailable;
    default:
      return Health::Damaged;
  }
}

// Each start of the store counts itself in meta ("session"), as its first write. A WAL
// always holds newer pages than its database, so a WAL whose view of the count is below the
// database file's own was left by an earlier run: replaying it would roll the save back.
constexpr const char* kCreateMeta =
    "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// A database without the meta table fails to prepare and one without the row yields none; both
// count as 0, so a store that was not yet counted compares as the oldest.
sqlite3_int64 ReadSession(sqlite3* db) {
  std::string error;
  StmtPtr st = Prepare(db, "SELECT value FROM meta WHERE name = 'session'", error);
  if (!st || sqlite3_step(st.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int64(st.get(), 0);
}

// The session count in the database file alone, WAL ignored.
sqlite3_int64 SessionInFileAlone(const fs::path& path) {
  std::string uri = "file:";
  // Escapes whatever could be read as URI syntax, such as '?', '#' or '%': a space becomes "%20".
  // The loop variable is unsigned so that a byte above 127 prints as two hex digits, 0xC3 as
  // "%C3", which with the terminator fills hex exactly.
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  // With immutable set, SQLite takes the file as unchanging and looks at neither locks nor WAL,
  // which is what makes this count differ from the one seen through a normal connection.
  uri += "?immutable=1";
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  DbPtr db(raw);
  // A failed open gives 0, and no count is below that, so CheckDatabase does not call a WAL stale
  // because of it.
  return rc == SQLITE_OK ? ReadSession(raw) : 0;
}

// Answers whether path holds a whole store database. Leaves the files as they are: no
// checkpoint on close, so a damaged database and its WAL can be moved aside unchanged.
CheckResult CheckDatabase(const fs::path& path, bool readOnly) {
  int rc = SQLITE_OK;
  DbPtr db = OpenExisting(path, readOnly, rc);
  if (rc != SQLITE_OK) return {HealthOfError(rc), "cannot open: " + ErrorText(db.get(), rc)};
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string error;
  StmtPtr check = Prepare(db.get(), "PRAGMA integrity_check", error);
  if (!check) return {HealthOfError(sqlite3_errcode(db.get())), "integrity check: " + error};
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW)
    return {HealthOfError(rc), "integrity check: " + ErrorText(db.get(), rc)};
  // A sound database answers with the single row "ok"; otherwise the rows describe problems, and
  // the first one is enough for the reason text.
  auto first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  std::string verdict = first ? first : "";
  if (verdict != "ok") return {Health::Damaged, "integrity check: " + verdict};
  check.reset();

  // The integrity check also passes for a database of some other program and for an empty file,
  // which SQLite takes as a database without tables. The kv table tells a save from these.
  StmtPtr table = Prepare(
      db.get(), "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'kv'", error);
  if (!table) return {HealthOfError(sqlite3_errcode(db.get())), error};
  rc = sqlite3_step(table.get());
  if (rc == SQLITE_DONE) return {Health::Damaged, "no kv table: not a save database"};
  if (rc != SQLITE_ROW) return {HealthOfError(rc), ErrorText(db.get(), rc)};
  table.reset();

  std::error_code ec;
  // For a missing WAL file_size sets ec and returns the largest value, so the size test alone
  // would pass; !ec rules that case out. Snapshots are checked with readOnly and skip this
  // comparison.
  if (!readOnly && fs::file_size(path.string() + "-wal", ec) > 0 && !ec) {
    // For example, 7 through the WAL against 9 in the file means the WAL is stale. 9 against 8 is
    // a start not yet checkpointed, and equal counts pass too.
    sqlite3_int64 withWal = ReadSession(db.get()), fileAlone = SessionInFileAlone(path);
    if (withWal < fileAlone)
      return {Health::Damaged, "its WAL is older than the database (start " +
                                   std::to_string(withWal) + " < " + std::to_string(fileAlone) +
                                   ")"};
  }
  return {Health::Good, ""};
}

// SQLite finds these files by adding to the whole database name, so the suffix is joined as text:
// save.db gives save.db-wal.
fs::path WalPath(const fs::path& db) { return db.string() + "-wal"; }
fs::path ShmPath(const fs::path& db) { return db.string() + "-shm"; }

// Renames db (when present) and its WAL and shared-memory files to aside, aside-wal and
// aside-shm, so that SQLite can still pair them when someone looks at them.
bool MoveAside(const fs::path& db, const fs::path& aside, std::string& error) {
  const std::pair<fs::path, fs::path> moves[] = {
      {db, aside}, {WalPath(db), WalPath(aside)}, {ShmPath(db), ShmPath(aside)}};
  for (const auto& [from, to] : moves) {
    // Absent files are skipped, so the same call also serves when only the WAL or shared-memory
    // file is left.
    if (!savefiles::Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, to, ec);
    // A failure stops here with the earlier renames already done; Open then gives up rather than
    // build a new database beside the leftovers.
    if (ec) {
      error = "cannot move " + from.string() + " to " + to.string() + ": " + ec.message();
      return false;
    }
  }
  savefiles::SyncPath(db.parent_path(), true);
  return true;
}

// Puts a finished temporary file in place in one step, durably.
bool InstallFile(const fs::path& temp, const fs::path& target, std::string& error) {
  // The contents are flushed before the rename; the other way round, a power cut could leave the
  // final name on a file whose data had not reached the disk. The temporary file must lie on the
  // target's file system, which is why callers build it beside the target.
  if (!savefiles::SyncPath(temp, false)) {
    error = "cannot flush " + temp.string();
    return false;
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    error = "cannot rename " + temp.string() + " to " + target.string() + ": " + ec.message();
    return false;
  }
  savefiles::SyncPath(target.parent_path(), true);
  return true;
}

// For cleaning up: a missing file is fine, and any other failure is ignored.
void RemoveQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Writes a new empty store database at target (built aside first, so that a crash
// never leaves a half-made save.db).
bool CreateFresh(const fs::path& target, std::string& error) {
  fs::path temp = target.string() + ".new";
  RemoveQuietly(temp);
  // SQLite would take a journal left beside the temporary file as an interrupted transaction and
  // try to roll it back into the new database.
  RemoveQuietly(temp.string() + "-journal");
  {
    // This scope ends the connection before InstallFile runs, so the file is complete and closed
    // when it gets its final name.
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
      error = "cannot create " + temp.string() + ": " + ErrorText(raw, rc);
      return false;
    }
    // The value column has no declared type on purpose to keep in mind: SQLite then stores each
    // value with the type it was bound with, and LoadMirror picks int, float or string by that
    // type. A declared type could convert values.
    if (!Exec(raw, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", error)) {
      error = "cannot create " + temp.string() + ": " + error;
      return false;
    }
  }
  return InstallFile(temp, target, error);
}

// Copies rather than moves, so the snapshot stays available. A leftover ".new" file from a broken
// copy is overwritten, and target appears only when the copy is whole.
bool CopyInto(const fs::path& source, const fs::path& target, std::string& error) {
  fs::path temp = target.string() + ".new";
  std::error_code ec;
  fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "cannot copy " + source.string() + ": " + ec.message();
    return false;
  }
  return InstallFile(temp, target, error);
}

struct Snapshot {
  fs::path path;
  std::string stamp;  // "20261230-101500-250"
  int serial = 0;     // the "-N" of a second snapshot in the same millisecond
};

// backups/save-<stamp>[-N].db, newest first.
std::vector<Snapshot> ListSnapshots(const fs::path& backupDir) {
  std::vector<Snapshot> found;
  std::error_code ec;
  const std::string prefix = kSnapshotPrefix, suffix = kSnapshotSuffix;
  // If the folder does not exist, the iterator starts at its end and the list comes back empty.
  for (const auto& entry : fs::directory_iterator(backupDir, ec)) {
    std::string name = entry.path().filename().string();
    // The size test asks for at least one character between prefix and suffix: "save-.db" has 8,
    // exactly 5 + 3, and is refused.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix) || !entry.is_regular_file(ec))
      continue;
    std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    Snapshot s{entry.path(), middle, 0};
    // The stamp itself has two dashes; a third one starts the serial.
    auto dash = middle.find('-', middle.find('-', middle.find('-') + 1) + 1);
    // In "20261230-101500-250-2" the dashes are at 8, 15 and 19, so the stamp is the first 19
    // characters and the serial is 2. Without a third dash the whole middle stays the stamp and
    // the serial 0.
    if (dash != std::string::npos) {
      s.stamp = middle.substr(0, dash);
      s.serial = std::atoi(middle.c_str() + dash + 1);
    }
    found.push_back(std::move(s));
  }
  std::sort(found.begin(), found.end(), [](const Snapshot& a, const Snapshot& b) {
    // Stamps of this fixed-width form sort as text in order of time. Serials are compared as
    // numbers, so 10 counts as newer than 2, which text order would reverse.
    return a.stamp != b.stamp ? a.stamp > b.stamp : a.serial > b.serial;
  });
  return found;
}

// Compares bits, not values: 0.0 and -0.0 are equal to ==, yet replacing one with the other must
// still be written.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// The state behind a store. The mirror owns the values, while index and the slots cached in
// StoreKeys point into its nodes, so keys must be added and removed through Put, Erase and
// ClearMirror, which keep index and the two stamps in step.
struct KeyValueStore::Impl {
  fs::path saveDir;
  fs::path dbPath;
  // Null once the store is closed, which is what CheckOpen tests. Declared before the statements,
  // so that they are destroyed first.
  DbPtr db;
  StmtPtr upsert;
  StmtPtr remove;
  StmtPtr removeAll;
  std::map<std::string, StoreValue, std::less<>> mirror;
  // Hash index into mirror for the lookups; its views point at the map's own keys, which
  // stay put while their node lives.
  std::unordered_map<std::string_view, StoreValue*> index;
  // Changes whenever a key is added or removed; unique over every store of the process, so
  // a StoreKey never mistakes a new store for the one it looked up in.
  std::uint64_t layout = NextLayout();
  // Changes with every change of the mirror (a value, a key added or removed); drawn from the
  // same counter, so it is unique over every store too.
  std::uint64_t changes = NextLayout();

  // Starts at 1, so 0 is not handed out as a stamp. Relaxed order is enough because the numbers
  // need only be distinct; they guard no other data.
  static std::uint64_t NextLayout() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  // How many BeginBatch calls await their CommitBatch. The transaction starts on the step from 0
  // to 1 and is committed on the step from 1 to 0.
  int batchDepth = 0;

  // The result stays usable until that key is erased or the mirror cleared; adding other keys does
  // not move it.
  StoreValue* Find(std::string_view key) const {
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
  }
  // An existing key is overwritten in its node, so its address holds and layout stays the same:
  // StoreKeys keep their cached slot and see the new value. Only a new key changes layout.
  template <typename V>
  void Put(std::string_view key, V&& value) {
    changes = NextLayout();
    if (StoreValue* slot = Find(key)) {
      *slot = std::forward<V>(value);
      return;
    }
    auto [it, inserted] = mirror.emplace(std::string(key), std::forward<V>(value));
    // The view must come from the stored key, not from the argument, whose characters may be gone
    // after the call.
    index.emplace(it->first, &it->second);
    layout = changes;
  }
  void Erase(std::string_view key) {
    auto it = mirror.find(key);
    if (it == mirror.end()) return;
    // The index entry goes first: its key is a view into the node that the next line frees.
    index.erase(it->first);
    mirror.erase(it);
    layout = changes = NextLayout();
  }
  void ClearMirror() {
    index.clear();
    mirror.clear();
    layout = changes = NextLayout();
  }

  bool Connect(const StoreOpenOptions& options, std::string& error);
  bool LoadMirror(std::string& error);
  void TakeSnapshot(int keep);
  bool StepWrite(sqlite3_stmt* st, std::string_view what, std::string_view key);
  bool CheckOpen(std::string_view what, std::string_view key) const;
};

bool KeyValueStore::Impl::Connect(const StoreOpenOptions& options, std::string& error) {
  int rc = SQLITE_OK;
  db = OpenExisting(dbPath, false, rc);
  if (rc != SQLITE_OK) {
    error = "cannot open " + dbPath.string() + ": " + ErrorText(db.get(), rc);
    return false;
  }
  // In WAL mode FULL flushes the log at each commit. NORMAL leaves that to checkpoints, so a power
  // cut can lose the latest commits without harming the database.
  const char* sync =
      options.synchronousFull ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
  // The kv table must exist before the statements below are prepared, since preparing resolves
  // table names.
  if (!Exec(db.get(), "PRAGMA journal_mode = WAL", error) || !Exec(db.get(), sync, error) ||
      !Exec(db.get(), "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", error)) {
    error = dbPath.string() + ": " + error;
    return false;
  }
  // journal_mode answers the mode it got rather than failing.
  {
    StmtPtr mode = Prepare(db.get(), "PRAGMA journal_mode", error);
    if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW ||
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0)), "wal") != 0) {
      error = dbPath.string() + ": cannot switch to WAL mode";
      return false;
    }
  }
  upsert = Prepare(db.get(),
                   "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                   error);
  // Each statement is prepared only if the one before it worked, so error keeps the first failure,
  // and testing removeAll alone covers all three.
  if (upsert) remove = Prepare(db.get(), "DELETE FROM kv WHERE key = ?1", error);
  if (remove) removeAll = Prepare(db.get(), "DELETE FROM kv", error);
  if (!removeAll) {
    error = dbPath.string() + ": " + error;
    return false;
  }
  if (!Exec(db.get(), kCreateMeta, error)) {
    error = dbPath.string() + ": " + error;
    return false;
  }
  {
    StmtPtr bump = Prepare(db.get(),
                           "INSERT INTO meta(name, value) VALUES('session', ?1) "
                           "ON CONFLICT(name) DO UPDATE SET value = excluded.value",
                           error);
    if (!bump) {
      error = dbPath.string() + ": " + error;
      return false;
    }
    // A new database reads 0 and stores 1, the next start stores 2, and so on. CheckDatabase
    // relies on this number growing with each start.
    sqlite3_bind_int64(bump.get(), 1, ReadSession(db.get()) + 1);
    int rc = sqlite3_step(bump.get());
    if (rc != SQLITE_DONE) {
      error = dbPath.string() + ": " + ErrorText(db.get(), rc);
      return false;
    }
  }
  return LoadMirror(error);
}

bool KeyValueStore::Impl::LoadMirror(std::string& error) {
  StmtPtr all = Prepare(db.get(), "SELECT key, value FROM kv", error);
  if (!all) {
    error = dbPath.string() + ": " + error;
    return false;
  }
  // Cleared only after the query is prepared, so if that fails the old mirror stays.
  ClearMirror();
  int rc;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    // Built from pointer and length, so a key containing a zero byte is kept whole. The copy is
    // needed because SQLite's buffer is valid only until the next step.
    std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(all.get(), 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(all.get(), 0)));
    switch (sqlite3_column_type(all.get(), 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(all.get(), 1);
        // SQLite integers have 64 bits: 2147483648 is one too many for an int. The row is left out
        // of the mirror but stays in the database.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
          Log::Warning("store: value of \"" + key + "\" in " + dbPath.string() +
                       " does not fit an int; key ignored");
          continue;
        }
        Put(key, static_cast<int>(v));
        break;
      }
      case SQLITE_FLOAT:
        // Gives back the exact float that was set, since SetFloat's widening to double loses
        // nothing.
        Put(key, static_cast<float>(sqlite3_column_double(all.get(), 1)));
        break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        auto p = static_cast<const char*>(sqlite3_column_blob(all.get(), 1));
        auto n = static_cast<std::size_t>(sqlite3_column_bytes(all.get(), 1));
        // A zero-length value comes back as a null pointer, so the empty string is made from ""
        // instead.
        Put(key, std::string(p ? p : "", n));
        break;
      }
      default:
        Log::Warning("store: \"" + key + "\" in " + dbPath.string() + " holds no value; ignored");
        break;
    }
  }
  // The loop also ends on an error, so anything but SQLITE_DONE means that the keys were not all
  // read.
  if (rc != SQLITE_DONE) {
    error = dbPath.string() + ": reading the keys: " + ErrorText(db.get(), rc);
    return false;
  }
  return true;
}

// A failure here only logs a warning, because the store itself is usable without the snapshot.
// With keep at 0 or below, nothing is taken and no old snapshot is removed.
void KeyValueStore::Impl::TakeSnapshot(int keep) {
  if (keep <= 0) return;
  fs::path backupDir = saveDir / kBackupFolder;
  std::string error;
  if (!savefiles::MakePrivateDir(backupDir, error)) {
    Log::Warning("store: no snapshot taken: " + error);
    return;
  }
  fs::path target = savefiles::UnusedPath(
      backupDir / (std::string(kSnapshotPrefix) + savefiles::TimestampForFileName()),
      kSnapshotSuffix);
  fs::path temp = target.string() + kTempSuffix;
  // VACUUM INTO refuses a target file that already has content.
  RemoveQuietly(temp);
  // Writes a compact, consistent copy that includes what is still in the WAL. It cannot run inside
  // a transaction, so this has to come before any batch.
  StmtPtr vacuum = Prepare(db.get(), "VACUUM INTO ?1", error);
  if (vacuum) {
    std::string name = temp.string();
    sqlite3_bind_text(vacuum.get(), 1, name.c_str(), static_cast<int>(name.size()),
                      SQLITE_TRANSIENT);
    int rc = sqlite3_step(vacuum.get());
    if (rc != SQLITE_DONE) error = ErrorText(db.get(), rc);
  }
  if (!error.empty() || !InstallFile(temp, target, error)) {
    RemoveQuietly(temp);
    Log::Warning("store: no snapshot taken in " + backupDir.string() + ": " + error);
    return;
  }
  auto snapshots = ListSnapshots(backupDir);
  // The list is newest first: with keep = 3 and five snapshots, indices 3 and 4 go. This is
  // reached only once the new snapshot is in place, so a failed one does not cost an old one.
  for (std::size_t i = static_cast<std::size_t>(keep); i < snapshots.size(); ++i)
    RemoveQuietly(snapshots[i].path);
}

bool KeyValueStore::Impl::CheckOpen(std::string_view what, std::string_view key) const {
  if (db) return true;
  Log::Error("store: " + std::string(what) + " \"" + std::string(key) + "\" failed: the store is closed");
  return false;
}

bool KeyValueStore::Impl::StepWrite(sqlite3_stmt* st, std::string_view what, std::string_view key) {
  int rc = sqlite3_step(st);
  // Reset at once, after a failure too: a statement that was stepped cannot be bound again until
  // then, and outside a batch it could go on holding its lock. The connection still has the
  // message for ErrorText.
  sqlite3_reset(st);
  if (rc == SQLITE_DONE) return true;
  Log::Error("store: " + std::string(what) + " \"" + std::string(key) + "\" in " +
             dbPath.string() + " failed: " + ErrorText(db.get(), rc));
  return false;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& saveDir, std::string& error,
                                                   const StoreOpenOptions& options,
                                                   StoreOpenReport* report) {
  StoreOpenReport localReport;
  // Lets the code below fill in rep without testing whether the caller wanted a report.
  StoreOpenReport& rep = report ? *report : localReport;
  rep = {};
  // Ends the opening. Taking the text by value lets callers pass error itself, which is then
  // assigned from the copy.
  auto fail = [&](std::string why) -> std::unique_ptr<KeyValueStore> {
    error = std::move(why);
    Log::Error("store: " + error);
    return nullptr;
  };
  // For trouble the opening survives: it is logged and added to the report, and the work goes on.
  auto complain = [&](std::string what) {
    Log::Error("store: " + what);
    rep.errors.push_back(std::move(what));
  };

  if (!savefiles::MakePrivateDir(saveDir, error)) return fail(error);
  auto impl = std::make_unique<Impl>();
  impl->saveDir = saveDir;
  impl->dbPath = saveDir / kDatabaseName;
  const fs::path& dbPath = impl->dbPath;
  const fs::path backupDir = saveDir / kBackupFolder;

  // Left over by a start that was killed half-way.
  RemoveQuietly(dbPath.string() + ".new");
  {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(backupDir, ec))
      if (entry.path().filename().string().ends_with(kTempSuffix)) RemoveQuietly(entry.path());
  }

  bool damaged = false;
  if (savefiles::Exists(dbPath)) {
    CheckResult check = CheckDatabase(dbPath, false);
    // The file may be perfectly good and merely locked, so the opening fails instead of replacing
    // it with an older snapshot.
    if (check.health == Health::Unavailable)
      return fail("cannot use " + dbPath.string() + " now: " + check.reason);
    if (check.health == Health::Damaged) {
      fs::path aside =
          savefiles::UnusedPath(saveDir / ("save.db.damaged-" + savefiles::TimestampForFileName()), "");
      std::string moveError;
      if (!MoveAside(dbPath, aside, moveError))
        return fail(dbPath.string() + " is damaged (" + check.reason + ") and " + moveError);
      // Keeps the code below from also complaining that save.db is missing, since this function
      // has just moved it.
      damaged = true;
      rep.recovered = true;
      rep.movedAsidePath = aside.string();
      complain(dbPath.string() + " is damaged (" + check.reason + "); moved it to " +
               aside.string());
    }
  } else if (savefiles::Exists(WalPath(dbPath)) || savefiles::Exists(ShmPath(dbPath))) {
    // A WAL without its database would be replayed into the new one.
    fs::path aside =
        savefiles::UnusedPath(saveDir / ("save.db.orphan-" + savefiles::TimestampForFileName()), "");
    std::string moveError;
    // save.db itself does not exist here, so only its companions are renamed, and the message
    // names the moved WAL rather than aside.
    if (!MoveAside(dbPath, aside, moveError)) return fail(moveError);
    rep.recovered = true;
    complain(dbPath.string() + " is missing but its WAL is there; moved the WAL to " +
             WalPath(aside).string());
  }

  // True on a first run, after a move aside, or when the file was removed. Only a first run, with
  // no snapshots and no stray WAL, passes without a complaint.
  if (!savefiles::Exists(dbPath)) {
    auto snapshots = ListSnapshots(backupDir);
    if (!damaged && !snapshots.empty()) {
      rep.recovered = true;
      complain(dbPath.string() + " is missing although snapshots of it exist");
    }
    for (const auto& snapshot : snapshots) {
      // Each candidate is checked before use, so one bad snapshot costs only a step back to the
      // next older one. A failed copy moves on in the same way.
      CheckResult check = CheckDatabase(snapshot.path, true);
      if (check.health != Health::Good) {
        complain("snapshot " + snapshot.path.string() + " is not usable (" + check.reason + ")");
        continue;
      }
      std::string copyError;
      if (!CopyInto(snapshot.path, dbPath, copyError)) {
        complain(copyError);
        continue;
      }
      rep.restoredFromPath = snapshot.path.string();
      complain("restored " + dbPath.string() + " from snapshot " + snapshot.path.string());
      break;
    }
    // Still missing means that no snapshot could be restored. rep.recovered then tells a lost
    // save, which is reported, from an ordinary first run.
    if (!savefiles::Exists(dbPath)) {
      if (rep.recovered) complain("no usable snapshot: started a fresh store in " + dbPath.string());
      std::string createError;
      if (!CreateFresh(dbPath, createError)) return fail(createError);
    }
  }

  if (!impl->Connect(options, error)) return fail(error);
  // Comes after Connect, so the snapshot holds this run's session count, and a store restored from
  // it goes on counting from there.
  impl->TakeSnapshot(options.snapshotsKept);
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

// changeStamp_ is read through impl_, so impl_ must be declared before it in the class. It points
// into the Impl, which therefore must stay the same object for the life of the store.
KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)), changeStamp_(&impl_->changes) {}

KeyValueStore::~KeyValueStore() { Close(); }

// The statements go first, because a live one would put off the real close and with it the
// checkpoint. Calling this again, as the destructor does after an explicit Close, finds null
// pointers and does nothing.
void KeyValueStore::Close() {
  impl_->upsert.reset();
  impl_->remove.reset();
  impl_->removeAll.reset();
  // The last connection checkpoints the WAL into the database as it closes.
  impl_->db.reset();
}

bool KeyValueStore::HasKey(std::string_view key) const { return impl_->Find(key) != nullptr; }

// Null if the key is absent. The pointer leads into the mirror: a later set of the same key
// changes what it shows, and deleting the key ends its life.
const StoreValue* KeyValueStore::Get(std::string_view key) const { return impl_->Find(key); }

// While layout is unchanged no node has come or gone, so the slot cached in the key is still
// right, and so is a cached null for an absent key. The hash lookup is repeated only after a key
// was added or removed, or for another store.
const StoreValue* KeyValueStore::Get(const StoreKey& key) const {
  if (key.store_ != this || key.layout_ != impl_->layout) {
    key.slot_ = impl_->Find(key.key_);
    key.store_ = this;
    key.layout_ = impl_->layout;
  }
  return key.slot_;
}

// The types are strict in all these getters: a key that holds the float 1.0 gives no int, just as
// an absent key does.
std::optional<int> KeyValueStore::GetInt(const StoreKey& key) const {
  const StoreValue* v = Get(key);
  if (auto p = v ? std::get_if<int>(v) : nullptr) return *p;
  return std::nullopt;
}

std::optional<int> KeyValueStore::GetInt(std::string_view key) const {
  const StoreValue* v = Get(key);
  if (auto p = v ? std::get_if<int>(v) : nullptr) return *p;
  return std::nullopt;
}

std::optional<float> KeyValueStore::GetFloat(std::string_view key) const {
  const StoreValue* v = Get(key);
  if (auto p = v ? std::get_if<float>(v) : nullptr) return *p;
  return std::nullopt;
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
  const StoreValue* v = Get(key);
  if (auto p = v ? std::get_if<std::string>(v) : nullptr) return *p;
  return std::nullopt;
}

// Setting the value a key already has returns true without touching the disk. A key that holds
// another type fails the comparison and is overwritten, type included.
bool KeyValueStore::SetInt(std::string_view key, int value) {
  if (!impl_->CheckOpen("set", key)) return false;
  if (StoreValue* old = impl_->Find(key))
    if (auto p = std::get_if<int>(old); p && *p == value) return true;
  sqlite3_stmt* st = impl_->upsert.get();
  // SQLITE_STATIC makes SQLite use the caller's characters without a copy; that works because the
  // statement is stepped before this call returns.
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(st, 2, value);
  if (!impl_->StepWrite(st, "set", key)) return false;
  // Reached only after SQLite took the write, so a failed one leaves the mirror showing the old
  // value.
  impl_->Put(key, value);
  return true;
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
  if (!impl_->CheckOpen("set", key)) return false;
  if (std::isnan(value)) {
    // SQLite stores a NaN as NULL: the value would not come back.
    Log::Error("store: set \"" + std::string(key) + "\" refused: the value is not a number");
    return false;
  }
  if (StoreValue* old = impl_->Find(key))
    if (auto p = std::get_if<float>(old); p && SameFloat(*p, value)) return true;
  sqlite3_stmt* st = impl_->upsert.get();
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_double(st, 2, static_cast<double>(value));
  if (!impl_->StepWrite(st, "set", key)) return false;
  impl_->Put(key, value);
  return true;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (!impl_->CheckOpen("set", key)) return false;
  if (StoreValue* old = impl_->Find(key))
    if (auto p = std::get_if<std::string>(old); p && *p == value) return true;
  sqlite3_stmt* st = impl_->upsert.get();
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  // A zero-length text needs a non-null pointer, else SQLite stores NULL.
  sqlite3_bind_text(st, 2, value.data() ? value.data() : "", static_cast<int>(value.size()),
                    SQLITE_STATIC);
  if (!impl_->StepWrite(st, "set", key)) return false;
  impl_->Put(key, std::string(value));
  return true;
}

// An absent key returns false without a log line, even on a closed store, because the lookup comes
// before CheckOpen.
bool KeyValueStore::DeleteKey(std::string_view key) {
  if (!impl_->Find(key)) return false;
  if (!impl_->CheckOpen("delete", key)) return false;
  sqlite3_stmt* st = impl_->remove.get();
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (!impl_->StepWrite(st, "delete", key)) return false;
  impl_->Erase(key);
  return true;
}

// Empties kv but not meta, so the session count that the WAL check depends on goes on growing.
bool KeyValueStore::DeleteAll() {
  if (!impl_->CheckOpen("delete", "*")) return false;
  if (!impl_->StepWrite(impl_->removeAll.get(), "delete", "*")) return false;
  impl_->ClearMirror();
  return true;
}

bool KeyValueStore::BeginBatch() {
  if (!impl_->CheckOpen("batch", "*")) return false;
  if (impl_->batchDepth == 0) {
    std::string error;
    // IMMEDIATE takes the write lock now, so another writer makes the batch fail here, not at its
    // first write. On failure the depth is unchanged and no CommitBatch is due.
    if (!Exec(impl_->db.get(), "BEGIN IMMEDIATE", error)) {
      Log::Error("store: starting a batch in " + impl_->dbPath.string() + " failed: " + error);
      return false;
    }
  }
  ++impl_->batchDepth;
  return true;
}

bool KeyValueStore::CommitBatch() {
  if (impl_->batchDepth == 0) return false;
  // An inner commit returns true although nothing is committed yet; the outermost call decides for
  // all the writes. The depth drops before COMMIT runs, so the batch is over even if that fails.
  if (--impl_->batchDepth > 0) return true;
  if (!impl_->CheckOpen("batch", "*")) return false;
  std::string error;
  if (Exec(impl_->db.get(), "COMMIT", error)) return true;
  Log::Error("store: committing a batch in " + impl_->dbPath.string() + " failed: " + error +
             "; its writes are dropped");
  std::string ignored;
  // A failed COMMIT can leave the transaction open, and the next BEGIN would then be refused. If
  // SQLite has already rolled back, this fails harmlessly, hence the ignored error.
  Exec(impl_->db.get(), "ROLLBACK", ignored);
  // The mirror took each write of the batch as it was made, so it is read again from the database.
  // That also changes layout, and StoreKeys look up their slots afresh.
  if (!impl_->LoadMirror(error)) Log::Error("store: " + error);
  return false;
}

bool KeyValueStore::InBatch() const { return impl_->batchDepth > 0; }

// Sorted by key, and a reference to the live mirror: later writes show through it, and deleting a
// key invalidates iterators to it.
const std::map<std::string, StoreValue, std::less<>>& KeyValueStore::All() const {
  return impl_->mirror;
}

const fs::path& KeyValueStore::DatabasePath() const { return impl_->dbPath; }

fs::path DefaultSaveFolder() {
  // A relative value such as "data" is ignored, because it would make the folder depend on the
  // working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return fs::path(xdg) / "sugarworks";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    // With HOME unset or empty, the user's entry in the password database is asked; if that gives
    // nothing either, the path starts at the working directory. The text belongs to getpwuid's own
    // buffer and is copied into the path right away.
    if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
  }
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "sugarworks";
}

}  // namespace engine
