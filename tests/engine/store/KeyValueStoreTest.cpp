/*
 * Checks that the store gives back the values it was handed, also across reopening, and that plain
 * SQLite can read what it keeps on disk. A test that needs files works in a TempDir and mostly
 * opens stores through OpenOrFail; where the disk is in question, one store is closed before the
 * next opens the folder, so that the answer cannot come from memory. Some tests use their own
 * SQLite connection to look at rows or to hold a lock. The last test changes process-wide
 * environment variables and puts them back.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreTestSupport.h"

using engine::KeyValueStore;
using engine::StoreValue;
using storetest::TempDir;

namespace {

// Returns a value, so it cannot use ASSERT_TRUE, which needs a void function; a failed open is
// recorded with the store's own error text.
std::unique_ptr<KeyValueStore> OpenOrFail(const std::filesystem::path& dir,
                                          engine::StoreOpenOptions options = {}) {
  std::string error;
  auto store = KeyValueStore::Open(dir, error, options);
  EXPECT_TRUE(store) << error;
  return store;
}

struct Row {
  std::string key, type, shown;
};

// What `sqlite3 save.db "select key, typeof(value), value from kv"` shows.
std::vector<Row> RowsSeenBySqlite(const std::filesystem::path& db) {
  std::vector<Row> rows;
  sqlite3* raw = nullptr;
  sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(raw, "SELECT key, typeof(value), value FROM kv ORDER BY key", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    // The text is fetched before its length, since the fetch may convert the value and the byte
    // count is that of the converted text. Going by length keeps a NUL inside; a null column gives
    // an empty string.
    auto text = [&](int col) {
      auto p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
    };
    rows.push_back({text(0), text(1), text(2)});
  }
  // The statement has to go before the connection: sqlite3_close refuses while one is open.
  sqlite3_finalize(st);
  sqlite3_close(raw);
  return rows;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(KeyValueStore, ValuesComeBackExactlyAfterReopen) {
  const float floats[] = {0.1f, -0.0f, 1e-45f /* smallest denormal */, 3.4028235e38f,
                          std::numeric_limits<float>::infinity(), -123456.789f, 1.0f / 3.0f};
  const int ints[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // The explicit length of 10 keeps the text after the NUL, and the last string would end the
  // statement early if values were pasted into the SQL.
  const std::string strings[] = {"", "糖浆工厂", std::string("nul\0inside", 10),
                                 std::string(100000, 'x'), "'; DROP TABLE kv; --"};
  TempDir dir;
  {
    auto store = OpenOrFail(dir.path());
    for (std::size_t i = 0; i < std::size(floats); ++i)
      ASSERT_TRUE(store->SetFloat("f" + std::to_string(i), floats[i]));
    for (std::size_t i = 0; i < std::size(ints); ++i)
      ASSERT_TRUE(store->SetInt("i" + std::to_string(i), ints[i]));
    for (std::size_t i = 0; i < std::size(strings); ++i)
      ASSERT_TRUE(store->SetString("s" + std::to_string(i), strings[i]));
  }
  auto store = OpenOrFail(dir.path());
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    auto v = store->GetFloat("f" + std::to_string(i));
    ASSERT_TRUE(v) << i;
    EXPECT_TRUE(SameBits(*v, floats[i])) << i << ": " << *v;
  }
  for (std::size_t i = 0; i < std::size(ints); ++i)
    EXPECT_EQ(store->GetInt("i" + std::to_string(i)), ints[i]);
  for (std::size_t i = 0; i < std::size(strings); ++i)
    EXPECT_EQ(store->GetString("s" + std::to_string(i)), strings[i]);
  EXPECT_EQ(store->All().size(), std::size(floats) + std::size(ints) + std::size(strings));
}

TEST(KeyValueStore, KeyHoldsOneKindAndSetReplacesIt) {
  TempDir dir;
  auto store = OpenOrFail(dir.path());
  ASSERT_TRUE(store->SetInt("Money", 5));
  // A getter of another kind answers with nothing and does not convert, not even the text "500" to
  // a number below.
  EXPECT_FALSE(store->GetString("Money"));
  EXPECT_FALSE(store->GetFloat("Money"));
  ASSERT_TRUE(store->SetString("Money", "500"));
  EXPECT_FALSE(store->GetInt("Money"));
  EXPECT_EQ(store->GetString("Money"), "500");
  ASSERT_TRUE(store->SetFloat("Money", 2.5f));
  // Closed by hand first: with the assignment below alone, the new store would be opened before
  // the old one is released.
  store.reset();
  store = OpenOrFail(dir.path());
  EXPECT_EQ(store->GetFloat("Money"), 2.5f);
  EXPECT_FALSE(store->GetString("Money"));
  EXPECT_FALSE(store->HasKey("money"));  // keys are case-sensitive
}

