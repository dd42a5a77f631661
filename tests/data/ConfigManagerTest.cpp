// Loading the configuration objects.
#include "core/ConfigManager.h"
#include "data/DataTestGame.h"

using engine::LogLevel;

namespace {

using ConfigManagerTest = DataTestGame;

TEST_F(ConfigManagerTest, LoadsEachTypeFromItsFile) {
  auto* config = GameEntry::Config();
  ASSERT_NE(config, nullptr);
  ASSERT_NE(config->GetConfig<GameConfig>(), nullptr);
  auto* test = config->GetConfig<TestConfig>();
  ASSERT_NE(test, nullptr);
  EXPECT_TRUE(test->ShowTestButton);
  EXPECT_FALSE(test->AdOpen);
  EXPECT_TRUE(test->ShowFPS);
  // The lookup goes by the exact type asked for. Config itself has no entry even while GameConfig
  // and TestConfig are loaded.
  EXPECT_EQ(config->GetConfig<Config>(), nullptr);
}

TEST_F(ConfigManagerTest, AFileThatFailsLeavesItsTypeWithoutAnEntry) {
  auto* config = GameEntry::Config();
  ASSERT_NE(config, nullptr);
  // The game has already loaded both types from the fixture. This second load must also drop the
  // earlier TestConfig, not keep it when the new text, cut off inside a value, cannot be parsed.
  config->Load([](const std::string& path) -> std::optional<std::string> {
    if (path == "Configs/TestConfig.json") return std::string("{\"AdOpen\": tr");
    return std::string("{}");
  });
  EXPECT_EQ(config->GetConfig<TestConfig>(), nullptr);
  EXPECT_NE(config->GetConfig<GameConfig>(), nullptr);
  bool named = false;
  for (const auto& [level, text] : logs) {
    // Only the start of the message is compared, which leaves the reason after the colon free to
    // change.
    named |= level == LogLevel::Error && text.starts_with("配置文件TestConfig加载失败:");
  }
  EXPECT_TRUE(named);
}

}  // namespace
