/*
 * Loads the text table, settles which language is current and answers texts by key. At init the
 * table is read first, then the language is taken from the store, or failing that from the
 * override or the environment. A lookup picks a record by key and a column by language, falling
 * back to English when the cell is empty. Changing the language updates the field and the store
 * before the event goes out, so listeners can read the new value from either one.
 */
#include "core/LocalizationManager.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/EventID.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "engine/log/Log.h"
#include "engine/res/JsonText.h"

using nlohmann::json;

// Chinese and ChineseSimplified share one column. Languages without a column of their own, such as
// Dutch, and Unknown itself end in the default branch and read English.
const std::string& LocalizationData::Column(SystemLanguage language) const {
  switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: return Chinese;
    case SystemLanguage::ChineseTraditional: return ChineseTraditional;
    case SystemLanguage::French: return French;
    case SystemLanguage::German: return German;
    case SystemLanguage::Indonesian: return Indonesian;
    case SystemLanguage::Italian: return Italian;
    case SystemLanguage::Japanese: return Japanese;
    case SystemLanguage::Korean: return Korean;
    case SystemLanguage::Portuguese: return Portuguese;
    case SystemLanguage::Russian: return Russian;
    case SystemLanguage::Spanish: return Spanish;
    case SystemLanguage::Thai: return Thai;
    case SystemLanguage::Turkish: return Turkish;
    case SystemLanguage::Vietnamese: return Vietnamese;
    default: return English;
  }
}

// ---- Set-up and table ----

void LocalizationManager::OnSingletonInit() {
  if (auto* util = GameEntry::Util()) {
    if (auto text = util->ReadFromStreamAssets("JsonData/Localization.json")) LoadTable(*text);
  }
  // Set even when the table could not be read; lookups then log an error and answer their keys.
  curLanguage = StoredLanguage();
}

// The old table is cleared before parsing, so a failed load leaves an empty table rather than the
// previous texts. Only malformed text or a top level that is not an array gives false; faulty
// records are logged and the load goes on.
bool LocalizationManager::LoadTable(std::string_view text) {
  m_Language.clear();
  json doc;
  engine::JsonError bad;
  if (!engine::ParseJson(text, doc, bad)) {
    engine::Log::Error(bad.Format("JsonData/Localization.json"));
    return false;
  }
  if (!doc.is_array()) {
    engine::Log::Error("JsonData/Localization.json: expected a list of records");
    return false;
  }
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const json& element = doc[i];
    LocalizationData data;
    if (!element.is_object()) {
      engine::Log::Error("JsonData/Localization.json: record " + std::to_string(i) + " is no object");
      // An empty record holds the place, so that an index into Table() still equals the record's
      // position in the file.
      m_Language.push_back(std::move(data));
      continue;
    }
    auto read = [&](const char* field, std::string& out) {
      auto it = element.find(field);
      // An absent or null field leaves its text empty, which GetValue later answers with the
      // English column.
      if (it == element.end() || it->is_null()) return;
      if (it->is_string()) {
        out = it->get<std::string>();
      } else {
        engine::Log::Error("JsonData/Localization.json: record " + std::to_string(i) + ", field " + field +
                           ": expected a text");
      }
    };
    read("Key", data.Key);
    read("English", data.English);
    read("Chinese", data.Chinese);
    read("ChineseTraditional", data.ChineseTraditional);
    read("German", data.German);
    read("Spanish", data.Spanish);
    read("French", data.French);
    read("Indonesian", data.Indonesian);
    read("Italian", data.Italian);
    read("Japanese", data.Japanese);
    read("Korean", data.Korean);
    read("Portuguese", data.Portuguese);
    read("Russian", data.Russian);
    read("Thai", data.Thai);
    read("Turkish", data.Turkish);
    read("Vietnamese", data.Vietnamese);
    m_Language.push_back(std::move(data));
  }
  return true;
}

// ---- Lookup ----

std::string LocalizationManager::GetValue(std::string_view key, SystemLanguage language) const {
  if (key.empty()) return {};
  if (language == SystemLanguage::Unknown) language = curLanguage;
  const LocalizationData* found = nullptr;
  // A linear scan that runs to the end even after a match, because a later duplicate of a key
  // overrides an earlier one.
  for (const auto& data : m_Language) {
    if (data.Key == key) found = &data;  // the last matching record wins
  }
  if (!found) {
    engine::Log::Error("不存在Key为<color=red>" + std::string(key) + "</color>的多语言字段");
    return std::string(key);
  }
  const std::string& text = found->Column(language);
  // When the English cell is empty as well, the result is an empty string, not the key.
  return text.empty() ? found->English : text;
}

