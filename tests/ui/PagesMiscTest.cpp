// The task page and its rows, the settings page, the rating request and the debug panel.
#include <gtest/gtest.h>

#include "../support/GameFixture.h"
#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/Gu_AudioManager.h"
#include "data/DataManager.h"
#include "data/TaskRecords.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Selectable.h"
#include "progression/TaskManager.h"
#include "sdk/SDKBundle.h"
#include "sdk/SDKBundleState.h"
#include "sdk/SDKManager.h"
#include "ui/UIGM.h"
#include "ui/UIManager.h"
#include "ui/UIPageData.h"
#include "ui/UIPage_HaoPing.h"
#include "ui/UIPage_Setting.h"
#include "ui/UIPage_Task.h"
#include "ui/UI_TaskItem.h"
#include "world/CameraManager.h"

namespace {

// Drives the task, settings and rating pages and the debug panel in a running game, by clicking
// their buttons or setting their widgets directly, and then reads back what changed in the
// widgets, the save and the managers. Tests that need a game call StartPlayer, which saves a
// player's progress and restarts. Open then shows a page and steps past its entrance. Nothing
// moves by itself: animations, page closing and camera flights advance only as Run steps frames.
constexpr double kFrame = 1.0 / 60;

class PagesMiscTest : public GameFixture {
 protected:
  // Only prepares options. The game starts later, in StartPlayer, so a test may run code that
  // needs no game first.
  void SetUp() override {
    test.UseSourceAssets();
    test.options.scene = "Factory";
  }
  // A player past the tutorial whose chocolate factory stands (task 1 of step 1 is ready).
  void StartPlayer() {
    // The first start is there to have a store to write to. The restart then brings the game up
    // with these keys already saved.
    StartGame();
    data().SetBool("GuideID新手引导", true);
    data().SetBool("CompleteGuide", true);
    data().SetInt("BuildingLevel巧克力工厂", 1);
    ASSERT_TRUE(test.Restart());
    game().Step(kFrame);
  }
  void Run(double seconds) {
    // The small tolerance absorbs rounding in the summed t. Run(0.5) is meant to take 30 steps,
    // and a sum just below 0.5 would otherwise add a 31st.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) game().Step(kFrame);
  }
  void Click(const std::string& path) {
    auto r = engine::ui::PanelKit::Get().Click(path);
    ASSERT_TRUE(r.ok()) << path << ": " << r.Describe();
  }
  // Null counts as not shown, so EXPECT_FALSE(Shown(x)) also passes for a widget that is missing.
  // An inactive parent hides the widget too.
  static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static bool Shown(engine::Transform* t) { return t && t->gameObject().activeInHierarchy(); }
  // Looks the store up on each call, so it can be used on both sides of a restart.
  GameDataManager& data() { return *GameEntry::GameData(); }
  template <typename T>
  T* Open() {
    T* page = GameEntry::UI()->OpenUI<T>(PageLayer::PopUI);
    Run(1.0);  // past the opening animation
    return page;
  }
};

TEST_F(PagesMiscTest, TaskRowsFollowTheTaskManagerAndClaimFromTheRow) {
  StartPlayer();
  auto* page = Open<UIPage_Task>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->layer(), static_cast<int>(PageLayer::PopUI));
  // The step has seven tasks. The page may hold more rows than that, and the spare ones must be
  // switched off. Indexing rows 0 and 1 below relies on these two assertions.
  ASSERT_EQ(page->sweetTaskDatas.size(), 7u);
  ASSERT_GE(page->uI_TaskItems.size(), page->sweetTaskDatas.size());
  for (std::size_t i = 0; i < page->uI_TaskItems.size(); ++i)
    EXPECT_EQ(page->uI_TaskItems[i]->gameObject().activeSelf(), i < 7) << "row " << i;
  // Row 0 is the task of the factory saved by StartPlayer, so it reads 1/1 and can be claimed. Row
  // 1 is still 0/1 and offers the way to its building instead.
  UI_TaskItem* built = page->uI_TaskItems[0];
  UI_TaskItem* open = page->uI_TaskItems[1];
  EXPECT_EQ(built->sweetTaskData->ID, "task_1");
  EXPECT_TRUE(Shown(built->Btn_Claim));
  EXPECT_FALSE(Shown(built->Btn_GoTo));
  EXPECT_EQ(built->Text_TaskProgress->text, "1/1");
  EXPECT_FALSE(Shown(open->Btn_Claim));
  EXPECT_TRUE(Shown(open->Btn_GoTo));
  EXPECT_EQ(open->Text_TaskProgress->text, "0/1");
  // Progress counts claimed tasks, not ready ones: task 1 is ready here and the page still says
  // 0/7.
  EXPECT_EQ(page->Text_Progress->text, "0/7");
  EXPECT_FALSE(Shown(page->Btn_CanGetRewardBox));
  EXPECT_TRUE(Shown(page->Btn_CantGetRewardBox));
  EXPECT_TRUE(Shown(built->Image_ReswardIcon_Diamond));  // task 1 pays diamonds
  EXPECT_FALSE(Shown(built->Image_ReswardIcon_Money));
  EXPECT_EQ(built->Text_RewardMoneyNumbers->text, "10");

