// The ad policy over the stand-in network: interstitial pacing, the counters and their
// milestones, the "not loaded" throttles and every way a rewarded request can end.
#include <optional>

#include "SDKFixture.h"
#include "core/GameDataManager.h"
#include "engine/log/Log.h"

using engine::LogLevel;

namespace {

// Exercises when an advertisement may appear, what is counted and reported, and how a rewarded
// request ends. Tests change settings or the network before Start and then move time with Run,
// since loading, cooldowns and the delayed reward all depend on it. The optional answer keeps
// three outcomes apart: empty while no callback has come, true for a granted reward, false for a
// refusal. Where a test needs an advertisement on screen it closes it with CloseAd, and the policy
// reacts to that close.
class AdPolicyTest : public SDKFixture {
 protected:
  // Asks for a rewarded advertisement; the answer lands in `answer`.
  void Ask(AdsType type = AdsType::ad_getmoney) {
    // Cleared first, so that a value can only come from this request and not from an earlier one.
    answer.reset();
    sdk()->ShowRewardAds(type, [this](bool ok) { answer = ok; });
  }
  std::optional<bool> answer;
};

TEST_F(AdPolicyTest, OpeningCooldownIs180sOnTheFirstLaunchAnd60sLater) {
  Start();
  Run(1);
  ASSERT_TRUE(ads()->initialized());
  EXPECT_EQ(GameEntry::GameData()->GetInt(AdManager::AD_IS_FIRST_OPEN), -1) << "stored at once";
  // 1 + 178 = 179 s, just short of 180. The advertisement is loaded by now, so only the opening
  // cooldown holds it back; 2 s more make 181.
  Run(178);
  EXPECT_TRUE(ads()->IsInterstitialADReady());
  EXPECT_FALSE(ads()->IsInterstitialCanShow());
  logs.Clear();
  ads()->ShowInterstitialAD();
  EXPECT_TRUE(logs.Has(LogLevel::Info, "【Skip Inter! CutDown Open Time"));
  EXPECT_EQ(onScreen(), nullptr);
  Run(2);
  EXPECT_TRUE(ads()->IsInterstitialCanShow());

  // The save survives the restart, so the stored first-open mark makes this a later launch with
  // the shorter cooldown: 1 + 58 = 59 s is too early, 61 s is enough.
  Restart();
  Run(1);
  Run(58);
  EXPECT_FALSE(ads()->IsInterstitialCanShow()) << "later launches wait 60 s";
  Run(2);
  EXPECT_TRUE(ads()->IsInterstitialCanShow());
}

TEST_F(AdPolicyTest, InterstitialsAreTenSecondsApartAndARewardRestartsTheInterval) {
  // Switches the opening cooldown off, so that only the interval between advertisements can block
  // one.
  Settings({{"enableOpenIntervalTime", false}});
  Start();
  Run(2);
  ASSERT_TRUE(ads()->IsInterstitialCanShow()) << "without an opening cooldown the first may show at once";
  sdk()->ShowFullAds();
  ASSERT_NE(onScreen(), nullptr);
  EXPECT_FALSE(onScreen()->rewarded());
  EXPECT_TRUE(ads()->IsPlayingAD);
  EXPECT_EQ(ads()->InterstitialAdCount(), 1);
  EXPECT_EQ(GameEntry::GameData()->GetInt(AdManager::INTERSTITIAL_AD_COUNT), 1);
  ASSERT_TRUE(CloseAd());
  Run(0.5);
  EXPECT_FALSE(ads()->IsPlayingAD);
  // 9.5 s after the show, inside the 10 s interval; the 1.5 s further down bring it to 11.
  Run(9);
  logs.Clear();
  ads()->ShowInterstitialAD();
  EXPECT_EQ(onScreen(), nullptr);
  EXPECT_FALSE(logs.Starting(LogLevel::Info, "【Skip Inter! isReadyInterTime:false").empty());
  Run(1.5);
  ASSERT_TRUE(ads()->IsInterstitialCanShow());

  // A reward watched to its end: no interstitial for another full interval.
  Ask();
  ASSERT_NE(onScreen(), nullptr);
  // Just over the 5 s countdown, so that closing it earns the reward.
  Run(5.1);
  ASSERT_TRUE(CloseAd());
  Run(0.3);
  ASSERT_EQ(answer, true);
  EXPECT_FALSE(ads()->isReadyInterTime);
  // About 9.3 s after the close. The interstitial interval from before had already run out, so
  // only a restart by the reward can still block here.
  Run(9);
  EXPECT_FALSE(ads()->IsInterstitialCanShow());
  Run(1.5);
  EXPECT_TRUE(ads()->IsInterstitialCanShow());
}

TEST_F(AdPolicyTest, CountMilestonesAreReportedOnlyAtTheirCounts) {
  Start();
  Run(1);
  struct Case {
    int count;
    bool reported;
  };
  // The milestones are 1, 5, 10, 15 and 20. 25 shows that the rule is a fixed list and not every
  // fifth count.
  for (const Case c : {Case{1, true}, Case{2, false}, Case{5, true}, Case{6, false}, Case{10, true}, Case{15, true},
                       Case{20, true}, Case{21, false}, Case{25, false}}) {
    // The setters themselves report and store the count, so no advertisement has to be played.
    ads()->SetInterstitialAdCount(c.count);
    ads()->SetRewardAdCount(c.count);
    EXPECT_EQ(CountEvents("Singular", "ad_Interstitial_Count_" + std::to_string(c.count)), c.reported ? 1 : 0) << c.count;
    EXPECT_EQ(CountEvents("Singular", "ad_Reward_Count_" + std::to_string(c.count)), c.reported ? 1 : 0) << c.count;
  }
  EXPECT_EQ(GameEntry::GameData()->GetInt(AdManager::REWARD_AD_COUNT), 25);
}

TEST_F(AdPolicyTest, NotLoadedEventsAreReportedAtMostOncePerFiveSecondsPerKind) {
  // A fill rate of 0 lets no load succeed, and the geography avoids a consent form that would hold
  // up the start.
  Network(R"({"latency": 0.5, "fillRate": 0.0, "consentGeography": "NotEEA"})");
  Settings({{"enableOpenIntervalTime", false}});
  Start();
  Run(2);
  ASSERT_FALSE(ads()->IsRewardADReady());
  // No time passes between the three calls, so they fall into one throttle window and leave one
  // event of each name.
  for (int i = 0; i < 3; ++i) ads()->ShowRewardAD("ad_getmoney", [] {}, [] {});
  EXPECT_EQ(Design("ad_aa_Total_Event:ad_Total_Reward_Not_Load"), 1);
  EXPECT_EQ(Design("ad_aa_Total_Event:ad_ad_getmoney_Reward_Not_Load"), 1);
  EXPECT_EQ(Design("ad_aa_Total_Event:ad_ad_getmoney_Reward_BtnClick"), 1) << "clicks share the throttle";
  for (int i = 0; i < 3; ++i) ads()->ShowInterstitialAD();
  EXPECT_EQ(Design("ad_aa_Total_Event:ad_Total_Interstitial_Not_Load"), 1);
  // 4.5 s are still inside the 5 s window; 0.7 s more make 5.2, and the next call is reported.
  Run(4.5);
  ads()->ShowRewardAD("ad_getmoney", [] {}, [] {});
  EXPECT_EQ(Design("ad_aa_Total_Event:ad_Total_Reward_Not_Load"), 1);
  Run(0.7);
  ads()->ShowRewardAD("ad_getmoney", [] {}, [] {});
  ads()->ShowInterstitialAD();
  EXPECT_EQ(Design("ad_aa_Total_Event:ad_Total_Reward_Not_Load"), 2);
  EXPECT_EQ(Design("ad_aa_Total_Event:ad_Total_Interstitial_Not_Load"), 2);
}

TEST_F(AdPolicyTest, AWatchedAdvertisementAnswersTrueOnlyAfterItsCountdown) {
  Start();
  Run(3);
  ASSERT_TRUE(ads()->IsRewardADReady());
  Ask(AdsType::ad_doubleMoney);
  EXPECT_TRUE(logs.Has(LogLevel::Info, "请求播放激励广告<color=yellow>ad_doubleMoney</color>"));
  ASSERT_NE(onScreen(), nullptr);
  EXPECT_TRUE(onScreen()->rewarded());
  // 4.8 s leave the countdown unfinished, and 0.3 s more end it at 5.1. Being watched is not
  // enough to answer, as the close has to follow.
  Run(4.8);
  EXPECT_FALSE(answer.has_value());
  EXPECT_FALSE(onScreen()->watched());
  Run(0.3);
  EXPECT_TRUE(onScreen()->watched());
  EXPECT_FALSE(answer.has_value()) << "nothing before it is closed";
  ASSERT_TRUE(CloseAd());
  // Halfway through the 0.1 s delay. The 0.2 s below take it to 0.25, when the answer has arrived.
  Run(0.05);
  EXPECT_FALSE(answer.has_value()) << "the reward comes 0.1 s after the notification";
  Run(0.2);
  EXPECT_EQ(answer, true);
  EXPECT_EQ(ads()->RewardAdCount(), 1);
  EXPECT_EQ(Design("ad_aa_Total_Event:ad_ad_doubleMoney_Reward_Done"), 1);
  EXPECT_EQ(Design("ad_aa_Reward_Showed:ad_ad_doubleMoney_Reward_Showed"), 1);
  EXPECT_FALSE(ads()->IsPlayingAD);
  Run(1);
  EXPECT_TRUE(ads()->IsRewardADReady()) << "the next one is loaded after the close";
}

TEST_F(AdPolicyTest, ASkippedAdvertisementGrantsNothing) {
  Start();
  Run(3);
  Ask();
  Run(4.5);
  ASSERT_TRUE(CloseAd());
  Run(1);
  // Closing at 4.5 s calls back with nothing at all, not with false, so a caller cannot rely on an
  // answer to unlock its own state.
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(ads()->RewardAdCount(), 0);
  EXPECT_EQ(Design("ad_aa_Total_Event:ad_Total_Reward_Done"), 0);
  EXPECT_FALSE(ads()->IsPlayingAD);
}

TEST_F(AdPolicyTest, RequestsAnswerAtOnceWhenNothingCanBeShown) {
  Network(R"({"latency": 0.5, "fillRate": 0.0, "consentGeography": "NotEEA"})");
  Start();
  Run(2);
  Ask();  // nothing loaded
  // The refusal comes within the call itself; no Run is needed.
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(logs.Has(LogLevel::Info, "激励广告未准备好"));

  Online(false);
  logs.Clear();
  Ask();
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(logs.Has(LogLevel::Info, "没网络,无法播放激励广告"));
  EXPECT_EQ(Design("ad_aa_Total_Event:ad_ad_getmoney_Reward_BtnClick"), 0) << "neither path reaches the ad policy";

  // Still offline here, so the grant shows that this switch is looked at before the network.
  sdk()->SetAdOpen(false);  // test mode: granted, even offline
  logs.Clear();
  Ask();
  EXPECT_EQ(answer, true);
  EXPECT_TRUE(logs.Has(LogLevel::Info, "测试模式,直接发放激励广告奖励"));
  EXPECT_EQ(onScreen(), nullptr);
  sdk()->ShowFullAds();
  EXPECT_TRUE(logs.Has(LogLevel::Info, "测试模式,跳过插页广告"));

  sdk()->SetAdOpen(true);
  Online(true);
  // Advertisements are open and the network is back, so the grant below can come only from the
  // replaced implementation. The facade takes ownership of it.
  sdk()->SetProxy(std::make_unique<TestSDK>());
  Ask();
  EXPECT_EQ(answer, true) << "the development implementation grants every reward";
}

TEST_F(AdPolicyTest, AnAdvertisementThatCannotBeShownAnswersFalse) {
  // Removed before Start: the advertisement still loads and reports ready, but its page cannot be
  // opened.
  std::filesystem::remove(test.assetsDir() / "UI" / "SponsoredAdPage.json");
  Start();
  Run(3);
  ASSERT_TRUE(ads()->IsRewardADReady());
  Ask();
  // Unlike a request with nothing loaded, a failed show answers after a short delay and not within
  // the call.
  EXPECT_FALSE(answer.has_value());
  Run(0.2);
  EXPECT_EQ(answer, false);
  EXPECT_EQ(Design("ad_aa_Total_Event:ad_ad_getmoney_Reward_FailedShow"), 1);
  EXPECT_EQ(ads()->RewardAdCount(), 0);
}

}  // namespace
