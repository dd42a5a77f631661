// The reward and offer pages: each reward is paid exactly once (two taps in one frame, a kill
// right after the payment, a restart while the page is open, an advertisement that answers
// after the page has gone), capacity-bound payments show what was really added, and the
// pages' own rules (the cake's draw, the helper's foods, the box's reveal, the boost's timer).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/GameFixture.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/TipsManager.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "progression/TaskManager.h"
#include "sdk/SDKManager.h"
#include "ui/MyButton.h"
#include "ui/UIManager.h"
#include "ui/UIPage_AdGetReward.h"
#include "ui/UIPage_Cake.h"
#include "ui/UIPage_DoubleMoney.h"
#include "ui/UIPage_Help.h"
#include "ui/UIPage_Loading.h"
#include "ui/UIPage_OffLine.h"
#include "ui/UIPage_PopReward.h"
#include "ui/UI_HelpItem.h"
#include "workers/HelpYunDaoStaff.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// An advertising network that holds each rewarded request until the test answers it.
class HeldAds : public ISDKProxy {
 public:
  // Reports success at once, so start-up does not wait for a network.
  void Init(SDKResult result) override {
    if (result) result(true);
  }
  void ClearUserData() override {}
  // Keeps the callback without calling it. The test plays the network's part later with
  // held[i](true) or held[i](false).
  void ShowRewardAds(AdsType, SDKResult result) override { held.push_back(std::move(result)); }
  void ShowFullAds() override {}
  void SendEvent(std::string_view) override {}
  void SendEvent(std::string_view, const SDKParams&) override {}
  // In order of request. Answered entries stay, so the second request of a test is held[1] even
  // after held[0] was answered, and one entry can be answered twice.
  std::vector<SDKResult> held;
};

// SetUp only chooses the assets and the scene. Each test starts the game itself, through
// StartReturning, because the absence and the offline switch differ from test to test. The helpers
// look the managers up again at each call, so they stay usable after a restart has replaced them.
class RewardPagesTest : public GameFixture {
 protected:
  void SetUp() override {
    test.UseSourceAssets();
    test.options.scene = "Factory";
  }

  // A player past the tutorial, started again `away` seconds later, with the loading page gone.
  void StartReturning(bool offline = false, double away = 0) {
    // The flags can be set only in a running game, so the game is started once to store them and
    // then restarted to begin as a returning player. The first argument of Restart tells a normal
    // quit (true) from a kill (false).
    StartGame();
    data().SetBool("CompleteGuide", true);
    data().SetBool("GuideID新手引导", true);
    data().SetBool("EnableOfflineMode", offline);
    ASSERT_TRUE(test.Restart(true, away));
    RunUntilLoaded();
  }
  void RunUntilLoaded() {
    // At least one step runs before the loading page is looked for, since it may not be open yet;
    // the wait ends when it has gone or after 12 simulated seconds.
    for (double t = 0; t < 12 && (t == 0 || GameEntry::UI()->GetUI<UIPage_Loading>()); t += kFrame) game().Step(kFrame);
    Run(0.5);
  }
  void Run(double seconds) {
    // The margin keeps rounding in the sum from adding a step: Run(1) is meant to be 60 steps.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) game().Step(kFrame);
  }
  // Test mode: every advertisement is granted at once.
  void AdsGrantAtOnce() { GameEntry::SDK()->SetAdOpen(false); }
  // Installs the held network in the running game, so call it after StartReturning. The reference
  // is taken before the pointer is moved; the object itself does not move, and the reference stays
  // good for as long as the SDK manager keeps the proxy.
  HeldAds& HoldAds() {
    auto held = std::make_unique<HeldAds>();
    HeldAds& ref = *held;
    SDKManager* sdk = GameEntry::SDK();
    sdk->SetProxy(std::move(held));
    sdk->SetAdOpen(true);
    // Answers for the machine's real connection, so that the tests also run offline.
    sdk->isNetworkReachable = [] { return true; };
    return ref;
  }
  // Returns whether the tap was accepted and fails nothing by itself. Tests of repeated taps
  // ignore the result, because a refused second tap is as good as one that pays nothing.
  bool Click(const std::string& path) { return engine::ui::PanelKit::Get().Click(path).ok(); }
  // Marks all tasks of the step as done in the stored data, which OpenStepReward needs before it
  // will open the box.
  void FinishStep(int step) {
    for (SweetTaskData& t : economy().GetAllSweetTaskData())
      if (t.StepID == step) t.SetIsCompleted(true);
  }
  GameDataManager& data() { return *GameEntry::GameData(); }
  DataManager& economy() { return *GameEntry::Data(); }
  UIManager& ui() { return *GameEntry::UI(); }
};

