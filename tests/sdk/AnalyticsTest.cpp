// What the game reports: facade events and their logs, the social SDK's queue, play time,
// one-time events, the store page, and credentials kept out of logs and events.
#include "SDKFixture.h"
#include "core/GameDataManager.h"
#include "progression/ProgressionHooks.h"
#include "sdk/FBMgr.h"
#include "sdk/OrvoSDKTime.h"
#include "sdk/SDKBundle.h"
#include "support/TestEnvironment.h"

using engine::LogLevel;

namespace {

// Checks what leaves the game when it reports something, by comparing calls on the facade, the
// progression hook and the bundle with recorded events, log lines and save keys. The play-time
// tests move the clock and restart the game, because minute and day counts are kept in the save.
// The store tests replace the function that opens a page. The last test runs advertisements with
// recognisable credentials and searches all output for them.
class AnalyticsTest : public SDKFixture {};

TEST_F(AnalyticsTest, FacadeEventsBecomeDesignEventsAndOneLogLine) {
  Start();
  Run(0.5);
  logs.Clear();
  sdk()->SendEvent("plain");
  sdk()->SendEvent("othertaskcmp_100005", SDKParams{{"当前金币数", 500}, {"当前钻石数", 3}});
  // Each parameter becomes an event of its own, name:key:value, while the log keeps both in one
  // entry.
  EXPECT_EQ(Design("plain"), 1);
  EXPECT_EQ(Design("othertaskcmp_100005:当前金币数:500"), 1);
  EXPECT_EQ(Design("othertaskcmp_100005:当前钻石数:3"), 1);
  EXPECT_TRUE(logs.Has(LogLevel::Info, "上报埋点:plain"));
  EXPECT_TRUE(logs.Has(LogLevel::Info, "上报埋点:othertaskcmp_100005\n当前金币数****500\n当前钻石数****3"));
  EXPECT_TRUE(logs.Has(LogLevel::Info, " SDKBundle/OrvoGamesAnalytics: Sending event othertaskcmp_100005:当前钻石数:3 to GameAnalytics"));

  sdk()->SendGuideEvent(7);
  EXPECT_EQ(Design("guide:id:7"), 1);

  // Starting the SDK installs this hook, so progression code reports through the same path as the
  // facade.
  ASSERT_TRUE(ProgressionHooks::analytics);
  ProgressionHooks::analytics("othertaskcmp_100006", {{"当前金币数", 9}});
  EXPECT_EQ(Design("othertaskcmp_100006:当前金币数:9"), 1);

  logs.Clear();
  SDKBundle::TrackCustomEvent("many", SDKValues{1, 2, 3, 4, 5});
  // Five values exceed the limit of 4, which costs an error in the log but not the event.
  EXPECT_EQ(Design("many:1:2:3:4:5"), 1) << "sent all the same";
  EXPECT_TRUE(logs.Has(LogLevel::Error, " SDKBundle/Event Error: More than  4 events count, please use other methods!"));
}

TEST_F(AnalyticsTest, OnceEventsAreSentOncePerSave) {
  Start();
  Run(0.5);
  sdk()->SendOnceEvent("first_build", SDKParams{{"id", 1}});
  // A different id in each call lets the event names tell which of the three got through.
  sdk()->SendOnceEvent("first_build", SDKParams{{"id", 2}});
  // The restart shows that the memory of sent events lies in the save, under eventID_ and the
  // name, and not in the running object.
  Restart();
  sdk()->SendOnceEvent("first_build", SDKParams{{"id", 3}});
  EXPECT_EQ(Design("first_build:id:1"), 1);
  EXPECT_EQ(Design("first_build:id:2") + Design("first_build:id:3"), 0);
  EXPECT_EQ(GameEntry::GameData()->GetInt("eventID_first_build"), 1);
}

TEST_F(AnalyticsTest, TheSocialQueueIsFlushedInOrderWhenTheSDKHasInitialised) {
  Start();  // the wrapper's initialisation completes on the main loop, in the first frame
  const SDKParams p{{"k", "v"}};
  SDKBundle::TrackFaceBookCustomEvent("a", nullptr);
  SDKBundle::TrackFaceBookCustomEvent("b", &p);
  SDKBundle::TrackFaceBookCustomEvent("c", nullptr);
  // No frame has run yet, so the events wait in two queues: a and c without parameters, b with
  // them.
  EXPECT_EQ(FBMgr::Instance().storedEvent.size(), 2u);
  EXPECT_EQ(FBMgr::Instance().storedComplexEvent.size(), 1u);
  Run(0.1);
  std::vector<std::string> names;
  for (const auto& e : Events())
    if (e["service"] == "Facebook") names.push_back(e["name"]);
  // The queue without parameters is emptied first. That puts c before b although b was tracked
  // earlier: order holds within a queue, not across both.
  EXPECT_EQ(names, (std::vector<std::string>{"fb_mobile_activate_app", "a", "c", "b"}));
  EXPECT_TRUE(FBMgr::Instance().storedEvent.empty());
  EXPECT_TRUE(logs.Has(LogLevel::Info, " SDKBundle/OrvoSDKBundle: Initializing Facebook"));
  SDKBundle::TrackFaceBookCustomEvent("d", nullptr);
  EXPECT_EQ(CountEvents("Facebook", "d"), 1) << "straight through once initialised";
}

// The first day is a UTC date: the wall clock is local time, so the machine's time zone
// moves it. (POSIX zone texts, so that no time-zone database is needed.)
TEST_F(AnalyticsTest, TheFirstDayOfPlayIsTheUtcDateOfTheLocalStart) {
  struct Case {
    const char* tz;
    int localHour;
    const char* firstDay;
  };
  // POSIX offsets count westwards, so CST-8 is eight hours ahead of UTC. 5:00 there is 21:00 UTC
  // on the 9th, and 9:00 is 1:00 UTC on the 10th. EST5 is five hours behind, so 21:00 becomes 2:00
  // UTC on the 11th.
  for (const Case& c : {Case{"UTC0", 5, "3/10/2026 12:00:00 AM"}, Case{"CST-8", 5, "3/9/2026 12:00:00 AM"},
                        Case{"CST-8", 9, "3/10/2026 12:00:00 AM"}, Case{"EST5", 21, "3/11/2026 12:00:00 AM"}}) {
    SCOPED_TRACE(std::string(c.tz) + " at " + std::to_string(c.localHour));
    // Set before Start, as the start time is converted with the zone in force while the game runs.
    ScopedEnvironment env{{"TZ", c.tz}};
    test.options.runtime.clockStart = engine::DateTime::FromParts(2026, 3, 10, c.localHour, 0, 0);
    Start();
    Run(0.1);
    EXPECT_EQ(GameEntry::GameData()->GetString(OrvoSDKTime::FIRST_OrvoSDK_TIME_KEY), c.firstDay);
    GameEntry::GameData()->DeleteKey(OrvoSDKTime::COUNT_MINUTE_KEY);  // the next case is a first run again
    test.Stop();
  }
}

TEST_F(AnalyticsTest, PlayTimeCountsMinutesAndReportsThem) {
  Start();
  // The default of -1 tells a missing key from a stored count of 0.
  EXPECT_EQ(GameEntry::GameData()->GetInt(OrvoSDKTime::COUNT_MINUTE_KEY, -1), -1);
  Run(0.1);
  EXPECT_EQ(GameEntry::GameData()->GetInt(OrvoSDKTime::COUNT_MINUTE_KEY, -1), 0) << "stored at once";
  EXPECT_EQ(GameEntry::GameData()->GetString(OrvoSDKTime::FIRST_OrvoSDK_TIME_KEY), "3/10/2026 12:00:00 AM");
  EXPECT_EQ(Design("minutes_thousand:0"), 1);
  EXPECT_EQ(Design("minutes:0"), 1);
  Run(60);
  EXPECT_EQ(OrvoSDKTime::InstanceOrNull()->CountMinutes(), 1);
  EXPECT_EQ(Design("minutes_thousand:1"), 1);
  EXPECT_EQ(Design("minutes:1"), 1);

  // Minute 50 is the first without "minutes"; minute 300 the last of all.
  GameEntry::GameData()->SetInt(OrvoSDKTime::COUNT_MINUTE_KEY, 49);
  Restart();
  Run(60.2);
  EXPECT_EQ(Design("minutes_thousand:50"), 1);
  EXPECT_EQ(Design("minutes:50"), 0);
  GameEntry::GameData()->SetInt(OrvoSDKTime::COUNT_MINUTE_KEY, 299);
  Restart();
  // Time for two more minutes: 300 is reported, and a count of 301 must not appear.
  Run(130);
  EXPECT_EQ(Design("minutes_thousand:300"), 1);
  EXPECT_EQ(Design("minutes_thousand:301"), 0);
  Restart();
  Run(130);
  // After another 130 s the count itself still stands at 300, so counting stops and not just the
  // reporting.
  EXPECT_EQ(OrvoSDKTime::InstanceOrNull()->CountMinutes(), 300);
}

TEST_F(AnalyticsTest, OnALaterDayTheDayCountStopsTheMinutesEvents) {
  Start();
  Run(0.1);
  // Restarts with the clock two days and a minute further on, which makes the day count 2. The
  // network is then switched on by hand.
  ASSERT_TRUE(test.Restart(true, 2 * 86400 + 60));
  Online(true);
  Run(60.2);
  EXPECT_EQ(OrvoSDKTime::InstanceOrNull()->CountDayKey(), 2);
  // The minute count goes on from the save, so minute 1 is reported here. Only the event meant for
  // the first day is held back.
  EXPECT_EQ(Design("minutes_thousand:1"), 1);
  EXPECT_EQ(Design("minutes:1"), 0);
}

TEST_F(AnalyticsTest, Go2StoreOpensTheStorePageOrLogsItsAddress) {
  Settings({{"storeAppDetailsUrl", "https://store.example.org/app?id="}, {"applicationIdentifier", "org.example.sugarworks"}});
  Start();
  std::string opened;
  // Stands in for the system's browser; returning true means that the page was opened.
  sdk()->openUrl = [&](std::string_view url) {
    opened = url;
    return true;
  };
  sdk()->Go2Store();
  EXPECT_EQ(opened, "https://store.example.org/app?id=org.example.sugarworks");
  EXPECT_EQ(GameEntry::GameData()->GetInt("HasRate"), 1);
  // A refusal to open falls back to logging the full address.
  sdk()->openUrl = [](std::string_view) { return false; };
  sdk()->Go2Store();
  EXPECT_TRUE(logs.Has(LogLevel::Info, "商店地址:https://store.example.org/app?id=org.example.sugarworks"));
}

TEST_F(AnalyticsTest, WithoutAStoreAddressGo2StoreOpensNothing) {
  Settings({{"applicationIdentifier", "org.example.sugarworks"}});  // the shipped address: none
  Start();
  bool opened = false;
  // The assignment is also the return value, so a call would both be recorded and count as opened.
  sdk()->openUrl = [&](std::string_view) { return opened = true; };
  sdk()->Go2Store();
  EXPECT_FALSE(opened);
  EXPECT_TRUE(logs.Has(LogLevel::Warning, "商店地址未设置(storeAppDetailsUrl),不打开商店"));
  EXPECT_FALSE(GameEntry::GameData()->HasKey("HasRate")) << "the player was sent nowhere";
}

TEST_F(AnalyticsTest, CredentialsNeverReachALogOrTheEventsFile) {
  // Made-up values with distinctive texts, so that a hit in the output can only be the setting
  // itself.
  const std::string secrets[] = {"GAKEY0123456789abcdef0123456789ab", "GASECRETfedcba9876543210fedcba98",
                                 "SINGULARAPIKEY_0123456789abcd", "0123456789abcdef0123456789abcdef",
                                 "FBAPP12345678", "FBTOKENabcdef", "unit-pub-5183017749266210/7700312945"};
  Settings({{"gameAnalyticsAndroidGameKey", secrets[0]}, {"gameAnalyticsAndroidSecretKey", secrets[1]},
            {"SingularAPIkey", secrets[2]}, {"SingularSecretkey", secrets[3]}, {"facebookAppId", secrets[4]},
            {"clientToken", secrets[5]}, {"androidRewardAdUnitID", secrets[6]},
            {"androidInterstitialAdUnitID", secrets[6]}, {"androidBannerAdUnitID", secrets[6]},
            {"enableBanner", true}});
  Start();
  Run(3);
  // Banner and rewarded advertisement are both run, so that the unit IDs are in use while the
  // output is recorded.
  ads()->ShowBannerAD();
  // A null callback is accepted: the advertisement plays and closes without anyone to answer.
  sdk()->ShowRewardAds(AdsType::ad_getmoney, nullptr);
  Run(5.5);
  ASSERT_TRUE(CloseAd());
  Run(2);
  // The line says only that each key is set and how long it is: 29 and 32 characters.
  EXPECT_TRUE(logs.Has(LogLevel::Info, "Singular initialised, API key (set, 29 characters), secret key (set, 32 characters)"));
  const std::string events = EventsText();
  // Guards the search below, which would succeed on an empty text without proving anything.
  ASSERT_FALSE(events.empty());
  for (const auto& secret : secrets) {
    EXPECT_EQ(events.find(secret), std::string::npos) << secret;
    for (const auto& [level, line] : logs.lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