  Click("UIPage_Task/UI_TaskItem0/Btn_Claim");
  EXPECT_TRUE(built->sweetTaskData->IsCompleted());
  EXPECT_DOUBLE_EQ(GameEntry::Data()->Diamond(), 10);
  EXPECT_TRUE(Shown(built->Trans_Compeleted));
  EXPECT_FALSE(Shown(built->Btn_Claim));
  EXPECT_FALSE(Shown(built->Btn_GoTo));
  EXPECT_EQ(page->Text_Progress->text, "1/7");  // RefreshTaskUI reached the page
  // The slider works in tasks rather than as a fraction, so one claim of seven is value 1 with
  // maximum 7.
  EXPECT_FLOAT_EQ(page->Slider_TaskProgess->value(), 1);
  EXPECT_FLOAT_EQ(page->Slider_TaskProgess->maxValue(), 7);

  // Every task collected: the step reward box can be opened, once.
  for (SweetTaskData* t : page->sweetTaskDatas) t->SetIsCompleted(true);
  // The flags were set on the task data directly, so the event is sent by hand to make the page
  // read them again.
  GameEntry::Event()->Send(EventID::RefreshTaskUI);
  EXPECT_TRUE(Shown(page->Btn_CanGetRewardBox));
  EXPECT_FALSE(Shown(page->Btn_CantGetRewardBox));
  Click("UIPage_Task/Btn_CanGetRewardBox");
  // The button goes as soon as the box is opened, before any reward is claimed. The test never
  // calls the ClaimAction, it only checks that one was handed over.
  EXPECT_FALSE(Shown(page->Btn_CanGetRewardBox));
  UIBase* box = GameEntry::UI()->GetUI("UIPage_PopReward");
  ASSERT_NE(box, nullptr);
  auto record = std::dynamic_pointer_cast<UIPage_PopRewardData>(box->panelData);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->rewardBoxStartForm, RewardBoxStartForm::TaskPage);
  EXPECT_EQ(record->SweetTaskData, GameEntry::Task()->GetTaskStepTaskData());
  EXPECT_TRUE(static_cast<bool>(record->ClaimAction));
  GameEntry::UI()->CloseUI(box);

  // Past the last step the page lists nothing and offers no step reward.
  GameEntry::Task()->curSteptID = GameEntry::Task()->MaxState + 1;
  // With no tasks left, the number claimed equals the number listed (0 of 0). That must not pass
  // for a finished step, so the reward button has to stay hidden.
  GameEntry::Event()->Send(EventID::RefreshTaskUI);
  EXPECT_TRUE(page->sweetTaskDatas.empty());
  EXPECT_FALSE(Shown(page->Btn_CanGetRewardBox));
  EXPECT_FALSE(Shown(page->uI_TaskItems[0]));

  Click("UIPage_Task/Btn_Close");
  Run(0.5);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_Task>(), nullptr);
}

