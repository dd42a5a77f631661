// The ads handler's request pacers, back-off and banner over the stand-in network.
#include <cmath>

#include "SDKFixture.h"
#include "engine/time/DateTime.h"
#include "sdk/platform/MobileAds.h"

namespace {

TEST(WaitRequestTest, ConsecutiveFailuresWaitZeroOneTwoFourSeconds) {
  WaitRequest pacer(RequestType::Inter);
  std::vector<float> added;
  for (int i = 0; i < 6; ++i) {
    // Waits add up, as nothing counts them down here, so each failure's share is the difference.
    // Six failures together make 31 s.
    const float before = pacer.waitTime;
    pacer.AddFailTime();
    added.push_back(pacer.waitTime - before);
  }
  EXPECT_EQ(added, (std::vector<float>{0, 1, 2, 4, 8, 16}));
  EXPECT_FALSE(pacer.IsReadyRequest());
  // Drops the whole 31 s at once and resets the failure count with it.
  pacer.RemoveFailTime();
  EXPECT_TRUE(pacer.IsReadyRequest());
  EXPECT_EQ(pacer.RequestCount, 0);
  pacer.AddDelayTime();
  // A 1 s delay leaves 0.4 after this step and -0.2 after the next, which counts as ready. The
  // third step must leave it at -0.2; counting on would give -0.8.
  pacer.Update(0.6f);
  EXPECT_FALSE(pacer.IsReadyRequest());
  pacer.Update(0.6f);
  EXPECT_TRUE(pacer.IsReadyRequest());
  pacer.Update(0.6f);
  EXPECT_LE(pacer.waitTime, 0.0f) << "no further count-down once ready";
  EXPECT_GT(pacer.waitTime, -0.5f);
}

class AdsHandlerTest : public SDKFixture {};

TEST_F(AdsHandlerTest, ARequestDelaysTheOtherKindsNotItsOwn) {
  Start();
  Run(0.1);
  ASSERT_NE(handler(), nullptr);
  ASSERT_TRUE(handler()->IsInitSuccess);
  // Let the first loads finish so that nothing else moves the pacers.
  Run(4);
  for (RequestType t : {RequestType::Inter, RequestType::Reward, RequestType::Banner})
    ASSERT_TRUE(handler()->IsReadyRequest(t));
  handler()->AddRequestDelayTime(RequestType::Inter);
  EXPECT_TRUE(handler()->IsReadyRequest(RequestType::Inter));
  EXPECT_FLOAT_EQ(handler()->Pacer(RequestType::Reward)->waitTime, 1);
  EXPECT_FLOAT_EQ(handler()->Pacer(RequestType::Banner)->waitTime, 1);
  // The banner already waits 1 s for the interstitial request. Its first failure adds 0 and its
  // second adds 1, which makes 2, while the reward pacer keeps its 1.
  handler()->AddRequestFailTime(RequestType::Banner);
  handler()->AddRequestFailTime(RequestType::Banner);
  EXPECT_FLOAT_EQ(handler()->Pacer(RequestType::Banner)->waitTime, 2);
  EXPECT_FLOAT_EQ(handler()->Pacer(RequestType::Reward)->waitTime, 1);
}

// Seconds between consecutive events of that name.
std::vector<double> Gaps(const std::vector<nlohmann::json>& events, const std::string& name) {
  std::vector<double> at;
  for (const auto& e : events)
    if (e["name"] == name) at.push_back(engine::DateTime::ParseIso(e["time"].get<std::string>())->ToOADate() * 86400);
  std::vector<double> gaps;
  // Rounded to tenths, because times held as fractions of a day carry small errors that would
  // upset the comparisons. Starting at 1 makes the result empty for fewer than two events.
  for (std::size_t i = 1; i < at.size(); ++i) gaps.push_back(std::round((at[i] - at[i - 1]) * 10) / 10);
  return gaps;
}

TEST_F(AdsHandlerTest, FailedLoadsRetryWithAGrowingBackOffAndASuccessResetsIt) {
  Network(R"({"latency": 0.5, "fillRate": 0.0, "consentGeography": "NotEEA"})");
  Start();
  Run(40, 0.05);
  const auto gaps = Gaps(Events(), "ad_aa_Total_Event:ad_Total_Interstitial_Request");
  ASSERT_GE(gaps.size(), 5u);
  // Each retry waits the latency plus the back-off (0, 1, 2, 4 ... s), with the 1 s that a
  // request of another kind adds where it falls inside the wait.
  for (std::size_t i = 1; i < gaps.size(); ++i) EXPECT_GE(gaps[i], gaps[i - 1]) << i;
  // Latency 0.5 + back-off 0 + at most 1 s from another kind is 1.5, with a little room for the
  // frame.
  EXPECT_LE(gaps[0], 1.6);
  // The fourth gap holds the 4 s back-off plus the 0.5 s latency.
  EXPECT_GE(gaps[3], 4.5);
  EXPECT_GE(handler()->Pacer(RequestType::Inter)->RequestCount, 5);
  EXPECT_GE(Design("ad_aa_Total_Event:ad_Total_Interstitial_LoadFailed:No fill."), 5);

  sdkplatform::AdNetwork::Get()->settings.fillRate = 1;
  // The sixth failure alone waits 16 s, so the long run lets the back-off in progress expire
  // before a load can succeed.
  Run(70, 0.1);
  EXPECT_TRUE(handler()->IsInterstitialADReady());
  EXPECT_TRUE(handler()->IsRewardADReady());
  EXPECT_EQ(handler()->Pacer(RequestType::Inter)->RequestCount, 0);
  EXPECT_EQ(handler()->Pacer(RequestType::Reward)->RequestCount, 0);
}

TEST_F(AdsHandlerTest, TheBannerLoadsOnDemandAndShowsItselfWhenLoaded) {
  Settings({{"enableBanner", true}});
  Start();
  Run(3);
  EXPECT_EQ(ads()->GetBannerHeigh(), 50) << "no banner view yet";
  int shown = 0;
  handler()->OnBannerShownEvent.Add([&] { ++shown; });
  ads()->ShowBannerAD();
  EXPECT_FALSE(handler()->isBannerShow) << "not loaded: a load starts instead";
  Run(2);
  EXPECT_TRUE(handler()->IsBannerLoad);
  EXPECT_TRUE(handler()->isBannerShow) << "marked shown when its load finished";
  // Counted when the load finished; the earlier ShowBannerAD call showed nothing itself.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(ads()->GetBannerHeigh(), sdkplatform::BannerView::kHeight);
  EXPECT_NE(engine::ui::PanelKit::Get().GetPanel("AdBannerStrip"), nullptr);
  EXPECT_EQ(Design("ad_aa_Total_Event:ad_Total_Banner_Loaded"), 1);

  ads()->HideBannerAD();
  EXPECT_FALSE(handler()->isBannerShow);
  // Already loaded, so it shows within the call and the count reaches 2 without a Run.
  ads()->ShowBannerAD();
  EXPECT_TRUE(handler()->isBannerShow);
  EXPECT_EQ(shown, 2);
  ads()->DestoryannerAD();
  // With the view gone, the height falls back to the same 50 as before the first load.
  EXPECT_EQ(ads()->GetBannerHeigh(), 50);
}

TEST_F(AdsHandlerTest, TheBannerStaysOffWhenTheSettingsSaySo) {
  Start();
  Run(3);
  // With the banner disabled, the call must not even start a load; 3 s would be enough for one to
  // finish.
  ads()->ShowBannerAD();
  Run(3);
  EXPECT_FALSE(handler()->IsBannerLoad);
  EXPECT_EQ(engine::ui::PanelKit::Get().GetPanel("AdBannerStrip"), nullptr);
}

}  // namespace
