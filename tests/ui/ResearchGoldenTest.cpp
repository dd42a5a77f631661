// The research centre, both research trees (with a done, a running and locked researches)
// and the vault page, in Chinese and English, compared with tests/golden/research_*.png
// within a tolerance (SW_UPDATE_GOLDEN=1 rewrites them; look at them before committing).
// The pages are drawn over a bare scene, so that changes of the map do not move them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../support/GameFixture.h"
#include "../support/GoldenImage.h"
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
// Renders four research and vault views in two languages and compares each with a stored image.
// SetUp sets the language, starts the game, writes buildings and balances into the store and lets
// the loading page pass. Each test then arranges the research state before it opens its page,
// waits for the picture to settle and calls ExpectMatchesGolden. The language's suffix goes into
// both the image name and the test name.
struct Language {
  SystemLanguage language;
  const char* suffix;
};

class ResearchGoldenTest : public GameFixture, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    // Without a font for the Chinese glyphs no picture could match. Skipping here leaves SetUp at
    // once, so no game is started, while TearDown still runs.
    if (!engine::FontLibrary().available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    test.UseSourceAssets();
    // Set before the start, so that the game comes up in this language. TearDown clears it, since
    // the override outlives the test's game.
    LocalizationManager::SetDeviceLanguageOverride(GetParam().language);
    StartGame();
    for (const char* id : {"可可果工厂", "巧克力工厂", "金库", "甜品中转站", "飞艇装货区"}) Set(id, 1);
    store().SetDouble("Money", 5000);
    store().SetDouble("Diamond", 40);
    // 600 frames of 1/60 s are ten seconds.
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
    // The record tells the page which building's tree to show and which research to select in it.
    auto record = std::make_shared<UIPage_ResearchData>();
    record->ResearchUIData = data().GetSweetResearchUIData(building);
    record->SelectResearchSweetData = data().GetResearchSweetData(select);
    ASSERT_NE(GameEntry::UI()->OpenUI("UIPage_Research", PageLayer::PopUI, record), nullptr);
    Run(1.5);
  }
  engine::Image Screenshot() {
    return golden::Screenshot("frame.png");
  }
  void ExpectMatchesGolden(const std::string& page) {
    const engine::Image frame = Screenshot();
    // For example, page "cross" with suffix "en" gives research_cross_en.png.
    const std::string name = "research_" + page + "_" + GetParam().suffix + ".png";
    golden::ExpectMatches(frame, name);
  }
};

TEST_P(ResearchGoldenTest, TheCentreWithARunningResearch) {
  // Started before the page opens, so the centre shows it running from its first frame.
  ASSERT_EQ(research_actions::Start(*data().GetResearchSweetData("巧克力工厂Ⅰ")), ResearchStart::Started);
  ASSERT_NE(GameEntry::UI()->OpenUI("UIPage_ResearchCentre", PageLayer::PopUI), nullptr);
  Run(1.5);
  ExpectMatchesGolden("centre");
}

TEST_P(ResearchGoldenTest, TheCrossTreeWithDoneRunningAndLockedResearch) {
  // 巧克力工厂消耗 waits for 巧克力工厂Ⅰ, so that one is marked done first. Otherwise Start would answer
  // Locked.
  store().SetBool("Researched巧克力工厂Ⅰ", true);
  ASSERT_EQ(research_actions::Start(*data().GetResearchSweetData("巧克力工厂消耗")), ResearchStart::Started);
  OpenResearch("巧克力工厂", "巧克力工厂消耗");
  ExpectMatchesGolden("cross");
}

TEST_P(ResearchGoldenTest, TheVaultsColumnWithALockedResearchSelected) {
  // Only the first research is done, so the selected 金库Ⅲ is still locked and the info panel shows
  // that state.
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
