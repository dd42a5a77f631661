// The consent flow: the form where it is required, asked once, and advertisements initialised
// exactly once.
#include "SDKFixture.h"
#include "core/GameDataManager.h"
#include "sdk/ConsentMgr.h"
#include "sdk/platform/ConsentForm.h"
#include "support/TestEnvironment.h"

using engine::LogLevel;

namespace {

// Follows the consent flow from the update request to the start of advertisements. Each test fixes
// the geography, the stored answer or the locale, starts the game, and then checks whether the
// form is open and how often advertisements were initialised. That number is taken from log lines,
// so tests clear the log before a launch they want to count separately. A known answer starts
// advertisements during launch; otherwise they wait for the update and, where required, for the
// form.
class ConsentTest : public SDKFixture {
 protected:
  int AdsInits() { return logs.Count(LogLevel::Info, " SDKBundle/OrvoSDKBundle: Initializing Ads"); }
  bool FormOpen() { return engine::ui::PanelKit::Get().GetPanel("ConsentFormPage") != nullptr; }
};

TEST_F(ConsentTest, WhereRequiredTheFormIsAskedOnceAndAdvertisementsWaitForIt) {
  Network(R"({"latency": 0.5, "fillRate": 1.0, "consentGeography": "EEA"})");
  Start();
  EXPECT_TRUE(logs.Has(LogLevel::Info, "Google Mobile Ads gathering consent."));
  Run(1);
  ASSERT_TRUE(FormOpen());
  EXPECT_EQ(AdsInits(), 0);
  // The manager may not exist before consent, hence the null test in front.
  EXPECT_FALSE(ads() && ads()->initialized());
  ASSERT_TRUE(engine::ui::PanelKit::Get().Click("ConsentFormPage/Btn_Decline").ok());
  Run(0.2);
  // Declining also ends in Obtained: the status says that an answer was given, not that it was
  // yes. Advertisements start either way, and the answer itself is stored separately.
  EXPECT_TRUE(logs.Has(LogLevel::Info, "Google Mobile Ads consent updated: Obtained"));
  EXPECT_EQ(AdsInits(), 1);
  EXPECT_EQ(GameEntry::GameData()->GetString(sdkplatform::ConsentInformation::kAnswerKey), "decline");

  logs.Clear();
  Restart();
  // Read before any Run, so this start cannot come from the finished update.
  EXPECT_EQ(AdsInits(), 1) << "consent known: advertisements start before the update";
  Run(1);
  EXPECT_FALSE(FormOpen());
  EXPECT_TRUE(logs.Has(LogLevel::Info, "Google Mobile Ads consent updated: Obtained"));
  EXPECT_EQ(AdsInits(), 1) << "and not a second time when it completes";
}

TEST_F(ConsentTest, AnAnswerStoredUnderTheOldKeyNamesIsKeptAndMovedOnce) {
  using sdkplatform::ConsentInformation;
  Network(R"({"latency": 0.5, "fillRate": 1.0, "consentGeography": "EEA"})");
  Start();
  GameDataManager* data = GameEntry::GameData();
  // Removes the current consent state first, so that only the old keys planted below can supply an
  // answer.
  ConsentInformation::Reset();
  data->SetInt(ConsentInformation::kOldStatusKey, static_cast<int>(ConsentStatus::Obtained));
  data->SetString(ConsentInformation::kOldAnswerKey, "agree");
  logs.Clear();
  Restart();
  // The restart builds the game data anew, so the pointer taken before it must not be used again.
  data = GameEntry::GameData();
  EXPECT_EQ(AdsInits(), 1) << "the answer is known before the update";
  Run(1);
  EXPECT_FALSE(FormOpen());
  EXPECT_EQ(data->GetInt(ConsentInformation::kStatusKey), static_cast<int>(ConsentStatus::Obtained));
  EXPECT_EQ(data->GetString(ConsentInformation::kAnswerKey), "agree");
  // The old keys are gone after the move, so they cannot be taken for an answer a second time.
  EXPECT_FALSE(data->HasKey(ConsentInformation::kOldStatusKey));
  EXPECT_FALSE(data->HasKey(ConsentInformation::kOldAnswerKey));
}

TEST_F(ConsentTest, WhereNotRequiredAdvertisementsStartAfterTheUpdate) {
  Start();
  EXPECT_EQ(AdsInits(), 0) << "the first run knows no status yet";
  Run(0.1);
  EXPECT_FALSE(FormOpen());
  EXPECT_EQ(AdsInits(), 1);
  EXPECT_TRUE(logs.Has(LogLevel::Info, "Google Mobile Ads consent updated: NotRequired"));
}

TEST_F(ConsentTest, OnAutoTheLocaleDecidesWhetherTheFormIsAsked) {
  struct Case {
    const char* lcAll;
    const char* lang;
    bool asked;
  };
  // LC_ALL wins over LANG: de_DE asks despite a neutral LANG, and en_US does not ask despite a
  // German one. Without LC_ALL, LANG decides.
  for (const Case& c : {Case{"de_DE.UTF-8", "C.UTF-8", true}, Case{nullptr, "fr_FR.UTF-8", true},
                        Case{"en_US.UTF-8", "de_DE.UTF-8", false}, Case{nullptr, "zh_CN.UTF-8", false}}) {
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " / " + c.lang);
    // LC_MESSAGES is removed, or a value from the machine running the test could decide instead of
    // the case.
    ScopedEnvironment env{{"LC_ALL", c.lcAll ? std::optional<std::string>(c.lcAll) : std::nullopt},
                           {"LC_MESSAGES", std::nullopt},
                           {"LANG", c.lang}};
    Network(R"({"latency": 0.5, "fillRate": 1.0, "consentGeography": "auto"})");
    Start();
    Run(1);
    EXPECT_EQ(FormOpen(), c.asked);
    EXPECT_EQ(AdsInits(), c.asked ? 0 : 1);
    sdkplatform::ConsentInformation::Reset();  // the next case is asked afresh
    test.Stop();
    // The cases share one log, and lines left over from this one would raise the next count of
    // initialisations.
    logs.Clear();
  }
}

TEST(ConsentLocaleTest, TerritoriesOfTheEeaUkAndSwitzerland) {
  for (const char* yes : {"de_DE.UTF-8", "fr_FR", "en_GB.UTF-8", "de_CH", "nb_NO.UTF-8"})
    EXPECT_TRUE(sdkplatform::ConsentInformation::IsEeaLocale(yes)) << yes;
  // The territory decides, not the language: de alone is refused while de_CH is accepted, and the
  // encoding suffix is optional.
  for (const char* no : {"C", "C.UTF-8", "POSIX", "en_US.UTF-8", "zh_CN.UTF-8", "", "de"})
    EXPECT_FALSE(sdkplatform::ConsentInformation::IsEeaLocale(no)) << no;
}

}  // namespace
