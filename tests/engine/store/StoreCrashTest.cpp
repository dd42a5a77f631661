// A game killed at any moment keeps every set that had returned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreTestSupport.h"

using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// The child: opens the store and sets values until it is killed, reporting each set on the
// pipe only after it returned. Never returns.
[[noreturn]] void SetUntilKilled(const fs::path& dir, int round, bool full, int out) {
  std::string error;
  auto store = KeyValueStore::Open(dir, error, {.synchronousFull = full});
  if (!store) ::_exit(3);
  const long base = round * 1'000'000L;
  for (long i = base; i < base + 100'000; ++i) {
    std::string key = "k" + std::to_string(i);
    bool ok = false;
    switch (i % 3) {
      case 0: ok = store->SetInt(key, static_cast<int>(i)); break;
      case 1: ok = store->SetFloat(key, static_cast<float>(i) * 0.5f); break;
      default: ok = store->SetString(key, "v" + std::to_string(i)); break;
    }
    if (!ok || !store->SetInt("last", static_cast<int>(i))) ::_exit(4);
    std::string line = std::to_string(i) + "\n";
    if (::write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(5);
  }
  ::_exit(0);
}

std::string ReadAll(int fd) {
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

TEST(StoreCrash, KillAtRandomMomentsLosesNoAcknowledgedSet) {
  storetest::TempDir dir;
  const unsigned seed = 20261230;
  std::mt19937 rng(seed);
  // Every fourth kill aims at the start-up (check, snapshot), the others at the sets.
  std::uniform_int_distribution<int> earlyUs(0, 3'000), lateUs(0, 60'000);
  const int rounds = 40;
  long acknowledged = 0;
  int killedDuringOpen = 0;

  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    const bool full = round % 2 == 0;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SetUntilKilled(dir.path(), round, full, fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(round % 4 == 3 ? earlyUs(rng) : lateUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
    std::string acks = ReadAll(fds[0]);
    ::close(fds[0]);

    // A kill before the first start made save.db leaves none; otherwise it must be whole.
    if (fs::exists(dir.path() / "save.db")) {
      ASSERT_EQ(storetest::IntegrityOf(dir.path() / "save.db"), "ok");
    } else {
      ASSERT_EQ(acks, "");
    }
    std::string error;
    engine::StoreOpenReport report;
    auto store = KeyValueStore::Open(dir.path(), error, {}, &report);
    ASSERT_TRUE(store) << error;
    ASSERT_FALSE(report.recovered) << (report.errors.empty() ? "" : report.errors.front());

    // A line cut by the kill was not acknowledged in full: only whole lines count.
    std::istringstream lines(acks.substr(0, acks.rfind('\n') + 1));
    long i = -1, lastAcked = -1;
    while (lines >> i) {
      std::string key = "k" + std::to_string(i);
      switch (i % 3) {
        case 0: ASSERT_EQ(store->GetInt(key), static_cast<int>(i)) << key; break;
        case 1: ASSERT_EQ(store->GetFloat(key), static_cast<float>(i) * 0.5f) << key; break;
        default: ASSERT_EQ(store->GetString(key), "v" + std::to_string(i)) << key; break;
      }
      lastAcked = i;
      ++acknowledged;
    }
    if (lastAcked < 0) {
      ++killedDuringOpen;
    } else {
      // The next set may have landed without being reported, never one before.
      auto last = store->GetInt("last");
      ASSERT_TRUE(last);
      EXPECT_GE(*last, lastAcked);
      EXPECT_LE(*last, lastAcked + 1);
    }
  }
  EXPECT_GT(acknowledged, 0);
  std::printf("[ info     ] %d kills, %ld acknowledged sets checked, %d kills before the first set\n",
              rounds, acknowledged, killedDuringOpen);
}

// A batch reaches the disk whole at its commit: a process that dies inside it leaves none of
// its writes; a nested batch commits with the outermost one.
TEST(StoreCrash, ABatchIsKeptWholeOrNotAtAll) {
  for (bool commit : {false, true}) {
    storetest::TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string error;
      auto store = KeyValueStore::Open(dir.path(), error);
      if (!store) ::_exit(3);
      store->SetInt("before", 1);
      if (!store->BeginBatch()) ::_exit(4);
      store->SetString("Money", "260");
      {
        engine::StoreBatch inner(store.get());
        store->SetInt("InResearchX", 1);
      }
      store->DeleteKey("before");
      if (store->GetInt("InResearchX") != 1) ::_exit(5);  // reads see the batch at once
      if (commit && !store->CommitBatch()) ::_exit(6);
      ::_exit(0);  // no destructor: as abrupt as a kill
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::string error;
    auto store = KeyValueStore::Open(dir.path(), error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->HasKey("Money"), commit);
    EXPECT_EQ(store->HasKey("InResearchX"), commit);
    EXPECT_EQ(store->HasKey("before"), !commit);
  }
}
