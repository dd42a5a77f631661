// A research started or finished through its page, killed at a random moment: the money or
// diamonds and the research's own flags are always found together on the disk, never one
// without the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/Subprocess.h"
#include "engine/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMoney = 1e9, kDiamonds = 1e6;
constexpr int kCycles = 400;

// The chocolate factory's first research (1700 money, 240 s: 4 diamonds to finish at once)
// and its price cut that waits for it (740 money, 180 s: 3 diamonds, prices -15 %).
const char* const kCycle[] = {
    "click UIPage_Research/transform_十字形/UI_ResearchItem0",
    "click UIPage_Research/Btn_UpgradeResearchItem",
    "click UIPage_Research/Btn_FinishResearchingItem",
    "click UIPage_Research/transform_十字形/UI_ResearchItem3",
    "click UIPage_Research/Btn_UpgradeResearchItem",
    "click UIPage_Research/Btn_FinishResearchingItem",
    "delete Researched巧克力工厂Ⅰ",
    "delete Researched巧克力工厂消耗",
};

std::string Script() {
  std::string s =
      "set GuideID新手引导 bool true\nset CompleteGuide bool true\nset EnableOfflineMode bool false\n"
      "set BuildingLevel可可果工厂 int 1\nset BuildingLevel巧克力工厂 int 1\n"
      "set Money double 1000000000\nset Diamond double 1000000\n"
      "restart\nadvance 9\nopen UIPage_Research 巧克力工厂\nadvance 0.2\n";
  // The first item is selected on opening; select the price cut once so that every cycle's
  // first click is a change of selection.
  s += std::string(kCycle[3]) + "\n";
  for (int i = 0; i < kCycles; ++i)
    for (const char* c : kCycle) s += std::string(c) + "\n";
  return s;
}
constexpr int kSetupLines = 12;

// What the save holds between two commands of the cycle.
struct Saved {
  double money, diamonds;
  bool runningFirst, doneFirst, runningCut, doneCut;
  int priceBuff;
  bool operator==(const Saved&) const = default;
};

std::vector<Saved> ConsistentStates() {
  std::vector<Saved> out;
  for (int c = 0; c <= kCycles; ++c) {
    const double m = kMoney - c * (1700.0 + 740.0), d = kDiamonds - c * 7.0;
    const int buff = 15 * c;
    // After c whole cycles, then after each write of the next one.
    out.push_back({m, d, false, false, false, false, buff});
    out.push_back({m - 1700, d, true, false, false, false, buff});
    out.push_back({m - 1700, d - 4, false, true, false, false, buff});
    out.push_back({m - 2440, d - 4, false, true, true, false, buff});
    out.push_back({m - 2440, d - 7, false, true, false, true, buff + 15});
    out.push_back({m - 2440, d - 7, false, false, false, true, buff + 15});
  }
  return out;
}

double ReadDouble(engine::KeyValueStore& store, const char* key, double fallback) {
  auto text = store.GetString(key);
  return text ? std::stod(*text) : fallback;
}
bool ReadBool(engine::KeyValueStore& store, const std::string& key) { return store.GetInt(key).value_or(0) == 1; }

}  // namespace

TEST(ResearchKill, MoneyAndResearchSurviveAKillTogether) {
  const std::vector<Saved> consistent = ConsistentStates();
  const std::string script = Script();
  std::mt19937 rng(20261231);
  int midCycle = 0;
  for (int round = 0; round < 8; ++round) {
    TempDir save;
    Subprocess game({SW_GAME_BINARY, "--headless", "--save", save.path.string(), "--assets", SW_SOURCE_ASSETS, "--seed",
                     "1", "--clock", "2026-12-30T10:00:00", "--script", "-"});
    game.Write(script);
    game.CloseInput();
    // The output is drained all the time, so that the game never waits on a full pipe (it
    // would then always be killed between two commands), and the kill comes at a random time.
    std::atomic<int> acknowledged{0};
    std::atomic<bool> ended{false};
    std::thread reader([&] {
      std::string line;
      while (game.ReadLine(line)) ++acknowledged;
      ended = true;
    });
    while (acknowledged < kSetupLines + 1 && !ended) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (ended) {
      reader.join();
      game.Wait();
      FAIL() << "the game ended before the cycles began:\n" << game.ReadAllErr();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150000)(rng)));
    game.Kill(SIGKILL);
    reader.join();
    game.Wait();

    std::string error;
    auto store = engine::KeyValueStore::Open(save.path, error);
    ASSERT_TRUE(store) << error;
    const Saved saved{ReadDouble(*store, "Money", -1),
                      ReadDouble(*store, "Diamond", -1),
                      ReadBool(*store, "InResearch巧克力工厂Ⅰ"),
                      ReadBool(*store, "Researched巧克力工厂Ⅰ"),
                      ReadBool(*store, "InResearch巧克力工厂消耗"),
                      ReadBool(*store, "Researched巧克力工厂消耗"),
                      store->GetInt("PriceBuffByResearch巧克力工厂").value_or(0)};
    const bool found = std::find(consistent.begin(), consistent.end(), saved) != consistent.end();
    EXPECT_TRUE(found) << "round " << round << ": money " << saved.money << ", diamonds " << saved.diamonds
                       << ", first running/done " << saved.runningFirst << saved.doneFirst << ", price cut running/done "
                       << saved.runningCut << saved.doneCut << ", price buff " << saved.priceBuff;
    midCycle += saved.money != kMoney;
  }
  EXPECT_GT(midCycle, 0) << "no kill landed after a research had started";
}
