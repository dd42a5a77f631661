// The bundle's scenarios (tests/scenarios/sdk_*.scn) run end to end by the game binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Subprocess.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

Outcome RunScenario(const std::string& name) {
  char tmpl[] = "/tmp/sw_sdk_scn_XXXXXX";
  const fs::path save = mkdtemp(tmpl);
  std::ifstream in(fs::path(SW_TEST_FIXTURES).parent_path() / "scenarios" / name);
  std::stringstream script;
  script << in.rdbuf();
  // The game inherits the test environment, where no consent form is required.
  Outcome r;
  r.status = RunGame({"--headless", "--save", save.string(), "--assets", SW_SOURCE_ASSETS, "--seed", "1", "--clock",
                      "2026-12-30T10:00:00", "--script", "-"},
                     script.str(), r.out, r.err);
  fs::remove_all(save);
  return r;
}

std::string LastLine(const std::string& out) {
  std::string line, last;
  std::istringstream s(out);
  while (std::getline(s, line))
    if (line.starts_with("{")) last = line;
  return last;
}

TEST(SDKScenarioTest, EveryRewardedPathEndsAsItShould) {
  Outcome r = RunScenario("sdk_rewarded.scn");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string events = LastLine(r.out);
  EXPECT_NE(events.find("ad_aa_Total_Event:ad_ad_getmoney_Reward_Done"), std::string::npos);
  EXPECT_EQ(events.find("ad_ad_doubleMoney_Reward_Done"), std::string::npos) << "the skipped one earned nothing";
  EXPECT_NE(events.find("ad_Reward_Count_1"), std::string::npos);
}

TEST(SDKScenarioTest, InterstitialsWaitForTheOpeningCooldownAndTheirInterval) {
  Outcome r = RunScenario("sdk_interstitial.scn");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(R"("interstitialCount":2)"), std::string::npos);
  EXPECT_NE(LastLine(r.out).find("ad_Interstitial_Count_1"), std::string::npos);
}

}  // namespace
