// The main screen and the top bar as a returning player gets them: the top bar's figures and
// "+N" animations, the hint bubble that follows the money boxes, and the offers that spawn
// the world's visitors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "../support/GameFixture.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/render/FontLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/AuthoredAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "data/TaskRecords.h"
#include "ui/UIMain.h"
#include "ui/UIPageData.h"
#include "ui/UIManager.h"
#include "ui/UIMian_TopResources.h"
#include "workers/HelpYunDaoStaff.h"
#include "world/CameraManager.h"

namespace {

// Length of one simulated frame in seconds. Waits are counted in such steps, so their length
// doesn't depend on how fast the machine runs.
constexpr double kFrame = 1.0 / 60;

// Fixture that plays the game by hand: a test starts it with StartReturning, sends events or
// presses buttons, steps frames with Run and reads the widgets of the two pages directly.
// StartReturning has to come first, since top and main are null until it has looked them up. They
// point at pages of the running game, so a further restart would need a new lookup.
class MainScreenTest : public GameFixture {
 protected:
  void SetUp() override { test.UseSourceAssets(); }
  // A player past the tutorial with the chocolate chain and the vault standing, at the task
  // step given, once the loading page has closed.
  void StartReturning(int taskStep = 2, bool keepLogs = false) {
    // The first start only provides a GameDataManager to write to. The restart below then boots
    // with these values already set, so the pages open for a returning player.
    StartGame();
    GameDataManager& data = *GameEntry::GameData();
    data.SetBool("CompleteGuide", true);
    data.SetBool("GuideID新手引导", true);
    data.SetBool("EnableOfflineMode", false);
    data.SetInt("BuildingLevel可可果工厂", 1);
    data.SetInt("BuildingLevel巧克力工厂", 1);
    data.SetInt("BuildingLevel金库", 1);
    data.SetInt("TaskStateID", taskStep);
    ASSERT_TRUE(test.Restart());
    Run(9);
    top = GameEntry::UI()->GetUI<UIMian_TopResources>();
    main = GameEntry::UI()->GetUI<UIMain>();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(main, nullptr);
    // Dropping the start-up messages lets a test see only what it caused itself. A test about
    // errors logged while the pages open has to pass keepLogs.
    if (!keepLogs) logs.Clear();
  }
  void Run(double seconds) {
    // The small margin absorbs the rounding that builds up in t. Run(0.5) makes 30 steps; without
    // the margin a sum just below 0.5 would add a 31st. A time between two frames is rounded up.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) game().Step(kFrame);
  }
  // The arguments go on with the types written at the call: 1500.0 as a double, and text as
  // std::string only if it is wrapped in one.
  void Send(EventID id, auto... args) { GameEntry::Event()->Send(id, args...); }

