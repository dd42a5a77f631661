// The loading page's timing and what its closing opens, and the floating notice.
#include <gtest/gtest.h>

#include "../support/GameFixture.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "data/ServiceCalls.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/UIManager.h"
#include "ui/UIPage_Loading.h"
#include "ui/UIPage_NoEnough.h"
#include "ui/UIPage_OffLine.h"

namespace {

// Runs the game in steps of this length and checks when pages appear, what they show and when they
// go. A returning player is made by setting flags in a first run and restarting after a chosen
// absence; a new player is just a first start. The loading tests step until the manager no longer
// knows the loading page and then look at what its closing opened, since some of it comes after a
// short delay. The notice tests open the pop-up directly and follow its text, height and lifetime.
constexpr double kFrame = 1.0 / 60;

class UIPagesTest : public GameFixture {
 protected:
  // Only chooses the assets. Starting the game is left to each test, because some need a restart
  // with a prepared save.
  void SetUp() override { test.UseSourceAssets(); }
  // A save that has finished the tutorial, started again `away` seconds later.
  void StartReturning(bool offline, double away) {
    StartGame();
    data().SetBool("CompleteGuide", true);
    // Both flags are set before the restart, which is what the second run reads them from.
    data().SetBool("EnableOfflineMode", offline);
    ASSERT_TRUE(test.Restart(true, away));
    logs.Clear();
  }
  // Frames of 1/60 s until the loading page is gone; answers the seconds it took.
  double RunUntilLoadingCloses(double limit = 12) {
    double t = 0;
    // The t == 0 case forces the first frame, as the loading page may not be open before it. If
    // the page never closes, the result is about the limit of 12, which a check on the duration
    // rejects.
    for (; t < limit && (t == 0 || GameEntry::UI()->GetUI<UIPage_Loading>()); t += kFrame) game().Step(kFrame);
    return t;
  }
  void Run(double seconds) {
    // Summed 1/60 steps can end a hair below the target. The small margin stops that from adding a
    // frame, so Run(0.5) is 30 frames and not 31.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) game().Step(kFrame);
  }
  GameDataManager& data() { return *GameEntry::GameData(); }
};

TEST_F(UIPagesTest, AReturningPlayersLoadingTakesAbout8Point4SecondsThenOpensTheMainScreen) {
  StartReturning(false, 0);
  game().Step(kFrame);
  auto* loading = GameEntry::UI()->GetUI<UIPage_Loading>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->layer(), static_cast<int>(PageLayer::Common));
  // The default given is true, so false can only come from a stored value.
  EXPECT_FALSE(data().GetBool("GameLoading", true));
  const double took = RunUntilLoadingCloses();
  EXPECT_NEAR(took, 8.4, 0.1);
  EXPECT_TRUE(data().GetBool("GameLoading"));
  for (const char* page : {"UIMian_TopResources", "UIMain"}) {
    UIBase* open = GameEntry::UI()->GetUI(page);
    ASSERT_NE(open, nullptr) << page;
    EXPECT_EQ(open->layer(), static_cast<int>(PageLayer::Common)) << page;
  }
  auto& audio = engine::Runtime::Current().System<engine::AudioSystem>();
  EXPECT_EQ(audio.musicName(), "TX_bgm");
  EXPECT_FALSE(GameEntry::GM()->PlayGuide);
  // Longer than the delay after which the offline page would open, so its absence means that it is
  // not coming.
  Run(0.5);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_OffLine>(), nullptr);
}

TEST_F(UIPagesTest, TheBarFillsSlowlyPausesThenFillsFast) {
  StartGame();
  game().Step(kFrame);
  auto* slider = GameEntry::UI()->GetUI<UIPage_Loading>()->Slider_Loading;
  ASSERT_NE(slider, nullptr);
  // By now the slow part has ended at about 0.3 and the pause has begun.
  Run(3.4);
  const float afterSlow = slider->value();
  EXPECT_NEAR(afterSlow, 0.3, 0.01);
  Run(1.9);
  EXPECT_FLOAT_EQ(slider->value(), afterSlow);  // the 2 s pause
  // This second reaches past the end of the pause, and the fast part gains more than 0.1 in what
  // is left of it.
  Run(1.0);
  EXPECT_GT(slider->value(), afterSlow + 0.1);
}

