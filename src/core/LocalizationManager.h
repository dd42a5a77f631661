#pragma once
// Texts by key in the current language. The text table ("JsonData/Localization.json") has a
// column per language; the current language is the stored "Language", else the device's.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NamedEnum.h"
#include "core/Singleton.h"

// The platform's system-language values.
#define SW_SYSTEM_LANGUAGES(X)                                                                  \
  X(Afrikaans, 0) X(Arabic, 1) X(Basque, 2) X(Belarusian, 3) X(Bulgarian, 4) X(Catalan, 5)      \
  X(Chinese, 6) X(Czech, 7) X(Danish, 8) X(Dutch, 9) X(English, 10) X(Estonian, 11)             \
  X(Faroese, 12) X(Finnish, 13) X(French, 14) X(German, 15) X(Greek, 16) X(Hebrew, 17)          \
  X(Hungarian, 18) X(Icelandic, 19) X(Indonesian, 20) X(Italian, 21) X(Japanese, 22)            \
  X(Korean, 23) X(Latvian, 24) X(Lithuanian, 25) X(Norwegian, 26) X(Polish, 27)                 \
  X(Portuguese, 28) X(Romanian, 29) X(Russian, 30) X(SerboCroatian, 31) X(Slovak, 32)           \
  X(Slovenian, 33) X(Spanish, 34) X(Swedish, 35) X(Thai, 36) X(Turkish, 37) X(Ukrainian, 38)    \
  X(Vietnamese, 39) X(ChineseSimplified, 40) X(ChineseTraditional, 41) X(Unknown, 42)
DECLARE_NAMED_ENUM(SystemLanguage, SW_SYSTEM_LANGUAGES)

struct LocalizationData {
  std::string Key;
  std::string English;
  std::string Chinese;
  std::string ChineseTraditional;
  std::string German;
  std::string Spanish;
  std::string French;
  std::string Indonesian;
  std::string Italian;
  std::string Japanese;
  std::string Korean;
  std::string Portuguese;
  std::string Russian;
  std::string Thai;
  std::string Turkish;
  std::string Vietnamese;

  // The column a language reads; other languages read English.
  const std::string& Column(SystemLanguage language) const;
};

class LocalizationManager : public SingletonComponent<LocalizationManager> {
 public:
  // The text of the key; Unknown means the current language. A key that is not in the
  // table logs an error and answers the key itself; an empty cell answers English.
  std::string GetValue(std::string_view key, SystemLanguage language = SystemLanguage::Unknown) const;
  // Sets and stores the language and sends LanguageChanged.
  void ChangeLanguage(SystemLanguage language);
  SystemLanguage CurLanguage() const { return curLanguage; }

  // Replaces the table with the parsed text of a Localization table; false when malformed.
  bool LoadTable(std::string_view text);
  const std::vector<LocalizationData>& Table() const { return m_Language; }

  // "Language" from the store, or the device language when absent.
  static SystemLanguage StoredLanguage();
  // The device language: the override when set, else the environment (LANGUAGE, LC_ALL,
  // LC_MESSAGES, LANG).
  static SystemLanguage DeviceLanguage();
  // A run's --lang; nullopt removes it.
  static void SetDeviceLanguageOverride(std::optional<SystemLanguage> language);
  // A member name ("ChineseSimplified") or a locale ("zh_CN", "nl", "de_DE.UTF-8").
  static std::optional<SystemLanguage> ParseLanguageName(std::string_view name);
  // The language of a locale text; English for "C"/"POSIX"/empty, Unknown for others.
  static SystemLanguage LanguageOfLocale(std::string_view locale);

 protected:
  void OnSingletonInit() override;

 private:
  std::vector<LocalizationData> m_Language;
  SystemLanguage curLanguage = SystemLanguage::Chinese;
  static inline std::optional<SystemLanguage> deviceOverride_;
};

// Gives the registry its way of creating GameEntry::Localization.
void RegisterLocalizationService();