  UIMian_TopResources* top = nullptr;
  UIMain* main = nullptr;
};

TEST_F(MainScreenTest, TheTopBarShowsTheFiguresAndTheMoneyBarFillsUpToTheVault) {
  StartReturning();
  DataManager& data = *GameEntry::Data();
  const int capacity = data.CurCapacity();
  // With a capacity of zero all the cases below would set the same money, and the fills could not
  // differ.
  ASSERT_GT(capacity, 0);
  struct Case {
    double money;
    float fill;
  };
  // Empty, a quarter, full and over-full. For a capacity of 1000 that is 0, 250, 1000 and 3000,
  // and the last must stop at a fill of 1 instead of reaching 3.
  for (const Case c : {Case{0, 0.0f}, Case{capacity / 4.0, 0.25f}, Case{static_cast<double>(capacity), 1.0f},
                       Case{capacity * 3.0, 1.0f}}) {
    data.SetMoney(c.money);
    // No frame is stepped before the checks, so the bar has to refresh within the Send itself.
    Send(EventID::RefreshDataUI);
    EXPECT_EQ(top->Text_MoneyNumbers->text, Util::Num2String(data.Money())) << c.money;
    EXPECT_FLOAT_EQ(top->Image_MoneyProgress->fillAmount(), c.fill) << c.money;
  }
  EXPECT_EQ(top->Text_DiamondNumbers->text, Util::Num2String(data.Diamond()));
  EXPECT_EQ(top->Text_IncomeForMin->text, Util::Num2String(data.BaseMinuteGains()) + "/Min");
}

TEST_F(MainScreenTest, ARewardRisesAsPlusNThenFadesAndGoesHome) {
  StartReturning();
  engine::ui::Text* money = top->Text_AddMoneyNum;
  ASSERT_NE(top->DG_AddMoneyAni, nullptr);
  ASSERT_NE(top->DG_AddDiamondAni, nullptr);
  // The first argument selects the figure: 1 goes to the money text, 2 to the diamond text.
  Send(EventID::AddReward, 1, 1500.0);
  EXPECT_EQ(money->text, "+1.5K");
  EXPECT_TRUE(top->DG_AddMoneyAni->IsPlaying("AddMoneyAni"));
  // After 24 frames the label must still be almost opaque. This reads the alpha of its
  // CanvasGroup, while the check after the fade reads the text's own alpha.
  Run(0.4);
  EXPECT_GT(money->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.9f);
  Run(0.6);  // ended, then faded in 0.1 s
  EXPECT_FALSE(top->DG_AddMoneyAni->IsPlaying("AddMoneyAni"));
  EXPECT_FLOAT_EQ(money->alpha(), 0.0f);
  EXPECT_EQ(money->transform().localPosition(), glm::vec3(0, 5, 0));

  Send(EventID::AddReward, 2, 30.0);
  EXPECT_EQ(top->Text_AddDiamondNum->text, "+30");
  EXPECT_TRUE(top->DG_AddDiamondAni->IsPlaying("AddDiamondAni"));
  Send(EventID::AddReward, 3, 99.0);  // other kinds are no balance of the bar
  // The fade leaves the old string in the label, so it can serve as a witness: had kind 3 been
  // taken for money, it would no longer read "+1.5K".
  EXPECT_EQ(top->Text_AddMoneyNum->text, "+1.5K");
}

TEST_F(MainScreenTest, OneHintAtATimeAndTheCameraGoesToItsObject) {
  StartReturning();
  auto* pop = main->TipsBubble->GetComponent<engine::ui::AuthoredAnimation>();
  ASSERT_NE(pop, nullptr);
  engine::GameObject* box = engine::GameObject::Create("Box");
  box->transform().SetPosition({10, 5, 20});
  const int id = box->GetInstanceID();
  Send(EventID::RefreshTipsBubbleUI, id, std::string("collect me"));
  EXPECT_EQ(main->Text_Tips->text, "collect me");
  EXPECT_TRUE(pop->IsPlaying("Pop"));
  Send(EventID::RefreshTipsBubbleUI, id + 1, std::string("another"));  // dropped
  EXPECT_EQ(main->Text_Tips->text, "collect me");
  // The count comes first so that operator[] doesn't insert an entry for the dropped hint. A
  // missing entry and an unset one both pass.
  EXPECT_FALSE(main->TipsBubbleDic.count(id + 1) && main->TipsBubbleDic[id + 1]);
  Run(0.5);
  EXPECT_FLOAT_EQ(main->TipsBubble->transform().localScale().x, 1.0f);

  main->BtnMoveToTipsObj();
  Run(2);
  CameraManager* camera = GameEntry::Camera();
  // The camera stops at a fixed offset from the box: x is 10 - 48.18 = -38.18 and z is 20 + 53.54
  // = 73.54.
  EXPECT_NEAR(camera->Position().x, 10 - 48.18f, 1e-3);
  EXPECT_NEAR(camera->Position().z, 20 + 53.54f, 1e-3);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), camera->_size);

  // Completing the shown id frees the bubble. The same id + 1 that was dropped before is then
  // accepted, so the refusal came from the bubble being taken.
  Send(EventID::CompleteTipsBubbleUI, id);
  Run(0.5);
  EXPECT_FLOAT_EQ(main->TipsBubble->transform().localScale().x, 0.0f);
  Send(EventID::RefreshTipsBubbleUI, id + 1, std::string("another"));  // free again
  EXPECT_EQ(main->Text_Tips->text, "another");
}

