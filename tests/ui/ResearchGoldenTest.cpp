// The research centre, both research trees (with a done, a running and locked researches)
// and the vault page, in Chinese and English, compared with tests/golden/research_*.png
// within a tolerance (SW_UPDATE_GOLDEN=1 rewrites them; look at them before committing).
// The pages are drawn over a bare scene, so that changes of the map do not move them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../support/GameFixture.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/ScenarioCommands.h"
#include "data/DataManager.h"
#include "data/ResearchActions.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "ui/UIManager.h"
#include "ui/UIPageData.h"

namespace {

namespace fs = std::filesystem;
const fs::path kGolden = fs::path(SW_TEST_FIXTURES).parent_path() / "golden";

class NoHost : public ScenarioHost {
 public:
  void Advance(double) override {}
  void Frame(double) override {}
  bool Restart(std::string&) override { return false; }
  void Quit() override {}
  bool LoggedSincePrevious(std::string_view, std::string_view) const override { return false; }
  void MarkLog() override {}
};

struct Language {
  SystemLanguage language;
  const char* suffix;
};

class ResearchGoldenTest : public GameFixture, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    if (!engine::FontLibrary().available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    test.UseSourceAssets();
    LocalizationManager::SetDeviceLanguageOverride(GetParam().language);
    StartGame();
    for (const char* id : {"可可果工厂", "巧克力工厂", "金库", "甜品中转站", "飞艇装货区"}) Set(id, 1);
    store().SetDouble("Money", 5000);
    store().SetDouble("Diamond", 40);
    for (int i = 0; i < 600; ++i) game().Step(1.0 / 60);  // the loading page has gone
  }
  void TearDown() override { LocalizationManager::SetDeviceLanguageOverride(std::nullopt); }
  GameDataManager& store() { return *GameEntry::GameData(); }
  DataManager& data() { return *GameEntry::Data(); }
  void Set(const char* building, int level) { store().SetInt(std::string("BuildingLevel") + building, level); }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) game().Step(1.0 / 60);
  }
  void OpenResearch(const char* building, const char* select) {
    auto record = std::make_shared<UIPage_ResearchData>();
    record->ResearchUIData = data().GetSweetResearchUIData(building);
    record->SelectResearchSweetData = data().GetResearchSweetData(select);
    ASSERT_NE(GameEntry::UI()->OpenUI("UIPage_Research", PageLayer::PopUI, record), nullptr);
    Run(1.5);
  }
  engine::Image Screenshot() {
    NoHost host;
    const fs::path file = fs::temp_directory_path() / ("sw_research_" + std::to_string(::getpid()) + ".png");
    ScenarioCall call{host, 1, {file.string()}, file.string(), {}, {}};
    const auto* command = ScenarioCommands::Global().Find("screenshot");
    EXPECT_TRUE(command && command->handler(call)) << call.error;
    engine::Image img;
    EXPECT_TRUE(engine::LoadPng(file.string(), img));
    fs::remove(file);
    return img;
  }
  void ExpectMatchesGolden(const std::string& page) {
    const engine::Image frame = Screenshot();
    const std::string name = "research_" + page + "_" + GetParam().suffix + ".png";
    const fs::path golden = kGolden / name;
    const char* update = std::getenv("SW_UPDATE_GOLDEN");
    if ((update && *update == '1') || !fs::exists(golden)) {
      ASSERT_TRUE(engine::SavePng(golden.string(), frame));
      if (!(update && *update == '1')) FAIL() << "golden image " << golden << " was missing and has been written; review it";
      return;
    }
    engine::Image expected;
    ASSERT_TRUE(engine::LoadPng(golden.string(), expected));
    engine::ImageDifference d = engine::CompareImages(frame, expected, 48);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LT(d.meanChannelDelta, 3.0) << name;
    EXPECT_LT(d.differingFraction, 0.03) << name;
    if (::testing::Test::HasFailure()) {
      const fs::path actual = fs::temp_directory_path() / ("actual_" + name);
      engine::SavePng(actual.string(), frame);
      ADD_FAILURE() << "this frame was written to " << actual;
    }
  }
};

TEST_P(ResearchGoldenTest, TheCentreWithARunningResearch) {
  ASSERT_EQ(research_actions::Start(*data().GetResearchSweetData("巧克力工厂Ⅰ")), ResearchStart::Started);
  ASSERT_NE(GameEntry::UI()->OpenUI("UIPage_ResearchCentre", PageLayer::PopUI), nullptr);
  Run(1.5);
  ExpectMatchesGolden("centre");
}

TEST_P(ResearchGoldenTest, TheCrossTreeWithDoneRunningAndLockedResearch) {
  store().SetBool("Researched巧克力工厂Ⅰ", true);
  ASSERT_EQ(research_actions::Start(*data().GetResearchSweetData("巧克力工厂消耗")), ResearchStart::Started);
  OpenResearch("巧克力工厂", "巧克力工厂消耗");
  ExpectMatchesGolden("cross");
}

TEST_P(ResearchGoldenTest, TheVaultsColumnWithALockedResearchSelected) {
  Set("金库", 5);
  store().SetBool("Researched金库Ⅰ", true);
  OpenResearch("金库", "金库Ⅲ");
  ExpectMatchesGolden("column");
}

TEST_P(ResearchGoldenTest, TheVaultPageOffersItsUpgrade) {
  Set("金库", 2);
  auto record = std::make_shared<UIPage_TreasuryData>();
  ASSERT_NE(GameEntry::UI()->OpenUI("UIPage_Treasury", PageLayer::PopUI, record), nullptr);
  Run(1.5);
  ExpectMatchesGolden("vault");
}

INSTANTIATE_TEST_SUITE_P(Languages, ResearchGoldenTest,
                         ::testing::Values(Language{SystemLanguage::ChineseSimplified, "zh"},
                                           Language{SystemLanguage::English, "en"}),
                         [](const auto& info) { return std::string(info.param.suffix); });

}  // namespace
