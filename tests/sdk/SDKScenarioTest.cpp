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

// The scenarios check what they mean themselves (expect-event, ads expect, expect-log); run
// here, they also run under the sanitizers.
TEST(SDKScenarioTest, EveryRewardedPathEndsAsItShould) {
  Outcome r = RunScenario("sdk_rewarded.scn");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(SDKScenarioTest, InterstitialsWaitForTheOpeningCooldownAndTheirInterval) {
  Outcome r = RunScenario("sdk_interstitial.scn");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