// ---- paid once: two taps in one frame ----

TEST_F(RewardPagesTest, TheOfflineOfferIsPaidOnceWhateverIsTappedInTheSameFrame) {
  struct Case {
    std::vector<std::string> taps;
    double times;  // of the plain offer
  };
  // The first tap decides: Btn_Get pays the plain offer, Btn_Boost pays it twice, and whatever
  // follows in the same frame adds nothing. In the last case a total of 3 or more offers would
  // mean that a later tap was paid too.
  const Case cases[] = {{{"Btn_Get", "Btn_Get"}, 1}, {{"Btn_Get", "Btn_Boost"}, 1}, {{"Btn_Boost", "Btn_Get", "Btn_Boost"}, 2}};
  for (const Case& c : cases) {
    // Each case needs its own hour of absence, so the game of the case before is stopped first. On
    // the first pass none is running.
    if (test.running()) test.Stop();
    StartReturning(true, 3600);
    AdsGrantAtOnce();
    auto* page = ui().GetUI<UIPage_OffLine>();
    ASSERT_NE(page, nullptr);
    Run(1);
    const double offer = page->offLineMoney;
    // The offer is a tenth of the minute gains for each minute away: 3600 seconds are 60 minutes,
    // so about 6 minutes' worth. The factor is the float 0.1f widened to double, which differs
    // from 0.1 by more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(offer, economy().BaseMinuteGains() * page->offLineTime / 60.0 * static_cast<double>(0.1f));
    EXPECT_GT(offer, 0);
    const double before = economy().Money();
    // No step runs between the taps, so they all fall in one frame, before the page has had time
    // to close.
    for (const std::string& tap : c.taps) Click(std::string("UIPage_OffLine/") + tap);
    Run(1);
    EXPECT_NEAR(economy().Money() - before, offer * c.times, 1e-6) << c.taps.front() << " then " << c.taps[1];
    EXPECT_EQ(ui().GetUI<UIPage_OffLine>(), nullptr);
  }
}

TEST_F(RewardPagesTest, AdvertisementOffersPayOnceForTwoTapsInOneFrame) {
  StartReturning();
  AdsGrantAtOnce();
  // Read once at the start, since both the money advertisement and the airship are expected to pay
  // this amount.
  const double once = economy().OnceAdGetMoney();

  UIPage_AdGetReward::Open(AdRewardType::Money);
  Run(1);
  double before = economy().Money();
  Click("UIPage_AdGetReward/Btn_Claim");
  Click("UIPage_AdGetReward/Btn_Claim");
  Run(1);
  EXPECT_DOUBLE_EQ(economy().Money() - before, once);

  ui().OpenUI("UIPage_AirShip", PageLayer::PopUI);
  Run(1);
  before = economy().Money();
  Click("UIPage_AirShip/Btn_Reception");
  Click("UIPage_AirShip/Btn_Reception");
  // Declining after accepting in the same frame must neither take the payment back nor add
  // another.
  Click("UIPage_AirShip/Btn_NoThanks");
  Run(1);
  EXPECT_DOUBLE_EQ(economy().Money() - before, once);

  ui().OpenUI("UIPage_DoubleMoney", PageLayer::PopUI);
  Run(1);
  Click("UIPage_DoubleMoney/Btn_Boost");
  Click("UIPage_DoubleMoney/Btn_Boost");
  // Checked without a step in between, because the countdown would already have taken time off the
  // full period.
  EXPECT_EQ(economy().DoubleMoneyRemainingTime(), economy().OnceAdDoubleMoneyTime);
  EXPECT_EQ(economy().CurUseDoubleTimes(), 1);
}