TEST_F(MainScreenTest, OffersSpawnTheVisitorsOnlyAfterTheFirstStep) {
  StartReturning(1);
  HelpYunDaoStaff* staff = HelpYunDaoStaff::Instance();
  Run(1);
  EXPECT_TRUE(staff->yunDaolist.empty());
  EXPECT_FALSE(staff->danGaoStaff);
  // The step is written without sending an event, so the offers have to notice it themselves
  // within the next 30 frames.
  GameEntry::GameData()->SetInt("TaskStateID", 2);
  Run(0.5);
  EXPECT_EQ(staff->yunDaolist.size(), 1u);
  EXPECT_TRUE(staff->danGaoStaff);
  EXPECT_TRUE(main->IsAdPanelShown(main->Trans_AdHelp));
  EXPECT_TRUE(main->IsAdPanelShown(main->Trans_AdCake));
  // A completed offer is stored as done now, as an OLE date.
  Send(EventID::CompleteAdTask, 3, true);
  EXPECT_FALSE(main->IsAdPanelShown(main->Trans_AdHelp));
  // An OLE date counts days, so 1e-6 allows about 0.09 seconds between storing and reading the
  // clock. The key must keep this spelling to find the stored value.
  EXPECT_NEAR(GameEntry::GameData()->GetDouble("CompeletAdDataTrans_AdHelp"), engine::Clock::Now().ToOADate(), 1e-6);
  EXPECT_FALSE(main->IsShowAdPanel(main->Trans_AdHelp));
}

TEST_F(MainScreenTest, TheAddButtonsNeverOpenASecondRewardPage) {
  StartReturning();
  top->AddMoneyOnClick();
  UIBase* page = GameEntry::UI()->GetUI("UIPage_AdGetReward");
  ASSERT_NE(page, nullptr);
  top->AddMoneyOnClick();
  top->AddDiamondOnClick();
  EXPECT_EQ(GameEntry::UI()->GetAllPopUICount(), 1);
  auto data = std::dynamic_pointer_cast<UIPage_AdGetRewardData>(page->panelData);
  ASSERT_NE(data, nullptr);
  // The page still carries the first request, so the later diamond press has not replaced its
  // data.
  EXPECT_EQ(data->rewardType, AdRewardType::Money);
  // The page count alone can't tell whether a second opening was tried and turned down; the log
  // shows that none was reported.
  EXPECT_TRUE(logs.Starting(engine::LogLevel::Error, "重复打开了UI").empty());
}

// A template that lacks children still opens; each missing child is logged with its page,
// and the page goes on without it.
TEST_F(MainScreenTest, PagesWithMissingChildrenOpenAndNameThem) {
  namespace fs = std::filesystem;
  // The templates are edited in a copy, which leaves the source assets untouched. Copying,
  // pointing the options at it and stripping must all precede StartReturning, which opens the
  // pages.
  fs::copy(SW_SOURCE_ASSETS, test.assetsDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  test.options.assetsDir = test.assetsDir();
  auto strip = [&](const std::string& page, std::initializer_list<const char*> names) {
    const fs::path file = test.assetsDir() / "UI" / (page + ".json");
    nlohmann::json t = nlohmann::json::parse(std::ifstream(file));
    // A std::function, because the lambda has to call itself for the nested children.
    std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& node) {
      auto children = node.find("children");
      if (children == node.end()) return;
      for (auto it = children->begin(); it != children->end();) {
        const std::string name = it->value("name", "");
        if (std::find(names.begin(), names.end(), name) != names.end()) {
          // Erasing returns the next sibling, so only the other branch advances; a second step
          // would skip a node. The removed node takes its whole subtree with it.
          it = children->erase(it);
        } else {
          walk(*it);
          ++it;
        }
      }
    };
    walk(t);
    std::ofstream(file) << t.dump();
  };
  strip("UIMain", {"Btn_Claim", "Trans_AdShip", "TipsBubble"});
  strip("UIMian_TopResources", {"Text_IncomeForMin", "Text_AddMoneyNum"});
  StartReturning(2, true);
  for (const char* line : {"UIMain: the child \"Btn_Claim\" is missing", "UIMain: the child \"TipsBubble\" is missing",
                           "UIMian_TopResources: the child \"Text_IncomeForMin\" is missing"})
    EXPECT_TRUE(logs.Has(engine::LogLevel::Error, line)) << line;
  // These calls reach for widgets that may have been stripped. The page has to survive them, and
  // the comparison at the end shows it is still the same UIMain.
  Send(EventID::RefreshTaskUI);
  Send(EventID::CompleteAdTask, 2, true);
  Send(EventID::RefreshTipsBubbleUI, 1, std::string("hint"));
  Send(EventID::AddReward, 1, 10.0);
  main->BtnMoveToTipsObj();
  Run(1);
  EXPECT_EQ(main->AdPlanelist.size(), 2u);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIMain>(), main);
}

