// The bundle's pure parts: version comparison, the frame-rate texts, the settings record.
#include <gtest/gtest.h>

#include "sdk/FPSDisplay.h"
#include "sdk/SDKBundleSettings.h"
#include "sdk/SDKTypes.h"
#include "sdk/Tracking.h"

// Calls the pure functions and small value types directly, with no game started, and compares what
// they return. The version test walks a table of pairs, the frame-rate test feeds hand-made frame
// times to a counter, and the rest build or parse one value at a time. No state passes between the
// tests, so they can run in any order.
TEST(TrackingTest, CompareVersions) {
  struct Case {
    const char* a;
    const char* b;
    // Compared exactly, so the function must return -1, 0 or 1, not just a number of the right
    // sign.
    int expected;
  };
  // Absent parts count as zero (1.2 equals 1.2.0), parts compare as numbers (1.10 is above 1.9), a
  // part that is no number reads as zero (1.a.3 equals 1.0.3), and a beta ranks below its own
  // release but above an earlier one.
  for (const Case c : {Case{"1.2", "1.2", 0}, Case{"1.2", "1.2.0", 0}, Case{"1.2.0", "1.2", 0},
                       Case{"1.2-beta3", "1.2", -1}, Case{"1.2", "1.2-beta3", 1}, Case{"1.2-beta3", "1.2-beta10", -1},
                       Case{"1.2-beta10", "1.2-beta3", 1}, Case{"1.2-betax", "1.2-beta1", -1},
                       Case{"1.10", "1.9", 1}, Case{"1.4.1", "1.4.2", -1}, Case{"2", "1.99.99", 1},
                       Case{"1.a.3", "1.0.3", 0}, Case{"1.3-beta1", "1.2", 1}, Case{"", "0", 0}})
    EXPECT_EQ(Tracking::CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(FrameRateCounterTest, RatesAreRoundedHalfToEvenAndWrittenWithTwoDecimals) {
  // 0.125 and 0.375 are exact in binary, so both are true ties: 12.5 goes down to the even 12,
  // 37.5 up to the even 38.
  EXPECT_EQ(FrameRateCounter::Round2(0.125), 0.12);
  EXPECT_EQ(FrameRateCounter::Round2(0.375), 0.38);
  EXPECT_EQ(FrameRateCounter::Format00(60), "60.00");
  EXPECT_EQ(FrameRateCounter::Format00(0.5), ".50") << "the .00 form has no integer digit";
  FrameRateCounter counter(0.5f);
  int updates = 0;
  for (int i = 0; i < 29; ++i) updates += counter.Tick(1.0f / 60);
  EXPECT_EQ(updates, 0) << "29 frames of 1/60 s stay below the interval";
  // Thirty frames sum to about 0.5 s, where float rounding decides whether the 30th or the 31st
  // frame reaches the interval; running both makes exactly one update certain.
  for (int i = 0; i < 2; ++i) updates += counter.Tick(1.0f / 60);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(counter.Text(), "FPS: " + FrameRateCounter::Format00(counter.fps) + " (" +
                                FrameRateCounter::Format00(counter.frameMS) + " ms)");
  EXPECT_NEAR(counter.fps, 60, 2.5);
  EXPECT_NEAR(counter.frameMS, 16.67, 0.7);
}

TEST(SDKBundleSettingsTest, DefaultsFieldsAndErrorsThatNeverQuoteTheText) {
  std::string error;
  auto s = SDKBundleSettings::Parse(R"({"interstitialIntervalTime": 12.5, "SingularAPIkey": "k", "unknown": 1})", error);
  ASSERT_TRUE(s);
  EXPECT_EQ(error, "");
  EXPECT_EQ(s->interstitialIntervalTime, 12.5f);
  EXPECT_EQ(s->firstOpenInterstitialIntervalTime, 180);
  EXPECT_EQ(s->OpenInterstitialIntervalTime, 60);
  EXPECT_TRUE(s->enableOpenIntervalTime);
  EXPECT_EQ(s->SingularAPIkey, "k");

  // A field of the wrong type keeps its default and the parse still succeeds; the error names the
  // key but not the value.
  s = SDKBundleSettings::Parse(R"({"SingularSecretkey": 12345, "enableBanner": "yes"})", error);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SingularSecretkey, "");
  EXPECT_FALSE(s->enableBanner);
  EXPECT_NE(error.find("\"SingularSecretkey\""), std::string::npos);
  EXPECT_EQ(error.find("12345"), std::string::npos);

  EXPECT_FALSE(SDKBundleSettings::Parse(R"({"SingularAPIkey": "SECRETVALUE)", error));
  EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;

  EXPECT_EQ(MaskSecret(""), "(empty)");
  EXPECT_EQ(MaskSecret("abcdef"), "(set, 6 characters)");
}

TEST(SDKTypesTest, EventNamesAndValueTexts) {
  // A trailing x in the event's name is replaced by the argument; a name without one ignores it.
  EXPECT_EQ(AdsEventName(AdsEventType::othertaskcmp_x, "100005"), "othertaskcmp_100005");
  EXPECT_EQ(AdsEventName(AdsEventType::game_Guidex, "3"), "game_Guide3");
  EXPECT_EQ(AdsEventName(AdsEventType::adsclick, "3"), "adsclick");
  EXPECT_EQ(SDKValue(5).Text(), "5");
  EXPECT_EQ(SDKValue(0.5).Text(), "0.5");
  EXPECT_EQ(SDKValue(true).Text(), "True");
  EXPECT_EQ(SDKValue("巧克力").Json(), "\"巧克力\"");
}