TEST_F(RewardPagesTest, TheStepBoxPaysOnceAndClosesTheStepOnce) {
  StartReturning();
  AdsGrantAtOnce();
  FinishStep(1);
  ASSERT_TRUE(UIPage_PopReward::OpenStepReward(RewardBoxStartForm::TaskBubble));
  // The box flies in and the page starts to appear before anything is tapped.
  Run(2);
  const double before = economy().Diamond();
  Click("UIPage_PopReward/Btn_Claim");
  Click("UIPage_PopReward/Btn_AdClaimX2");
  Click("UIPage_PopReward/Btn_Claim");
  Run(1);
  // The plain claim came first, so 13 is due. Paying the doubled claim as well would give 13 + 26
  // = 39.
  EXPECT_DOUBLE_EQ(economy().Diamond() - before, 13);
  // The step moves from 1 to 2; closing it twice would leave 3.
  EXPECT_EQ(GameEntry::Task()->curSteptID, 2);
  EXPECT_EQ(ui().GetUI<UIPage_PopReward>(), nullptr);
}

// ---- paid once: a kill right after the payment, a restart while the page is open ----

TEST_F(RewardPagesTest, AKillRightAfterTheOfflinePaymentOffersOnlyTheNewAbsence) {
  StartReturning(true, 3600);
  Run(1);
  const double before = economy().Money();
  const double offer = ui().GetUI<UIPage_OffLine>()->offLineMoney;
  ASSERT_TRUE(Click("UIPage_OffLine/Btn_Get"));
  // The restart follows the tap without a single step, so the payment and the end of the absence
  // must both have been saved during the tap itself.
  ASSERT_TRUE(test.Restart(false, 0));  // killed: no quit notification
  RunUntilLoaded();
  // No time has passed since the payment, so nothing is due.
  EXPECT_EQ(ui().GetUI<UIPage_OffLine>(), nullptr);
  EXPECT_NEAR(economy().Money(), before + offer, 1e-6);

  ASSERT_TRUE(test.Restart(false, 700));  // killed again, back 700 s later
  RunUntilLoaded();
  auto* page = ui().GetUI<UIPage_OffLine>();
  ASSERT_NE(page, nullptr);
  // The new absence is 700 seconds plus a little running time. Had the paid hour still counted, it
  // would be about 3600 + 700 = 4300.
  EXPECT_LT(page->offLineTime, 800);  // not the hour already paid
}

TEST_F(RewardPagesTest, AKillRightAfterTheStepRewardKeepsBothTheDiamondsAndTheNextStep) {
  StartReturning();
  FinishStep(1);
  ASSERT_TRUE(UIPage_PopReward::OpenStepReward(RewardBoxStartForm::TaskPage));
  Run(2);
  ASSERT_TRUE(Click("UIPage_PopReward/Btn_Claim"));
  // Again no step between the tap and the kill. Saving the diamonds without the step would let the
  // box be claimed twice; saving the step without the diamonds would lose the reward.
  ASSERT_TRUE(test.Restart(false, 0));
  RunUntilLoaded();
  EXPECT_DOUBLE_EQ(economy().Diamond(), 13);
  EXPECT_EQ(GameEntry::Task()->curSteptID, 2);
  EXPECT_FALSE(UIPage_PopReward::OpenStepReward(RewardBoxStartForm::TaskPage));  // step 2 is not done
}

