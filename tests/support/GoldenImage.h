#pragma once
// Screenshots through the scenario runner's "screenshot" command (the software renderer under
// SDL's dummy driver) and their comparison with tests/golden/<name> within a tolerance.
// SW_UPDATE_GOLDEN=1 rewrites the goldens; a missing golden is written and the test fails, so
// that someone looks at it before it is committed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ScenarioCommands.h"
#include "engine/render/Image.h"

namespace golden {

namespace fs = std::filesystem;

inline fs::path Folder() { return fs::path(SW_TEST_FIXTURES).parent_path() / "golden"; }

class NoHost : public ScenarioHost {
 public:
  void Advance(double) override {}
  void Frame(double) override {}
  bool Restart(std::string&) override { return false; }
  void Quit() override {}
  bool LoggedSincePrevious(std::string_view, std::string_view) const override { return false; }
  void MarkLog() override {}
};

inline engine::Image Screenshot(const std::string& name) {
  NoHost host;
  const fs::path file = fs::temp_directory_path() / ("sw_golden_" + std::to_string(::getpid()) + "_" + name);
  ScenarioCall call{host, 1, {file.string()}, file.string(), {}, {}};
  const auto* command = ScenarioCommands::Global().Find("screenshot");
  EXPECT_NE(command, nullptr);
  EXPECT_TRUE(command && command->handler(call)) << call.error;
  engine::Image img;
  EXPECT_TRUE(engine::LoadPng(file.string(), img));
  fs::remove(file);
  return img;
}

inline void ExpectMatches(const engine::Image& frame, const std::string& name) {
  const fs::path file = Folder() / name;
  const char* update = std::getenv("SW_UPDATE_GOLDEN");
  const bool rewrite = update && *update == '1';
  if (rewrite || !fs::exists(file)) {
    ASSERT_TRUE(engine::SavePng(file.string(), frame));
    if (!rewrite) FAIL() << "golden image " << file << " was missing and has been written; review it";
    return;
  }
  engine::Image expected;
  ASSERT_TRUE(engine::LoadPng(file.string(), expected));
  engine::ImageDifference d = engine::CompareImages(frame, expected, 48);
  ASSERT_TRUE(d.sameSize) << name;
  EXPECT_LT(d.meanChannelDelta, 3.0) << name;
  EXPECT_LT(d.differingFraction, 0.03) << name;
  if (::testing::Test::HasFailure()) {
    const fs::path actual = fs::temp_directory_path() / ("actual_" + name);
    engine::SavePng(actual.string(), frame);
    ADD_FAILURE() << "this frame was written to " << actual;
  }
}

}  // namespace golden