// The language is stored as the decimal text of its enum value, for example "14" for French, which
// is the form StoredLanguage parses. Sending the event last matters: LocalizationText rereads the
// store in its handler and would show the old language if the event came first.
void LocalizationManager::ChangeLanguage(SystemLanguage language) {
  curLanguage = language;
  if (auto* store = GameEntry::GameData()) store->SetObjectText("Language", std::to_string(static_cast<int>(language)));
  if (auto* events = GameEntry::Event()) events->Send(EventID::LanguageChanged);
}

// ---- Languages ----

SystemLanguage LocalizationManager::StoredLanguage() {
  if (auto* store = GameEntry::GameData()) {
    if (auto text = store->GetObjectText("Language"); text && !text->empty()) {
      json value;
      engine::JsonError bad;
      // The stored text must parse as a JSON integer that is a member's value: "14" gives French,
      // while "99" or "French" logs a warning and falls through to the device language.
      if (engine::ParseJson(*text, value, bad) && value.is_number_integer()) {
        const auto language = static_cast<SystemLanguage>(value.get<int>());
        if (EnumIsMember(language)) return language;
      }
      engine::Log::Warning("Language: stored value " + *text + " is no language; using the device language");
    }
  }
  return DeviceLanguage();
}

// Only later calls of DeviceLanguage see the override; a current language that has already been
// settled does not change here.
void LocalizationManager::SetDeviceLanguageOverride(std::optional<SystemLanguage> language) {
  deviceOverride_ = language;
}

SystemLanguage LocalizationManager::DeviceLanguage() {
  if (deviceOverride_) return *deviceOverride_;
  // The first variable with a usable value decides alone. If its locale is not recognised the
  // answer is Unknown, and the remaining variables are not tried.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string_view locale = value;
    // LANGUAGE may hold a priority list, of which only the first entry counts: "nl:de" gives "nl".
    // A leading colon leaves nothing, and the search moves on to the next variable.
    if (std::string_view(variable) == "LANGUAGE") locale = locale.substr(0, locale.find(':'));
    if (locale.empty()) continue;
    return LanguageOfLocale(locale);
  }
  return SystemLanguage::English;
}

namespace {
struct LocaleCode {
  std::string_view code;
  SystemLanguage language;
};
// Codes are lower case because they are compared with lowered input. Several codes may share a
// language, as "he" and "iw" do; "zh" is not listed because LanguageOfLocale splits it by script
// or region beforehand.
constexpr LocaleCode kLocaleCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian}, {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold in non-ASCII text.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

SystemLanguage LocalizationManager::LanguageOfLocale(std::string_view locale) {
  // "zh_TW.UTF-8@euro" -> "zh_tw"
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::string lower = Lower(locale);
  if (lower.empty() || lower == "c" || lower == "posix") return SystemLanguage::English;
  // Splits at the first underscore or hyphen: "pt_br" gives code "pt" and rest "br", while "nl"
  // gives an empty rest.
  const std::string code = lower.substr(0, lower.find_first_of("_-"));
  const std::string rest = code.size() < lower.size() ? lower.substr(code.size() + 1) : std::string();
  if (code == "zh") {
    if (rest.empty()) return SystemLanguage::Chinese;
    // The script is matched as a prefix so that "zh-Hant-HK", whose rest is "hant-hk", counts as
    // Traditional. Any other suffix, such as "cn" or "sg", means Simplified.
    if (rest.starts_with("hant") || rest == "tw" || rest == "hk" || rest == "mo") return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  for (const auto& entry : kLocaleCodes) {
    if (entry.code == code) return entry.language;
  }
  return SystemLanguage::Unknown;
}

// Member names are tried first and must match in case, as "French" does; "fr_CA" then resolves as
// a locale. The empty check stands before the locale step because LanguageOfLocale would answer
// English for empty text.
std::optional<SystemLanguage> LocalizationManager::ParseLanguageName(std::string_view name) {
  if (auto member = EnumParse<SystemLanguage>(name)) return member;
  if (name.empty()) return std::nullopt;
  const SystemLanguage language = LanguageOfLocale(name);
  if (language == SystemLanguage::Unknown) return std::nullopt;
  return language;
}

void RegisterLocalizationService() {
  GameEntry::RegisterService(ServiceSlot::Localization,
                             [] { return ServiceRefOf(LocalizationManager::Instance()); });
}

// Part of every program that links the game: created by GameEntry in its slot's turn.
[[maybe_unused]] static const bool sw_self_registered = (RegisterLocalizationService(), true);