TEST_F(RewardPagesTest, AnOfflineOfferLeftOpenAtARestartIsOfferedAgainAndPaidOnce) {
  StartReturning(true, 3600);
  Run(1);
  const double offer = ui().GetUI<UIPage_OffLine>()->offLineMoney;
  const double before = economy().Money();
  ASSERT_TRUE(test.Restart(true, 0));
  RunUntilLoaded();
  auto* page = ui().GetUI<UIPage_OffLine>();
  ASSERT_NE(page, nullptr);
  // The second absence is practically zero, so an equal amount shows that the unpaid offer was
  // carried over and not worked out afresh.
  EXPECT_NEAR(page->offLineMoney, offer, 1e-6);
  Run(1);
  ASSERT_TRUE(Click("UIPage_OffLine/Btn_Get"));
  Run(1);
  EXPECT_NEAR(economy().Money(), before + offer, 1e-6);
  // Once paid, the carried offer must be gone too, otherwise each restart would bring it back.
  ASSERT_TRUE(test.Restart(true, 0));
  RunUntilLoaded();
  EXPECT_EQ(ui().GetUI<UIPage_OffLine>(), nullptr);
  EXPECT_NEAR(economy().Money(), before + offer, 1e-6);
}

TEST_F(RewardPagesTest, AnOfflinePageOpenedAgainKeepsItsOfferAndAnEmptyOneIsNotKept) {
  StartReturning(true, 3600);
  auto* page = ui().GetUI<UIPage_OffLine>();
  ASSERT_NE(page, nullptr);
  const double offer = page->offLineMoney;
  ui().OpenUI<UIPage_OffLine>(PageLayer::PopUI);
  // Opening the page while it is open must not recalculate the offer. The check reads through the
  // old pointer, so it also relies on the same page object being reused.
  EXPECT_DOUBLE_EQ(page->offLineMoney, offer);
  Run(1);
  ASSERT_TRUE(Click("UIPage_OffLine/Btn_Close"));  // declined: not offered again
  Run(1);
  ASSERT_TRUE(test.Restart(true, 0));
  RunUntilLoaded();
  EXPECT_EQ(ui().GetUI<UIPage_OffLine>(), nullptr);

  // With offline mode off the page still opens by hand, but with an offer of 0. Such an offer must
  // not be stored, or the next start would show an empty page.
  data().SetBool("EnableOfflineMode", false);
  ui().OpenUI<UIPage_OffLine>(PageLayer::PopUI);  // nothing due
  EXPECT_DOUBLE_EQ(ui().GetUI<UIPage_OffLine>()->offLineMoney, 0);
  ASSERT_TRUE(test.Restart(true, 0));
  RunUntilLoaded();
  EXPECT_EQ(ui().GetUI<UIPage_OffLine>(), nullptr);
}

// Unlike the offline offer, an advertisement offer is not carried over a restart.
TEST_F(RewardPagesTest, AnOfferPageOpenAtARestartPaysNothingAndDoesNotComeBack) {
  StartReturning();
  UIPage_AdGetReward::Open(AdRewardType::Diamond);
  Run(1);
  ASSERT_TRUE(test.Restart(true, 0));
  RunUntilLoaded();
  EXPECT_EQ(ui().GetUI<UIPage_AdGetReward>(), nullptr);
  EXPECT_DOUBLE_EQ(economy().Diamond(), 0);
}

// ---- paid once: the advertisement answers after the page has gone ----