// Each set is committed when it returns: another connection sees it at once, under the
// game's own key text and with SQLite's matching type.
TEST(KeyValueStore, SqliteShowsEveryKeyAsTheGameNamesIt) {
  TempDir dir;
  auto store = OpenOrFail(dir.path());
  ASSERT_TRUE(store->SetInt("BuildingLevel糖浆工厂", 3));
  ASSERT_TRUE(store->SetFloat("Speed", 0.5f));
  ASSERT_TRUE(store->SetString("Money", "1.5E+20"));
  // The store is still open here, so the rows come from a commit and not from closing.
  auto rows = RowsSeenBySqlite(store->DatabasePath());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].key, "BuildingLevel糖浆工厂");
  EXPECT_EQ(rows[0].type, "integer");
  EXPECT_EQ(rows[0].shown, "3");
  EXPECT_EQ(rows[1].key, "Money");
  EXPECT_EQ(rows[1].type, "text");
  EXPECT_EQ(rows[1].shown, "1.5E+20");
  EXPECT_EQ(rows[2].key, "Speed");
  EXPECT_EQ(rows[2].type, "real");
  EXPECT_EQ(rows[2].shown, "0.5");
}

TEST(KeyValueStore, DeletesReachTheDisk) {
  TempDir dir;
  {
    auto store = OpenOrFail(dir.path());
    ASSERT_TRUE(store->SetInt("a", 1));
    ASSERT_TRUE(store->SetInt("b", 2));
    EXPECT_FALSE(store->DeleteKey("missing"));
    EXPECT_TRUE(store->DeleteKey("a"));
    EXPECT_FALSE(store->HasKey("a"));
  }
  {
    auto store = OpenOrFail(dir.path());
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->All().empty());
  }
  auto store = OpenOrFail(dir.path());
  EXPECT_TRUE(store->All().empty());
}

// A remembered key must never answer a stale place: after sets of other keys (the mirror
// grows), deletes, a delete of everything, and on a store reopened in the same memory.
TEST(KeyValueStore, RememberedKeyReadsWhatThePlainKeyReads) {
  TempDir dir;
  const engine::StoreKey key("Level");
  auto store = OpenOrFail(dir.path());
  // Compares the two lookups only with each other, so it also holds where both find nothing; the
  // steps with a fixed value check the number itself.
  auto same = [&](const char* step) {
    EXPECT_EQ(store->GetInt(key), store->GetInt("Level")) << step;
  };
  same("absent");
  store->SetInt("Level", 1);
  same("added");
  // The key has been looked up by now, so the growth can move the place it remembers.
  for (int i = 0; i < 200; ++i) store->SetInt("other" + std::to_string(i), i);
  store->SetInt("Level", 2);
  same("changed among many");
  store->SetString("Level", "two");
  same("other kind");
  store->DeleteKey("Level");
  same("deleted");
  store->SetInt("Level", 3);
  store->DeleteAll();
  same("all deleted");
  store->SetInt("Level", 4);
  EXPECT_EQ(store->GetInt(key), 4);
  store.reset();
  store = OpenOrFail(dir.path());
  store->SetInt("Level", 5);
  EXPECT_EQ(store->GetInt(key), 5);
}

TEST(KeyValueStore, TheChangeStampMovesWithEveryChangeOfWhatIsHeld) {
  TempDir dir;
  auto store = OpenOrFail(dir.path());
  std::uint64_t last = store->ChangeStamp();
  // Compares with the stamp of the previous step and then takes the new one as the base, so each
  // call covers only what came since the last.
  auto moved = [&](bool expected, const char* step) {
    EXPECT_EQ(store->ChangeStamp() != last, expected) << step;
    last = store->ChangeStamp();
  };
  store->SetInt("Level", 1);
  moved(true, "added");
  store->SetInt("Level", 1);
  moved(false, "the same value again");
  store->SetInt("Level", 2);
  moved(true, "changed in place");
  store->SetFloat("Level", 2.0f);
  moved(true, "other kind");
  store->SetString("Name", "x");
  store->SetString("Name", "y");
  moved(true, "text changed");
  EXPECT_FALSE(store->DeleteKey("absent"));
  moved(false, "nothing deleted");
  store->DeleteKey("Level");
  moved(true, "deleted");
  store->DeleteAll();
  moved(true, "all deleted");
  store->Close();
  EXPECT_FALSE(store->SetInt("Level", 3));
  moved(false, "refused write");
  // Another store never starts from a stamp this one had.
  TempDir other;
  auto second = OpenOrFail(other.path());
  EXPECT_GT(second->ChangeStamp(), last);
}

