// The key-value store against its baselines: sets against raw SQLite upserts with the same
// settings and a prepared statement, gets against an unordered_map of the same keys, and
// sets with synchronous NORMAL and FULL side by side (the argument: 1 = FULL).
// The databases go to $SW_BENCH_DIR, else the system's temporary folder: use a folder on
// the disk the game saves to, since fsync costs are the disk's.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 1000;

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("BuildingItemLevel" + std::to_string(i));
  return keys;
}

class BenchDir {
 public:
  BenchDir() {
    const char* base = std::getenv("SW_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "sw-bench-XXXXXX";
    path_ = ::mkdtemp(pattern.data());
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::unique_ptr<engine::KeyValueStore> OpenStore(const fs::path& dir, bool full) {
  std::string error;
  auto store = engine::KeyValueStore::Open(dir, error, {.synchronousFull = full});
  if (!store) std::abort();
  return store;
}

void BM_StoreSetInt(benchmark::State& state) {
  const bool full = state.range(0) == 1;
  BenchDir dir;
  auto store = OpenStore(dir.path(), full);
  auto keys = Keys();
  int n = 0;
  for (auto _ : state) {
    // A new value each time: setting the value a key already holds writes nothing.
    bool ok = store->SetInt(keys[static_cast<std::size_t>(n % kKeys)], n);
    benchmark::DoNotOptimize(ok);
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(full ? "synchronous=FULL" : "synchronous=NORMAL");
}
BENCHMARK(BM_StoreSetInt)->Arg(0)->Arg(1)->UseRealTime();

// The same work on SQLite directly: WAL, the same synchronous level and busy timeout, the
// same table and one prepared upsert.
void BM_RawSqliteUpsert(benchmark::State& state) {
  const bool full = state.range(0) == 1;
  BenchDir dir;
  fs::path path = dir.path() / "raw.db";
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_exec(db, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr,
               nullptr, nullptr);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL;"
               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v3(db,
                     "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  auto keys = Keys();
  int n = 0;
  for (auto _ : state) {
    const std::string& key = keys[static_cast<std::size_t>(n % kKeys)];
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, n);
    int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    benchmark::DoNotOptimize(rc);
    ++n;
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(full ? "synchronous=FULL" : "synchronous=NORMAL");
}
BENCHMARK(BM_RawSqliteUpsert)->Arg(0)->Arg(1)->UseRealTime();

void BM_StoreGetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = OpenStore(dir.path(), false);
  auto keys = Keys();
  for (int i = 0; i < kKeys; ++i) store->SetInt(keys[static_cast<std::size_t>(i)], i);
  int n = 0;
  for (auto _ : state) {
    auto v = store->GetInt(keys[static_cast<std::size_t>(n++ % kKeys)]);
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGetInt);

void BM_UnorderedMapGet(benchmark::State& state) {
  auto keys = Keys();
  std::unordered_map<std::string, int> map;
  for (int i = 0; i < kKeys; ++i) map.emplace(keys[static_cast<std::size_t>(i)], i);
  int n = 0;
  for (auto _ : state) {
    auto it = map.find(keys[static_cast<std::size_t>(n++ % kKeys)]);
    benchmark::DoNotOptimize(it);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnorderedMapGet);

}  // namespace