TEST_F(RewardPagesTest, AnAdvertisementThatAnswersAfterThePageClosedPaysOnce) {
  StartReturning();
  HeldAds& ads = HoldAds();
  const double once = economy().OnceAdGetMoney();
  bool closedActionRan = false;
  UIPage_AdGetReward::Open(AdRewardType::Money, [&] { closedActionRan = true; });
  Run(1);
  ASSERT_TRUE(Click("UIPage_AdGetReward/Btn_Claim"));
  // Checked before indexing: the tap must have made one request, which is now waiting.
  ASSERT_EQ(ads.held.size(), 1u);
  ui().CloseUI<UIPage_AdGetReward>();
  Run(0.5);
  const double before = economy().Money();
  // The page is gone when this callback runs, so the payment must not depend on it. The balance
  // was read after the close, so the difference is due to the answers alone.
  ads.held[0](true);
  ads.held[0](true);  // a network that answers twice
  EXPECT_DOUBLE_EQ(economy().Money() - before, once);
  EXPECT_FALSE(closedActionRan);  // the page was closed by the game, not by its close button

  FinishStep(1);
  ASSERT_TRUE(UIPage_PopReward::OpenStepReward(RewardBoxStartForm::TaskBubble));
  Run(2);
  ASSERT_TRUE(Click("UIPage_PopReward/Btn_AdClaimX2"));
  ASSERT_EQ(ads.held.size(), 2u);
  ui().CloseUI<UIPage_PopReward>();
  Run(0.5);
  ads.held[1](true);
  // Twice the plain 13. The balance can be compared directly because this player had no diamonds
  // before, and the late answer must also close the step.
  EXPECT_DOUBLE_EQ(economy().Diamond(), 26);
  EXPECT_EQ(GameEntry::Task()->curSteptID, 2);
}

TEST_F(RewardPagesTest, ANoAnswerPaysNothingAndLeavesThePageClosable) {
  StartReturning();
  HeldAds& ads = HoldAds();
  UIPage_AdGetReward::Open(AdRewardType::Diamond);
  Run(1);
  auto* page = ui().GetUI<UIPage_AdGetReward>();
  ASSERT_TRUE(Click("UIPage_AdGetReward/Btn_Claim"));
  // A refusal still counts as an answer: it pays nothing, shows a tip and leaves the claim button
  // disabled, so the close button has to keep working.
  ads.held[0](false);
  EXPECT_DOUBLE_EQ(economy().Diamond(), 0);
  EXPECT_FALSE(page->Btn_Claim->interactable());
  EXPECT_FALSE(GameEntry::Tips()->text()->text.empty());
  ASSERT_TRUE(Click("UIPage_AdGetReward/Btn_Close"));
  Run(1);
  EXPECT_EQ(ui().GetUI<UIPage_AdGetReward>(), nullptr);
}

// ---- capacity ----

TEST_F(RewardPagesTest, TheHelpersPlainPaymentStopsAtTheVaultAndShowsWhatWasAdded) {
  StartReturning();
  AdsGrantAtOnce();
  const int capacity = economy().CurCapacity();
  // Leaves room for exactly 10. The payment of one minute's gains is larger, so the vault cuts it.
  economy().SetMoney(capacity - 10);
  if (HelpYunDaoStaff* staff = HelpYunDaoStaff::InstanceOrNull()) staff->CreateYunDaoSpirte();
  ui().OpenUI("UIPage_Help", PageLayer::PopUI);
  Run(1);
  ASSERT_TRUE(Click("UIPage_Help/Btn_Help"));
  ASSERT_TRUE(Click("UIPage_Help/Btn_Choose"));
  auto* page = ui().GetUI<UIPage_Help>();
  // Before the payment the page shows the full offer; afterwards the same text and the tip must
  // show the 10 that really went in.
  EXPECT_EQ(page->Text_RewardNum->text, Util::Num2String(economy().BaseMinuteGains()));
  ASSERT_TRUE(Click("UIPage_Help/Btn_GiveUp_Two"));
  EXPECT_DOUBLE_EQ(economy().Money(), capacity);
  EXPECT_EQ(page->Text_RewardNum->text, "10");
  EXPECT_NE(GameEntry::Tips()->text()->text.find("10"), std::string::npos);
  Run(1);
  // The payment also sends the waiting helper away, which is given a second to happen.
  EXPECT_TRUE(HelpYunDaoStaff::InstanceOrNull()->yunDaolist.empty());

  // An advertisement's money may pass the vault.
  UIPage_AdGetReward::Open(AdRewardType::Money);
  Run(1);
  ASSERT_TRUE(Click("UIPage_AdGetReward/Btn_Claim"));
  // The vault is already full here, so the whole amount lies above the capacity.
  EXPECT_DOUBLE_EQ(economy().Money(), capacity + economy().OnceAdGetMoney());
}