TEST_F(PagesMiscTest, GoClosesTheTaskPageAndFliesToTheTasksBuilding) {
  StartPlayer();
  Open<UIPage_Task>();
  CameraManager* cam = GameEntry::Camera();
  ASSERT_NE(cam, nullptr);
  const BuildingPos* target = cam->GetBuildingPos("可可果工厂");  // task 2: build the cocoa fruit factory
  ASSERT_NE(target, nullptr);
  Click("UIPage_Task/UI_TaskItem1/Btn_GoTo");
  // The page is gone after 0.2 s. The next three seconds are for the camera flight.
  Run(0.2);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_Task>(), nullptr);
  Run(3);
  // Only the ground position is compared; the camera's height is not checked.
  EXPECT_NEAR(cam->Position().x, target->LevelUpPos.x, 0.01);
  EXPECT_NEAR(cam->Position().z, target->LevelUpPos.z, 0.01);
}

TEST_F(PagesMiscTest, SettingsSlidersSetTheMixerAndAmbienceAndAreStored) {
  StartPlayer();
  Gu_AudioManager* ambient = GameEntry::GuAudio();
  ASSERT_NE(ambient, nullptr);
  // The loops over Sources() would pass on an empty list without testing anything, hence this
  // assertion first.
  ASSERT_FALSE(ambient->Sources().empty()) << "the scene places the ambient loops below Gu_AudioManager";
  auto* page = Open<UIPage_Setting>();
  ASSERT_NE(page, nullptr);
  EXPECT_FLOAT_EQ(page->Slider_Music->value(), 1);
  // Two different values show a mix-up of the channels. The ambience must follow the sound slider,
  // not the music slider.
  page->Slider_Music->SetValue(0);
  page->Slider_Sound->SetValue(0.25f);
  AudioManager* audio = GameEntry::Audio();
  EXPECT_FLOAT_EQ(audio->Kit().MusicVolume(), 0);
  EXPECT_FLOAT_EQ(audio->Kit().SoundVolume(), 0.25f);
  for (engine::AudioSource* s : ambient->Sources()) EXPECT_FLOAT_EQ(s->volume(), 0.25f);
  // The fallback -1 is no volume, so a key that was never stored cannot pass for the stored 0.
  EXPECT_FLOAT_EQ(data().GetFloat("BGMVolume", -1), 0);
  EXPECT_FLOAT_EQ(data().GetFloat("SoundVolume", -1), 0.25f);

  page->Toggle_Vibrate->SetIsOn(false);
  // The fallback is the opposite of the expected value, so a missing key fails here.
  EXPECT_FALSE(data().GetBool("Vibrate", true));

  // Managers and the page are fetched again after the restart, because the earlier pointers belong
  // to the previous run.
  ASSERT_TRUE(test.Restart());
  game().Step(kFrame);
  EXPECT_FLOAT_EQ(GameEntry::Audio()->BGMVolume(), 0);
  EXPECT_FLOAT_EQ(GameEntry::Audio()->SoundVolume(), 0.25f);
  for (engine::AudioSource* s : GameEntry::GuAudio()->Sources()) EXPECT_FLOAT_EQ(s->volume(), 0.25f);
  page = Open<UIPage_Setting>();
  EXPECT_FLOAT_EQ(page->Slider_Music->value(), 0);
  EXPECT_FLOAT_EQ(page->Slider_Sound->value(), 0.25f);
  EXPECT_FALSE(page->Toggle_Vibrate->isOn());
}

TEST_F(PagesMiscTest, TheHiddenCornerOpensTheDebugPanelOnTheFifthTapOfOneOpening) {
  StartPlayer();
  EXPECT_EQ(UIGM::Instance(), nullptr) << "the shipped test configuration hides the debug button";
  Open<UIPage_Setting>();
  // One tap short of the limit. If the count carried over, the first tap of the second opening
  // would already open the panel.
  for (int i = 0; i < UIPage_Setting::kGMTaps - 1; ++i) Click("UIPage_Setting/GMSetting");
  EXPECT_EQ(UIGM::Instance(), nullptr);
  Click("UIPage_Setting/Btn_Close");
  Run(0.5);
  Open<UIPage_Setting>();
  for (int i = 0; i < UIPage_Setting::kGMTaps - 1; ++i) Click("UIPage_Setting/GMSetting");
  EXPECT_EQ(UIGM::Instance(), nullptr) << "the count starts again with each opening";
  Click("UIPage_Setting/GMSetting");
  UIGM* gm = UIGM::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->objGMPanel->activeSelf());
  EXPECT_TRUE(gm->btnGM->gameObject().activeSelf());
  EXPECT_FALSE(UIManager::GetCameraTouch());
  // Hiding switches the panel object off but keeps the UIGM itself, which is still read through gm
  // below.
  Click("UIGM/Btn_Hide");
  EXPECT_FALSE(gm->objGMPanel->activeSelf());
}

