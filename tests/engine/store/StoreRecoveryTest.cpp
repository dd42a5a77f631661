// Damaged saves: each fixture is made here from a real save, then opened.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreTestSupport.h"

using engine::KeyValueStore;
using storetest::ReadFile;
using storetest::TempDir;
using storetest::WriteFile;
namespace fs = std::filesystem;

namespace {

constexpr int kBulkKeys = 300;  // enough to spread the save over many pages

// The saves are made with NORMAL sync only to keep the fixtures quick.
std::unique_ptr<KeyValueStore> MustOpen(const fs::path& dir) {
  std::string error;
  auto store = KeyValueStore::Open(dir, error, {.synchronousFull = false});
  if (!store) ADD_FAILURE() << error;
  return store;
}

// Three starts of the game. The newest snapshot then holds "a", the bulk keys and "b"; the
// one before it "a" and the bulk keys; "late" exists only in save.db.
void MakeSave(const fs::path& dir) {
  {
    auto store = MustOpen(dir);
    ASSERT_TRUE(store->SetInt("a", 1));
    for (int i = 0; i < kBulkKeys; ++i)
      ASSERT_TRUE(store->SetString("bulk" + std::to_string(i), std::string(200, 'a' + i % 26)));
  }
  {
    auto store = MustOpen(dir);
    ASSERT_TRUE(store->SetInt("b", 2));
  }
  auto store = MustOpen(dir);
  ASSERT_TRUE(store->SetInt("late", 3));
}

std::string Garbage(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(size, '\0');
  for (auto& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

fs::path Db(const fs::path& dir) { return dir / "save.db"; }
fs::path Wal(const fs::path& dir) { return dir / "save.db-wal"; }

// The files as a killed game leaves them: sets since the last start still in the WAL.
struct CrashImage {
  std::string db, wal;
};
CrashImage ImageWithUncheckpointedSet(const fs::path& dir) {
  auto store = MustOpen(dir);
  EXPECT_TRUE(store->SetInt("inwal", 4));
  return {ReadFile(Db(dir)), ReadFile(Wal(dir))};
}

fs::path NewestSnapshot(const fs::path& dir) {
  fs::path newest;
  for (const auto& e : fs::directory_iterator(dir / "backups"))
    if (newest.empty() || e.path().filename() > newest.filename()) newest = e.path();
  return newest;
}

enum class Outcome { Restored, Fresh, Intact };

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> damage;
  Outcome outcome;
  std::vector<std::string> keys;  // of "a", "b", "late", "inwal", "bulk0"
};

const std::vector<std::string> kMarkers = {"a", "b", "late", "inwal", "bulk0"};

const DamageCase kCases[] = {
    {"empty file", [](const fs::path& d) { WriteFile(Db(d), ""); }, Outcome::Restored,
     {"a", "b", "bulk0"}},
    {"all zero bytes", [](const fs::path& d) { WriteFile(Db(d), std::string(16384, '\0')); },
     Outcome::Restored, {"a", "b", "bulk0"}},
    {"cut mid-page",
     [](const fs::path& d) {
       auto size = fs::file_size(Db(d));
       ASSERT_GT(size, 8 * 4096u);
       fs::resize_file(Db(d), size / 2 / 4096 * 4096 + 1000);
     },
     Outcome::Restored, {"a", "b", "bulk0"}},
    {"random garbage", [](const fs::path& d) { WriteFile(Db(d), Garbage(20000, 1)); },
     Outcome::Restored, {"a", "b", "bulk0"}},
    {"garbage behind a good header",
     [](const fs::path& d) {
       auto bytes = ReadFile(Db(d));
       WriteFile(Db(d), bytes.substr(0, 100) + Garbage(bytes.size() - 100, 2));
     },
     Outcome::Restored, {"a", "b", "bulk0"}},
    {"garbage and no snapshot",
     [](const fs::path& d) {
       WriteFile(Db(d), Garbage(20000, 3));
       fs::remove_all(d / "backups");
     },
     Outcome::Fresh, {}},
    {"garbage and the newest snapshot damaged too",
     [](const fs::path& d) {
       WriteFile(Db(d), Garbage(20000, 4));
       WriteFile(NewestSnapshot(d), Garbage(8192, 5));
     },
     Outcome::Restored, {"a", "bulk0"}},
    {"save.db gone, snapshots there", [](const fs::path& d) { fs::remove(Db(d)); },
     Outcome::Restored, {"a", "b", "bulk0"}},
    // Replaying a WAL into a database it does not belong to would corrupt it.
    {"save.db gone, its -wal left",
     [](const fs::path& d) {
       auto image = ImageWithUncheckpointedSet(d);
       fs::remove(Db(d));
       WriteFile(Wal(d), image.wal);
     },
     Outcome::Restored, {"a", "b", "late", "bulk0"}},
    // A WAL lost after a crash takes its sets with it, but the database stays whole.
    {"missing -wal",
     [](const fs::path& d) {
       auto image = ImageWithUncheckpointedSet(d);
       ASSERT_FALSE(image.wal.empty());
       fs::remove(Wal(d));
       WriteFile(Db(d), image.db);
     },
     Outcome::Intact, {"a", "b", "late", "bulk0"}},
    // An older WAL of the same save is self-consistent: SQLite would replay it and roll the
    // save back without a word.
    {"stale -wal from an earlier run",
     [](const fs::path& d) {
       auto image = ImageWithUncheckpointedSet(d);
       {
         auto store = MustOpen(d);
         ASSERT_TRUE(store->DeleteKey("inwal"));
         ASSERT_TRUE(store->SetInt("b", 20));
       }
       WriteFile(Wal(d), image.wal);
     },
     Outcome::Restored, {"a", "b", "late", "inwal", "bulk0"}},
    {"-wal of another save",
     [](const fs::path& d) {
       fs::path other = d / "other";
       {
         auto store = MustOpen(other);
         for (int i = 0; i < 50; ++i) ASSERT_TRUE(store->SetInt("x" + std::to_string(i), i));
       }
       auto store = MustOpen(other);
       for (int i = 0; i < 500; ++i)
         ASSERT_TRUE(store->SetString("y" + std::to_string(i), std::string(300, 'y')));
       WriteFile(Wal(d), ReadFile(Wal(other)));
       store.reset();
       fs::remove_all(other);
     },
     Outcome::Restored, {"a", "b", "bulk0"}},
    {"garbage -wal", [](const fs::path& d) { WriteFile(Wal(d), Garbage(9000, 6)); },
     Outcome::Intact, {"a", "b", "late", "bulk0"}},
};

}  // namespace

TEST(StoreRecovery, DamagedSavesOpenWithTheNewestGoodSnapshotOrAFreshStore) {
  TempDir base;
  MakeSave(base.path());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::copy(base.path(), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    c.damage(dir.path());
    const std::string damagedDb = ReadFile(Db(dir.path()));
    const bool hadDb = fs::exists(Db(dir.path())), hadWal = fs::exists(Wal(dir.path()));
    const std::string damagedWal = ReadFile(Wal(dir.path()));

    storetest::LogCapture log;
    std::string error;
    engine::StoreOpenReport report;
    auto store = KeyValueStore::Open(dir.path(), error, {}, &report);
    ASSERT_TRUE(store) << error;

    for (const auto& key : kMarkers) {
      bool expected = std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end();
      EXPECT_EQ(store->HasKey(key), expected) << key;
    }
    if (c.outcome == Outcome::Intact) {
      EXPECT_FALSE(report.recovered);
      EXPECT_TRUE(report.errors.empty());
    } else {
      EXPECT_TRUE(report.recovered);
      EXPECT_FALSE(report.errors.empty());
      EXPECT_EQ(report.restoredFromPath.empty(), c.outcome == Outcome::Fresh);
      if (!report.restoredFromPath.empty()) {
        EXPECT_TRUE(log.AnyErrorMentioning(report.restoredFromPath));
      }
      if (c.outcome == Outcome::Fresh) {
        EXPECT_TRUE(store->All().empty());
      }
      // The damaged files are kept byte for byte, and the log says where.
      if (hadDb) {
        ASSERT_FALSE(report.movedAsidePath.empty());
        EXPECT_TRUE(log.AnyErrorMentioning(report.movedAsidePath));
        EXPECT_EQ(ReadFile(report.movedAsidePath), damagedDb);
        if (hadWal) {
          EXPECT_EQ(ReadFile(report.movedAsidePath + "-wal"), damagedWal);
        }
      } else if (hadWal) {
        bool kept = false;
        for (const auto& e : fs::directory_iterator(dir.path())) {
          auto name = e.path().filename().string();
          if (name.starts_with("save.db.orphan-") && name.ends_with("-wal") &&
              log.AnyErrorMentioning(e.path().string()))
            kept = ReadFile(e.path()) == damagedWal;
        }
        EXPECT_TRUE(kept);
      }
    }
    // Whatever happened, the store works and stays whole across a restart.
    EXPECT_TRUE(store->SetInt("after", 1));
    store.reset();
    EXPECT_EQ(storetest::IntegrityOf(Db(dir.path())), "ok");
    auto again = KeyValueStore::Open(dir.path(), error, {}, &report);
    ASSERT_TRUE(again) << error;
    EXPECT_FALSE(report.recovered);
    EXPECT_EQ(again->GetInt("after"), 1);
  }
}
