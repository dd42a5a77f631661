// Screenshots of the reward and offer pages in Chinese and in English, compared with
// tests/golden/ui_reward_*.png within a tolerance (SW_UPDATE_GOLDEN=1 rewrites them; look at
// them before committing). The map's shapes are switched off so that a page's golden does not
// change with the factory's looks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "../support/GameFixture.h"
#include "../support/GoldenImage.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/ScenarioCommands.h"
#include "data/DataManager.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/SceneShapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/PanelKit.h"
#include "ui/UIManager.h"
#include "ui/UIPage_AdGetReward.h"
#include "ui/UIPage_Loading.h"
#include "ui/UIPage_PopReward.h"

namespace {

namespace fs = std::filesystem;
// Simulated time moves in steps of a sixtieth of a second. The loops below count seconds by adding
// this value and never read the wall clock, so a page is photographed at the same frame on a slow
// machine as on a fast one.
constexpr double kFrame = 1.0 / 60;

// One page to photograph: open shows it, settle is the simulated seconds its entrance gets, taps
// are button paths clicked after that, and name becomes part of the golden file's name.
struct Shot {
  const char* name;
  std::function<void()> open;
  double settle;
  std::vector<const char*> taps;
};

struct DrawCase {
  SystemLanguage language;
  const char* tag;
};

// Runs the test body once per DrawCase, each time in a newly started game, so the two languages
// share no pages or player data.
class RewardPagesDrawTest : public GameFixture, public ::testing::WithParamInterface<DrawCase> {
 protected:
  void SetUp() override {
    test.UseSourceAssets();
    test.options.scene = "Factory";
    // The override is in place before the game starts, so the first texts are already in the
    // tested language. It is static and outlives the game, which is why TearDown clears it for the
    // tests that follow.
    LocalizationManager::SetDeviceLanguageOverride(GetParam().language);
    StartGame();
    GameEntry::GameData()->SetBool("CompleteGuide", true);
    GameEntry::GameData()->SetBool("GuideID新手引导", true);
    ASSERT_TRUE(test.Restart(true, 0));
    // The t == 0 test forces one step before the loading page is looked for. Without it, a page
    // not yet opened would pass for one already gone. Twelve seconds is the cap.
    for (double t = 0; t < 12 && (t == 0 || GameEntry::UI()->GetUI<UIPage_Loading>()); t += kFrame) game().Step(kFrame);
    Run(0.5);
  }
  void TearDown() override { LocalizationManager::SetDeviceLanguageOverride(std::nullopt); }
  void Run(double seconds) {
    // The small margin absorbs rounding in the repeated additions, so Run(0.1) makes 6 steps and
    // not a seventh.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) game().Step(kFrame);
  }
  void HideTheMap() {
    // Switches off the renderers that exist at this moment; one created later would still be
    // drawn.
    for (engine::Transform* root : game().runtime().scene().roots()) {
      for (auto* r : root->gameObject().GetComponentsInChildren<engine::ShapeRenderer>(true)) r->SetEnabled(false);
      // The map's signs and tips too.
      for (auto* b : root->gameObject().GetComponentsInChildren<engine::BillboardRenderer>(true)) b->SetEnabled(false);
    }
  }
  engine::Image Screenshot(const std::string& name) {
    return golden::Screenshot(name);
  }
  void ExpectMatchesGolden(const engine::Image& frame, const std::string& name) {
    golden::ExpectMatches(frame, name);
  }
};

TEST_P(RewardPagesDrawTest, EveryRewardPageMatchesItsGoldenImage) {
  if (!engine::FontLibrary().available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
  HideTheMap();
  UIManager& ui = *GameEntry::UI();
  // The inner lambda runs long after open has returned, so it copies the page pointer; the string
  // literal behind it lives for the whole program.
  auto open = [&ui](const char* page) { return [&ui, page] { ui.OpenUI(page, PageLayer::PopUI); }; };
  const Shot shots[] = {
      {"adreward", [] { UIPage_AdGetReward::Open(AdRewardType::Money); }, 1, {}},
      {"offline",
       [&ui] {
         GameEntry::GameData()->SetBool("EnableOfflineMode", true);
         // An exit time one hour back gives the page 3600 seconds of absence to pay for, and it
         // has to be set before the page opens.
         GameEntry::Data()->SetExitGameTime(engine::Clock::Now().AddSeconds(-3600));
         ui.OpenUI("UIPage_OffLine", PageLayer::PopUI);
       },
       1, {}},
      {"double", open("UIPage_DoubleMoney"), 1, {}},
      {"popreward",
       [] {
         // The reference matters: the tasks are marked in the stored data, and OpenStepReward
         // refuses a step that is not done.
         for (SweetTaskData& t : GameEntry::Data()->GetAllSweetTaskData())
           if (t.StepID == 1) t.SetIsCompleted(true);
         UIPage_PopReward::OpenStepReward(RewardBoxStartForm::TaskBubble);
       },
       4, {}},
      {"airship", open("UIPage_AirShip"), 1, {}},
      {"cake", open("UIPage_Cake"), 1, {}},
      {"help", open("UIPage_Help"), 1, {"UIPage_Help/Btn_Help"}},
      {"daily", open("UIPage_DailyReward"), 1, {}},
  };
  // The shots share one game, so what an earlier one changed, such as the finished tasks of step
  // 1, is still there for the later ones. Reordering them can change the pictures.
  for (const Shot& shot : shots) {
    shot.open();
    Run(shot.settle);
    for (const char* tap : shot.taps) EXPECT_TRUE(engine::ui::PanelKit::Get().Click(tap).ok()) << tap;
    Run(0.1);
    // The help page in Chinese, for example, is compared with ui_reward_help_zh.png.
    ExpectMatchesGolden(Screenshot(shot.name), std::string("ui_reward_") + shot.name + "_" + GetParam().tag + ".png");
    ui.CloseAllPopUI();
    // Half a second lets the closed page leave before the next one is opened over the same map.
    Run(0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardPagesDrawTest,
                         ::testing::Values(DrawCase{SystemLanguage::ChineseSimplified, "zh"},
                                           DrawCase{SystemLanguage::English, "en"}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