// Every label of both pages holds the longest text it can get, in English and in Chinese, at
// the 1080 x 1920 canvas.
class MainScreenTextFit : public MainScreenTest, public ::testing::WithParamInterface<SystemLanguage> {
 protected:
  // The override is static and outlives the test, so it is cleared to keep this language out of
  // the next one.
  void TearDown() override { LocalizationManager::SetDeviceLanguageOverride(std::nullopt); }
};

TEST_P(MainScreenTextFit, EveryLabelHoldsItsLongestText) {
  if (!engine::FontLibrary().available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
  LocalizationManager::SetDeviceLanguageOverride(GetParam());
  StartReturning();
  LocalizationManager& texts = *GameEntry::Localization();
  // Starts from the text for finished tasks, then takes any longer task description. Length here
  // is the string's size in bytes, not its drawn width.
  std::string longestTask = texts.GetValue("完成所有任务获得奖励");
  int mostNeeded = 1;
  for (const SweetTaskData& task : GameEntry::Data()->GetAllSweetTaskData()) {
    const std::string des = texts.GetValue(task.Des);
    if (des.size() > longestTask.size()) longestTask = des;
    mostNeeded = std::max(mostNeeded, task.NeedCount);
  }
  // The progress label gets the largest count on both sides, such as "20/20" for 20, and the timer
  // gets 1799 seconds, one short of half an hour.
  const std::pair<engine::ui::Text*, std::string> longest[] = {
      {top->Text_MoneyNumbers, "999.99B"},
      {top->Text_DiamondNumbers, "999.99K"},
      {top->Text_IncomeForMin, "999.99B/Min"},
      {top->Text_AddMoneyNum, "+999.99B"},
      {top->Text_AddDiamondNum, "+999.99K"},
      {main->Text_TaskName, longestTask},
      {main->Text_TaskProgress, std::to_string(mostNeeded) + "/" + std::to_string(mostNeeded)},
      {main->Text_Tips, texts.GetValue("有订单的报酬可以领取！")},
      {main->Text_DoubleMoneyRemainTime, Util::Second2Times(29 * 60 + 59)},
  };
  for (const auto& [label, text] : longest) {
    ASSERT_NE(label, nullptr);
    label->text = text;
  }
  // The layout runs after the texts are set, so that the boxes measured below belong to the new
  // strings.
  engine::ui::UISystem::Get().Layout();
  int checked = 0;
  for (UIBase* page : {static_cast<UIBase*>(top), static_cast<UIBase*>(main)})
    for (engine::ui::Text* label : page->gameObject().GetComponentsInChildren<engine::ui::Text>(true)) {
      if (label->text.empty()) continue;
      const engine::ui::LocalRect box = label->rectTransform().rect();
      const glm::vec2 need = label->PreferredSize();
      const std::string where = page->panelName() + "/" + label->gameObject().name() + " \"" + label->text + "\"";
      // Wrapped text grows downwards, so its height is the limit; unwrapped text stays on its line
      // and is limited by width. Half a unit is allowed for rounding.
      if (label->wrap) {
        EXPECT_LE(need.y, box.height + 0.5f) << where;
      } else {
        EXPECT_LE(need.x, box.width + 0.5f) << where;
      }
      ++checked;
    }
  // Nine labels were filled above, so at least ten must have been measured. This keeps the test
  // from passing when the walk finds too few.
  EXPECT_GT(checked, static_cast<int>(std::size(longest)));  // and the fixed labels
}

INSTANTIATE_TEST_SUITE_P(MainScreen, MainScreenTextFit,
                         ::testing::Values(SystemLanguage::English, SystemLanguage::ChineseSimplified));

}  // namespace