TEST_F(UIPagesTest, ANewPlayersLoadingStartsTheTutorialAndOpensNothing) {
  StartGame();
  // A value other than 0 is stored first, so that the reset is visible; the default of -1 below
  // keeps a missing key from passing as 0.
  data().SetInt("GuideDialogueNumber", 5);
  RunUntilLoadingCloses();
  EXPECT_TRUE(GameEntry::GM()->PlayGuide);
  EXPECT_EQ(data().GetInt("GuideDialogueNumber", -1), 0);
  EXPECT_TRUE(logs.Starting(engine::LogLevel::Error, "the template is missing").empty());
  EXPECT_TRUE(engine::ui::PanelKit::Get().OpenPanels().empty());
}

// One case: whether offline mode is on, the seconds between the two runs, and whether the page is
// expected.
struct OfflineCase {
  bool offlineMode;
  double away;
  bool opens;
};

class OfflinePopUp : public UIPagesTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflinePopUp, OpensOnlyWhenEnabledAndAwayLongerThanTheMinimum) {
  const OfflineCase c = GetParam();
  StartReturning(c.offlineMode, c.away);
  RunUntilLoadingCloses();
  // The page must be missing after 0.25 s and present after 0.35 s, which brackets the delay
  // between the loading page's end and its opening.
  Run(0.25);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_OffLine>(), nullptr);
  Run(0.1);
  auto* page = GameEntry::UI()->GetUI<UIPage_OffLine>();
  EXPECT_EQ(page != nullptr, c.opens);
  if (page) EXPECT_EQ(page->layer(), static_cast<int>(PageLayer::PopUI));
}

// 590 + 8.4 = 598.4 s is too short and 593 + 8.4 = 601.4 s is enough, so the minimum lies between
// them. The 3600 s pair differs only in the flag and shows that absence alone does not open the
// page.
INSTANTIATE_TEST_SUITE_P(UILoading, OfflinePopUp,
                         ::testing::Values(OfflineCase{true, 3600, true}, OfflineCase{false, 3600, false},
                                           // the loading itself adds about 8.4 s to the time away
                                           OfflineCase{true, 590, false}, OfflineCase{true, 593, true}));

TEST_F(UIPagesTest, TheNoticeShowsItsTextRisesAndClosesItself) {
  StartGame();
  data_services::OpenNoEnoughTips(static_cast<int>(TipsType::Diamond));
  auto* notice = GameEntry::UI()->GetUI<UIPage_NoEnough>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->layer(), static_cast<int>(PageLayer::PopUI));
  ASSERT_NE(notice->Text_NoEnough, nullptr);
  EXPECT_EQ(notice->Text_NoEnough->text, GameEntry::Localization()->GetValue("钻石不够了"));
  // The notice is on the pop-up layer, so it blocks touch like any other until it closes itself.
  EXPECT_FALSE(UIManager::GetCameraTouch());
  Run(0.5);
  // Half a second in, it has risen above -120 and is still more than half opaque; after 1.5 s in
  // all it is gone.
  EXPECT_GT(notice->Trans_Content->localPosition().y, -120);
  EXPECT_GT(notice->Trans_Content->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.5f);
  Run(1.0);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_NoEnough>(), nullptr);
  EXPECT_TRUE(UIManager::GetCameraTouch());
}

TEST_F(UIPagesTest, ASecondNoticeWhileOneRisesKeepsTheFirstText) {
  StartGame();
  UIPage_NoEnough::Open(TipsType::Money);
  Run(0.3);
  auto* notice = GameEntry::UI()->GetUI<UIPage_NoEnough>();
  // Remembered so that a restarted rise, which would drop the notice back, shows up below.
  const float y = notice->Trans_Content->localPosition().y;
  UIPage_NoEnough::Open(TipsType::Diamond);
  EXPECT_EQ(notice->Text_NoEnough->text, GameEntry::Localization()->GetValue("钱不够了"));
  EXPECT_GE(notice->Trans_Content->localPosition().y, y);  // not restarted
  EXPECT_FALSE(logs.Has(engine::LogLevel::Error, "重复打开了UI"));  // no mistake: two notices may meet
  // 0.3 + 1.2 = 1.5 s after the first opening. The second call did not extend the notice's life.
  Run(1.2);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_NoEnough>(), nullptr);
  // With the first notice gone, a new call opens one with its own text.
  UIPage_NoEnough::Open(TipsType::CompleteAirOrder);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_NoEnough>()->Text_NoEnough->text,
            GameEntry::Localization()->GetValue("有订单的报酬可以领取！"));
}

}  // namespace
