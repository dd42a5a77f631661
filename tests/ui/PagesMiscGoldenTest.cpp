// Golden screenshots of the task, settings and rating pages and the debug panel in Chinese and
// English. The pages stand alone over an empty map (the loading page hidden, so that nothing
// else opens below them).
#include <gtest/gtest.h>

#include "../support/GameFixture.h"
#include "../support/GoldenImage.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "ui/UIGM.h"
#include "ui/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct GoldenCase {
  const char* page;  // a page name, or "UIGM" for the debug panel
  SystemLanguage language;
  const char* golden;
};

class PagesMiscGolden : public GameFixture, public ::testing::WithParamInterface<GoldenCase> {
 protected:
  void SetUp() override {
    test.UseSourceAssets();
    LocalizationManager::SetDeviceLanguageOverride(GetParam().language);
  }
  void TearDown() override { LocalizationManager::SetDeviceLanguageOverride(std::nullopt); }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) game().Step(kFrame);
  }
};

TEST_P(PagesMiscGolden, MatchesItsGoldenImage) {
  const GoldenCase& c = GetParam();
  StartGame();
  GameEntry::GameData()->SetInt("BuildingLevel巧克力工厂", 1);  // a ready task on the task page
  game().Step(kFrame);
  GameEntry::UI()->HideUI("UIPage_Loading");
  if (std::string_view(c.page) == "UIGM") {
    UIGM* gm = UIGM::Create();
    ASSERT_NE(gm, nullptr);
    gm->ShowGMPanel();
  } else {
    ASSERT_NE(GameEntry::UI()->OpenUI(c.page, PageLayer::PopUI), nullptr);
  }
  Run(2.0);  // past the opening animations and the first-time task notice
  golden::ExpectMatches(golden::Screenshot(c.golden), c.golden);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PagesMiscGolden,
    ::testing::Values(GoldenCase{"UIPage_Task", SystemLanguage::ChineseSimplified, "ui_task_zh.png"},
                      GoldenCase{"UIPage_Task", SystemLanguage::English, "ui_task_en.png"},
                      GoldenCase{"UIPage_Setting", SystemLanguage::ChineseSimplified, "ui_setting_zh.png"},
                      GoldenCase{"UIPage_Setting", SystemLanguage::English, "ui_setting_en.png"},
                      GoldenCase{"UIPage_HaoPing", SystemLanguage::ChineseSimplified, "ui_rating_zh.png"},
                      GoldenCase{"UIPage_HaoPing", SystemLanguage::English, "ui_rating_en.png"},
                      GoldenCase{"UIGM", SystemLanguage::ChineseSimplified, "ui_debug_panel.png"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
      std::string name = info.param.golden;
      name = name.substr(0, name.find('.'));
      return name;
    });

}  // namespace