TEST_F(PagesMiscTest, DebugInputsAreRefusedUnlessTheyAreNumbersTheOperationTakes) {
  struct Case {
    const char* text;
    bool amount;  // ParseAmount accepts it
    bool whole;   // ParseWhole accepts it
  } cases[] = {
      {"2500", true, true},   {" 42 ", true, true},  {"2500.5", true, false}, {"0", true, true},
      {"", false, false},     {"-", false, false},   {".", false, false},     {"-5", false, false},
      {"1e999", false, false}, {"12abc", false, false}, {"99999999999", true, false}, {"nan", false, false},
  };
  // "99999999999" fits a double but not a 32-bit int, so only ParseAmount takes it. "1e999"
  // overflows even a double. "nan" is refused although number parsers commonly read it, and spaces
  // around " 42 " do no harm.
  for (const Case& c : cases) {
    EXPECT_EQ(UIGM::ParseAmount(c.text).has_value(), c.amount) << '"' << c.text << '"';
    EXPECT_EQ(UIGM::ParseWhole(c.text).has_value(), c.whole) << '"' << c.text << '"';
  }

  StartPlayer();
  UIGM* gm = UIGM::Create();
  ASSERT_NE(gm, nullptr);
  gm->ShowGMPanel();
  gm->Money->SetText("-");
  gm->SetMoney();
  // 500 is the balance of a new save, which StartPlayer leaves alone, so the refused input changed
  // nothing.
  EXPECT_DOUBLE_EQ(GameEntry::Data()->Money(), 500);
  EXPECT_NE(gm->txtTips->text.find("钞票设置失败"), std::string::npos);
  // "0" passes ParseWhole, as the table shows, so this refusal comes from SetTaskID itself. No key
  // may be written.
  gm->TaskID->SetText("0");
  gm->SetTaskID();
  EXPECT_FALSE(data().HasKey("TaskStateID"));
  EXPECT_NE(gm->txtTips->text.find("任务ID设置失败"), std::string::npos);
}

TEST_F(PagesMiscTest, RatingYesOpensTheStorePageOnlyWhenTheGameHasOne) {
  StartPlayer();
  std::vector<std::string> opened;
  // Replaces the real opening of a link with a recorder. The lambda holds a reference to the local
  // list, and true reports success to the caller.
  GameEntry::SDK()->openUrl = [&opened](std::string_view url) {
    opened.emplace_back(url);
    return true;
  };
  // The shipped settings have no store address: a thank-you, nothing opened.
  ASSERT_TRUE(SDKBundle::Settings().storeAppDetailsUrl.empty());
  auto* page = Open<UIPage_HaoPing>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Spine_Staff->CurrentAnimation(), "good_roleShow2");  // after the 1 s entrance
  Click("UIPage_HaoPing/Btn_Yes");
  Run(0.5);
  EXPECT_TRUE(opened.empty());
  // HasRate is stored only when a store page was opened, so this player does not count as having
  // rated.
  EXPECT_FALSE(data().HasKey("HasRate"));
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_HaoPing>(), nullptr);

  // Changes the live settings in place. The address opened is the store address followed directly
  // by the application identifier.
  SDKBundleState::Get()->settings->storeAppDetailsUrl = "https://store.example/details?id=";
  SDKBundleState::Get()->settings->applicationIdentifier = "com.example.sugarworks";
  Open<UIPage_HaoPing>();
  Click("UIPage_HaoPing/Btn_Yes");
  Run(0.5);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], SDKBundle::Settings().storeAppDetailsUrl + "com.example.sugarworks");
  EXPECT_EQ(data().GetInt("HasRate", 0), 1);

  // The page can still be opened after a rating. The count stays at 1, so No opened nothing more.
  Open<UIPage_HaoPing>();
  Click("UIPage_HaoPing/Btn_No");
  Run(0.5);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_HaoPing>(), nullptr);
}

}  // namespace