// ---- the pages' own rules ----

TEST_F(RewardPagesTest, TheApprenticeRarelySucceedsAndTheMasterAlways) {
  StartReturning();
  ui().OpenUI("UIPage_Cake", PageLayer::PopUI);
  auto* cake = ui().GetUI<UIPage_Cake>();
  int apprentice = 0, master = 0;
  const int draws = 2020;
  for (int i = 0; i < draws; ++i) {
    // The bool result adds 1 for a success and 0 for a failure.
    apprentice += cake->BakeCakeResult(cake->NormalBake);
    master += cake->BakeCakeResult(cake->PrefectBake);
  }
  EXPECT_EQ(master, draws);
  // 11 successes in 101 equally likely outcomes are about 0.109, or 220 of 2020 draws. The
  // tolerance of 0.03 allows roughly 160 to 280, more than four standard deviations either way, so
  // chance alone hardly ever fails it.
  EXPECT_NEAR(static_cast<double>(apprentice) / draws, 11.0 / 101, 0.03);
  // The ends of the range: 100 succeeds and -1 fails whatever is drawn. These are single draws, so
  // they can catch a wrong bound only by luck.
  EXPECT_TRUE(cake->BakeCakeResult(100));
  EXPECT_FALSE(cake->BakeCakeResult(-1));
}

TEST_F(RewardPagesTest, EveryWayOutOfTheCakePageSendsTheVisitorAway) {
  struct Case {
    const char* name;
    std::vector<std::string> taps;
    bool accepted;
  };
  // The entry "wait" is not a button: the loop below turns it into three seconds of running, so
  // that the baking result is on screen before Btn_OK is tapped.
  const Case cases[] = {{"close", {"Btn_Close"}, false},
                        {"master, then OK", {"Btn_AdMaster", "wait", "Btn_OK"}, true}};
  StartReturning();
  AdsGrantAtOnce();
  auto* staff = HelpYunDaoStaff::InstanceOrNull();
  ASSERT_NE(staff, nullptr);
  for (const Case& c : cases) {
    // Both cases run in one game, and leaving the page sends the visitor away, so each case needs
    // a new one.
    staff->CreateDanGaoSpirte();
    ASSERT_TRUE(staff->danGaoStaff.IsAlive());
    ui().OpenUI("UIPage_Cake", PageLayer::PopUI);
    Run(1);
    const double before = economy().Money();
    for (const std::string& tap : c.taps) {
      if (tap == "wait") Run(3);
      else EXPECT_TRUE(Click("UIPage_Cake/" + tap)) << c.name << ": " << tap;
    }
    Run(1);
    EXPECT_EQ(ui().GetUI<UIPage_Cake>(), nullptr) << c.name;
    EXPECT_FALSE(staff->danGaoStaff.IsAlive()) << c.name;
    EXPECT_DOUBLE_EQ(economy().Money() - before, c.accepted ? economy().OnceAdGetMoney() : 0) << c.name;
  }
}