TEST(KeyValueStore, RefusedWritesLeaveTheOldValue) {
  TempDir dir;
  auto store = OpenOrFail(dir.path());
  ASSERT_TRUE(store->SetFloat("f", 1.0f));
  storetest::LogCapture log;
  // SQLite would keep a NaN as NULL, which could not be read back as a float.
  EXPECT_FALSE(store->SetFloat("f", std::nanf("")));
  EXPECT_EQ(store->GetFloat("f"), 1.0f);
  ASSERT_TRUE(store->SetInt("i", 1));
  store->Close();
  EXPECT_FALSE(store->SetInt("i", 2));
  EXPECT_FALSE(store->SetString("s", "x"));
  EXPECT_FALSE(store->DeleteAll());
  // Reads are still answered after Close; only writes are refused.
  EXPECT_EQ(store->GetInt("i"), 1);
  EXPECT_FALSE(store->HasKey("s"));
  // One line per refused write: the NaN, the int, the string and DeleteAll.
  EXPECT_EQ(log.lines.size(), 4u);
  for (const auto& line : log.lines) EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
}

TEST(KeyValueStore, SaveFolderIsPrivateAndSnapshotsAreCapped) {
  TempDir dir;
  auto save = dir.path() / "nested" / "save";
  const int starts = 5;
  for (int i = 0; i < starts; ++i) {
    // Goes out of scope at the end of each round, so the next start finds a closed database to
    // copy.
    auto store = OpenOrFail(save);
    ASSERT_TRUE(store->SetInt("start", i));
  }
  struct stat st {};
  ASSERT_EQ(::stat(save.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  std::vector<std::filesystem::path> snapshots;
  for (const auto& e : std::filesystem::directory_iterator(save / "backups"))
    snapshots.push_back(e.path());
  ASSERT_EQ(snapshots.size(), 3u);
  // Each start copies what the one before it left; the newest of the three must be kept,
  // even when several starts fall into one millisecond.
  int newest = -1;
  for (const auto& snapshot : snapshots) {
    for (const auto& row : RowsSeenBySqlite(snapshot))
      if (row.key == "start") newest = std::max(newest, std::stoi(row.shown));
  }
  // The last start (4) copied the database as start 3 left it, so 3 is the highest value a
  // snapshot can hold. The maximum is taken because a directory is listed in no set order.
  EXPECT_EQ(newest, starts - 2);
}

// A database that another program holds locked is not damaged: it stays where it is.
TEST(KeyValueStore, LockedDatabaseIsLeftAlone) {
  TempDir dir;
  {
    auto store = OpenOrFail(dir.path());
    ASSERT_TRUE(store->SetInt("keep", 7));
  }
  auto dbPath = dir.path() / "save.db";
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  std::string error;
  engine::StoreOpenReport report;
  auto store = KeyValueStore::Open(dir.path(), error, {}, &report);
  EXPECT_FALSE(store);
  EXPECT_FALSE(error.empty());
  // A lock must not be taken for damage, or a good database would be moved out of its place.
  EXPECT_FALSE(report.recovered);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  store = OpenOrFail(dir.path());
  EXPECT_EQ(store->GetInt("keep"), 7);
}

TEST(KeyValueStore, DefaultSaveFolderFollowsXdg) {
  // Copies the text, since the pointer from getenv may not outlive the next setenv, and keeps a
  // variable that was unset apart from an empty one.
  auto saveEnv = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto restoreEnv = [](const char* name, const std::optional<std::string>& v) {
    if (v) ::setenv(name, v->c_str(), 1);
    else ::unsetenv(name);
  };
  auto oldXdg = saveEnv("XDG_DATA_HOME"), oldHome = saveEnv("HOME");
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(engine::DefaultSaveFolder(), "/data/home/sugarworks");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  ::setenv("HOME", "/home/player", 1);
  // The XDG rules ask for an absolute path, so a relative one is ignored and HOME decides.
  EXPECT_EQ(engine::DefaultSaveFolder(), "/home/player/.local/share/sugarworks");
  // The checks above are EXPECT, not ASSERT, so a failure still gets here and other tests see the
  // old environment.
  restoreEnv("XDG_DATA_HOME", oldXdg);
  restoreEnv("HOME", oldHome);
}
