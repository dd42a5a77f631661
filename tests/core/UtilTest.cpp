// The device rating, the quality profiles, reading assets and the vibration setting.
#include <gtest/gtest.h>

#include "core/GameEntry.h"
#include "core/Util.h"
#include "support/GameFixture.h"

using engine::LogLevel;

namespace {

// Checks the pure rules first, with made-up devices and settings, and then the same rules at work
// in a started game. RateDevice turns facts about the machine into a level, QualityProfile turns a
// level into settings on top of the current ones, and start-up applies both. The remaining tests
// cover asset reading, vibration and the network report, mostly through what they log. This helper
// fills in the four facts the rating table varies.
DeviceFacts Device(int vendor, int cores, int graphicsMB, int systemMB) {
  DeviceFacts d;
  d.graphicsDeviceVendorID = vendor;
  d.processorCount = cores;
  d.graphicsMemorySize = graphicsMB;
  d.systemMemorySize = systemMB;
  return d;
}

TEST(DeviceRatingTest, Table) {
  // The rows sit on the limits. 4096 MB of graphics and 8192 MB of system memory are just enough
  // for High; 2048 and 4096 are just enough for Mid, and 4095 is Low. The weaker of the two
  // memories decides, so 1024 MB of graphics is Low even beside 16384 MB. Unknown facts are -1 and
  // rate as Low.
  struct Case {
    DeviceFacts facts;
    DevicePerformanceLevel level;
  } cases[] = {
      {Device(32902, 16, 8192, 32768), DevicePerformanceLevel::Low},  // Intel, whatever else
      {Device(4318, 4, 8192, 32768), DevicePerformanceLevel::Low},    // four cores
      {Device(4318, 8, 4096, 8192), DevicePerformanceLevel::High},
      {Device(4318, 8, 4096, 6144), DevicePerformanceLevel::Mid},
      {Device(4318, 8, 3072, 16384), DevicePerformanceLevel::Mid},
      {Device(4318, 8, 2048, 4096), DevicePerformanceLevel::Mid},
      {Device(4318, 8, 2048, 4095), DevicePerformanceLevel::Low},
      {Device(4318, 8, 1024, 16384), DevicePerformanceLevel::Low},
      {Device(-1, 8, -1, 16384), DevicePerformanceLevel::Low},  // graphics memory unknown
      {Device(4318, -1, 8192, 16384), DevicePerformanceLevel::Low},
  };
  // The cases share one assertion, so the facts are printed to tell which row failed.
  for (const Case& c : cases)
    EXPECT_EQ(Util::RateDevice(c.facts), c.level)
        << c.facts.graphicsDeviceVendorID << " " << c.facts.processorCount << " " << c.facts.graphicsMemorySize
        << " " << c.facts.systemMemorySize;
}

TEST(QualityProfileTest, ProfilesAndVerticalSync) {
  QualitySettings current;
  // Neither off nor the usual 1, so a value carried over can be told from one that a profile sets.
  current.vSyncCount = 2;
  const QualitySettings high = Util::QualityProfile(QualityLevel::High, current);
  EXPECT_EQ(high.pixelLightCount, 4);
  EXPECT_EQ(high.antiAliasing, 8);
  EXPECT_EQ(high.shadows, ShadowQuality::All);
  EXPECT_EQ(high.shadowResolution, ShadowResolution::VeryHigh);
  // High leaves vertical sync as it was; the two lower profiles turn it off.
  EXPECT_EQ(high.vSyncCount, 2);
  const QualitySettings mid = Util::QualityProfile(QualityLevel::Mid, current);
  EXPECT_EQ(mid.pixelLightCount, 2);
  EXPECT_EQ(mid.antiAliasing, 2);
  EXPECT_EQ(mid.shadows, ShadowQuality::HardOnly);
  EXPECT_EQ(mid.shadowResolution, ShadowResolution::Medium);
  EXPECT_EQ(mid.vSyncCount, 0);
  // Differs from what the other two profiles set, which shows that the low profile carries this
  // field over from the settings passed in.
  current.shadowResolution = ShadowResolution::Low;
  const QualitySettings low = Util::QualityProfile(QualityLevel::Low, current);
  EXPECT_EQ(low.antiAliasing, 0);
  EXPECT_EQ(low.shadows, ShadowQuality::Disable);
  EXPECT_EQ(low.shadowResolution, ShadowResolution::Low);  // unchanged
  EXPECT_EQ(low.vSyncCount, 0);
}

class UtilTest : public GameFixture {};

TEST_F(UtilTest, StartUpRatesTheDeviceAndAppliesItsProfile) {
  StartGame();  // the fixture's device: 4096 MB graphics, 6144 MB memory
  // Graphics memory would suffice for High, but 6144 MB of system memory is below 8192, as in the
  // table's fourth row.
  EXPECT_TRUE(logs.Has(LogLevel::Info, "最终设备评级:Mid"));
  EXPECT_TRUE(logs.Has(LogLevel::Info, "显存:4096"));
  EXPECT_TRUE(logs.Has(LogLevel::Info, "CPU核心数:8"));
  // A fact that could not be determined is logged as unknown rather than as a no.
  EXPECT_TRUE(logs.Has(LogLevel::Info, "是否支持稀疏纹理:未知"));
  EXPECT_EQ(GameEntry::Util()->Quality().level, QualityLevel::Mid);
  EXPECT_EQ(GameEntry::Util()->Quality().vSyncCount, 0);
}

TEST(ThisMachineTest, FactsReadAndRated) {
  // Reads the real machine, so just a lower bound can be expected. Graphics memory is left out
  // because it may be unknown.
  const DeviceFacts facts = DeviceFacts::ReadThisMachine();
  EXPECT_GT(facts.processorCount, 0);
  EXPECT_GT(facts.systemMemorySize, 0);
}

TEST_F(UtilTest, ReadsFilesOfTheAssetsFolderOnly) {
  WriteAsset("Configs/TestConfig.json", R"({"a":1})");
  StartGame();
  // The start may log errors of its own in this nearly empty assets folder, and the counts below
  // are exact.
  logs.Clear();
  Util& util = *GameEntry::Util();
  EXPECT_EQ(util.ReadFromStreamAssets("Configs/TestConfig.json"), R"({"a":1})");
  EXPECT_EQ(util.ReadFromStreamAssets("Configs/Missing.json"), std::nullopt);
  EXPECT_EQ(logs.Starting(LogLevel::Error, "读取文件失败:").size(), 1u);
  // A parent path, one that climbs out from inside, an absolute path and an empty one. They are
  // refused by their form, whether or not such a file exists.
  for (const char* outside : {"../save.db", "Configs/../../x", "/etc/passwd", ""})
    EXPECT_EQ(util.ReadFromStreamAssets(outside), std::nullopt) << outside;
  // One error for the missing file and one for each of the four refused paths.
  EXPECT_EQ(logs.Errors(), 5);
}

TEST_F(UtilTest, VibratesOnlyWhenEnabled) {
  StartGame();
  Util& util = *GameEntry::Util();
  // Nothing was stored yet in this save, so vibration is on by default.
  EXPECT_TRUE(util.IsEnableVibrate());
  util.Vibrate(VibrateType::POP);
  EXPECT_EQ(logs.Starting(LogLevel::Info, "震动").size(), 1u);
  util.SetIsEnableVibrate(false);
  util.Vibrate(VibrateType::POP);
  // Still the one line from before, so the second call did nothing.
  EXPECT_EQ(logs.Starting(LogLevel::Info, "震动").size(), 1u);
  EXPECT_FALSE(util.IsEnableVibrate());
}

TEST_F(UtilTest, NetworkStateIsLogged) {
  StartGame();
  // The result depends on the machine running the test, so neither answer is expected; the test
  // asks only that the log agrees with the returned value.
  const bool reachable = GameEntry::Util()->IsNetworkReachability();
  EXPECT_EQ(logs.Starting(LogLevel::Info, "当前网络环境:").size(), 1u);
  EXPECT_EQ(logs.Has(LogLevel::Info, "当前网络环境:无网络"), !reachable);
}

}  // namespace