TEST_F(RewardPagesTest, TheHelperOffersChocolateCakeAndColaAndATapDuringThePopKeepsTheChoice) {
  StartReturning();
  ui().OpenUI("UIPage_Help", PageLayer::PopUI);
  auto* page = ui().GetUI<UIPage_Help>();
  ASSERT_EQ(page->HelpItems.size(), 3u);
  // A set, because the order of the foods does not matter here. Together with the size of 3 it
  // also rules out duplicates.
  std::set<ProductID> shown;
  for (UI_HelpItem* item : page->HelpItems) shown.insert(item->ID);
  EXPECT_EQ(shown, (std::set<ProductID>{ProductID::QiaoKeLi, ProductID::DanGao, ProductID::KeLe}));
  EXPECT_EQ(page->HelpItems[0]->Image_FoodIcon->sprite->name, "Img_yd_" + EnumName(page->HelpItems[0]->ID));
  Run(1);
  Click("UIPage_Help/Btn_Help");
  // The objects are numbered from 1 and the list from 0, so Food_2 is HelpItems[1].
  ASSERT_TRUE(Click("UIPage_Help/Food_2/Toggle"));
  EXPECT_EQ(page->curChooseFood, page->HelpItems[1]->ID);
  page->HelpItems[1]->Toogle->SetIsOn(false);
  page->HelpItems[0]->isAniEnd = false;  // the first food's pop still plays
  // Selecting the first food while isAniEnd is false must be ignored, so the choice stays with the
  // second food although its toggle has just been switched off.
  page->HelpItems[0]->IsChoose(true);
  EXPECT_EQ(page->curChooseFood, page->HelpItems[1]->ID);
}

TEST_F(RewardPagesTest, TheBoxFliesInAndThePageIsRevealedAfterItsDelay) {
  StartReturning();
  FinishStep(1);
  ASSERT_TRUE(UIPage_PopReward::OpenStepReward(RewardBoxStartForm::TaskBubble));
  auto* page = ui().GetUI<UIPage_PopReward>();
  EXPECT_EQ(page->Text_RewardNumbers->text, "13");
  // The checks follow one timeline: at 1.3 s the box has landed but the content is invisible, at
  // 2.3 s it is fading in, and at 3.8 s it is fully shown over the darkened mask.
  Run(1.3);
  EXPECT_FLOAT_EQ(page->contentCanvasGroup->alpha(), 0);
  // The resting place of the box. The task's icon stays hidden until the reveal begins.
  const glm::vec2 at = engine::ui::RectTransform::Of(page->Trans_Reward->gameObject()).anchoredPosition();
  EXPECT_NEAR(at.x, 7, 0.01);
  EXPECT_NEAR(at.y, 124, 0.01);
  EXPECT_TRUE(page->Trans_TaskRewardIcon->gameObject().activeSelf() == false);
  Run(1.0);
  EXPECT_GT(page->contentCanvasGroup->alpha(), 0.3f);
  EXPECT_TRUE(page->Trans_TaskRewardIcon->gameObject().activeSelf());
  Run(1.5);
  EXPECT_FLOAT_EQ(page->contentCanvasGroup->alpha(), 1);
  EXPECT_NEAR(page->Image_Mask->alpha(), 0.8f, 1e-3);
}

TEST_F(RewardPagesTest, TheBoostPageShowsTheRemainingTimeEverySecond) {
  StartReturning();
  ASSERT_TRUE(economy().StartDoubleMoney());
  ui().OpenUI("UIPage_DoubleMoney", PageLayer::PopUI);
  auto* page = ui().GetUI<UIPage_DoubleMoney>();
  EXPECT_EQ(page->Text_BoostTime->text, "10m");
  // One period is 600 seconds and the slider's full length is three periods, 1800 seconds, so it
  // stands at a third.
  EXPECT_NEAR(page->Slider_BoostTime->value(), 600.0f / 1800, 1e-4);
  Run(0.5);
  EXPECT_EQ(page->Text_BoostTime->text, "10m");  // the next refresh is a second after the first
  // Now 1.1 seconds after opening, just past the first refresh.
  Run(0.6);
  EXPECT_EQ(page->Text_BoostTime->text, "9m59s");
  EXPECT_TRUE(page->Btn_Boost->gameObject().activeSelf());
  economy().StartDoubleMoney();
  economy().StartDoubleMoney();
  // With the period started above this makes three, the most that can be held. Opening the page
  // again makes it refresh the button at once, without waiting for the next second.
  ui().OpenUI("UIPage_DoubleMoney", PageLayer::PopUI);
  EXPECT_FALSE(page->Btn_Boost->gameObject().activeSelf());  // three periods held
}

}  // namespace
