// Texts by key and language, and the device language.
#include "core/LocalizationManager.h"
#include "core/LocalizationText.h"
#include "data/DataTestGame.h"
#include "support/TestEnvironment.h"

using engine::LogLevel;

namespace {

class LocalizationTest : public DataTestGame {
 protected:
  void SetUp() override {
    DataTestGame::SetUp();
    // Without this, a failed start would be followed by calls on a game that does not exist.
    if (HasFatalFailure()) return;
    localization = GameEntry::Localization();
    ASSERT_NE(localization, nullptr);
    // The small table holds the awkward cases on purpose: an empty Japanese text, no Dutch column,
    // and a repeated key whose second record has a German text but no Chinese one.
    ASSERT_TRUE(localization->LoadTable(R"([
      {"Key": "完成任务！", "English": "Task completed!", "Chinese": "完成任务！", "ChineseTraditional": "完成任務！", "Japanese": ""},
      {"Key": "dup", "English": "first"}, {"Key": "dup", "English": "second", "German": "zweite"}])"));
  }
  void TearDown() override {
    // The override is static and outlives the game, so it is cleared here, even after a failed
    // test, to keep it from the next one.
    LocalizationManager::SetDeviceLanguageOverride(std::nullopt);
    DataTestGame::TearDown();
  }
  LocalizationManager* localization = nullptr;
};

TEST_F(LocalizationTest, ColumnsByLanguage) {
  struct Case {
    SystemLanguage language;
    const char* text;
  };
  // Chinese and ChineseSimplified share one column. Dutch has no column and the Japanese text is
  // empty, and both fall back to English.
  for (const Case& c : {Case{SystemLanguage::ChineseSimplified, "完成任务！"}, Case{SystemLanguage::Chinese, "完成任务！"},
                        Case{SystemLanguage::ChineseTraditional, "完成任務！"}, Case{SystemLanguage::Dutch, "Task completed!"},
                        Case{SystemLanguage::Japanese, "Task completed!"}, Case{SystemLanguage::English, "Task completed!"}}) {
    EXPECT_EQ(localization->GetValue("完成任务！", c.language), c.text) << EnumName(c.language);
  }
  EXPECT_EQ(localization->GetValue("dup", SystemLanguage::German), "zweite");  // the last record wins
  EXPECT_EQ(localization->GetValue("", SystemLanguage::English), "");
}

TEST_F(LocalizationTest, MissingKeyShowsTheKeyAndLogs) {
  // A missing text stays visible as its key, so the screen is not left blank and the log names the
  // gap.
  EXPECT_EQ(localization->GetValue("没有这个"), "没有这个");
  EXPECT_TRUE(Logged(LogLevel::Error, "不存在Key为<color=red>没有这个</color>的多语言字段"));
}

TEST_F(LocalizationTest, ChangeLanguageStoresItAndTextsFollow) {
  auto* object = engine::GameObject::Create("Label");
  auto* label = object->AddComponent<LocalizationText>();
  label->Key = "完成任务！";
  // No language has been stored yet, so the device language decides. Dutch has no text here, hence
  // the English one.
  LocalizationManager::SetDeviceLanguageOverride(SystemLanguage::Dutch);
  label->OnLocalize();
  EXPECT_EQ(label->text(), "Task completed!");
  Record({EventID::LanguageChanged});
  localization->ChangeLanguage(SystemLanguage::ChineseTraditional);
  EXPECT_EQ(Count(EventID::LanguageChanged), 1);
  // GetValue without a language now follows the stored choice, although the device override still
  // says Dutch.
  EXPECT_EQ(localization->GetValue("完成任务！"), "完成任務！");
  EXPECT_EQ(LocalizationManager::StoredLanguage(), SystemLanguage::ChineseTraditional);
  label->ChangeKey("dup");
  // "dup" has no traditional Chinese text, so the English one is shown, taken from the later of
  // the two records.
  EXPECT_EQ(label->text(), "second");
  EXPECT_EQ(label->Language, SystemLanguage::ChineseTraditional);
}

TEST(LocaleTest, DeviceLocalesMapToLanguages) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // The region picks the Chinese script: CN gives simplified, TW and HK traditional. Endings such
  // as .UTF-8 and @euro are ignored. C and POSIX mean English, while an unknown code gives Unknown
  // and not English.
  for (const Case& c : {Case{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, Case{"zh_TW", SystemLanguage::ChineseTraditional},
                        Case{"zh_HK.UTF-8", SystemLanguage::ChineseTraditional}, Case{"nl_NL.UTF-8", SystemLanguage::Dutch},
                        Case{"de_DE@euro", SystemLanguage::German}, Case{"C", SystemLanguage::English},
                        Case{"POSIX", SystemLanguage::English}, Case{"xx_YY", SystemLanguage::Unknown}}) {
    EXPECT_EQ(LocalizationManager::LanguageOfLocale(c.locale), c.language) << c.locale;
  }
  // Both the full language name and a short code are accepted. Other text gives no value, which a
  // caller can tell apart from a real language.
  EXPECT_EQ(LocalizationManager::ParseLanguageName("ChineseSimplified"), SystemLanguage::ChineseSimplified);
  EXPECT_EQ(LocalizationManager::ParseLanguageName("ja"), SystemLanguage::Japanese);
  EXPECT_EQ(LocalizationManager::ParseLanguageName("klingon"), std::nullopt);
}

TEST(LocaleTest, EnvironmentOrderAndOverride) {
  {
    // An empty LANGUAGE counts as not set, so LC_ALL decides, ahead of LANG.
    ScopedEnvironment env{{"LANGUAGE", ""}, {"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", std::nullopt}, {"LANG", "zh_CN.UTF-8"}};
    EXPECT_EQ(LocalizationManager::DeviceLanguage(), SystemLanguage::French);
  }
  {
    // LANGUAGE comes before LC_ALL, and the first entry of its colon-separated list is taken.
    ScopedEnvironment env{{"LANGUAGE", "zh_TW:en"}, {"LC_ALL", "fr_FR.UTF-8"}};
    EXPECT_EQ(LocalizationManager::DeviceLanguage(), SystemLanguage::ChineseTraditional);
  }
  {
    // With the first two unset, LC_MESSAGES is used ahead of LANG.
    ScopedEnvironment env{{"LANGUAGE", std::nullopt}, {"LC_ALL", std::nullopt}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "zh_CN.UTF-8"}};
    EXPECT_EQ(LocalizationManager::DeviceLanguage(), SystemLanguage::German);
  }
  // The override wins over whatever the environment says. It is taken back below because this test
  // has no fixture whose TearDown would do so.
  LocalizationManager::SetDeviceLanguageOverride(SystemLanguage::Korean);
  EXPECT_EQ(LocalizationManager::DeviceLanguage(), SystemLanguage::Korean);
  LocalizationManager::SetDeviceLanguageOverride(std::nullopt);
}

}  // namespace
