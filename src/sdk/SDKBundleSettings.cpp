/*
 * Turns the settings text into a record, field by field. Parse gives no record when the text is
 * not a JSON object; otherwise Read fills each listed field and collects complaints in the shared
 * error string, so a result can come with an error.
 */
#include "sdk/SDKBundleSettings.h"

#include <nlohmann/json.hpp>

#include "engine/res/JsonText.h"

namespace {

using nlohmann::json;

template <typename T>
void Read(const json& j, const char* key, T& out, std::string& error) {
  auto it = j.find(key);
  // An absent or null field keeps its default and is no error.
  if (it == j.end() || it->is_null()) return;
  bool ok = false;
  if constexpr (std::is_same_v<T, bool>) ok = it->is_boolean();
  else if constexpr (std::is_same_v<T, float>) ok = it->is_number();
  else ok = it->is_string();
  if (!ok) {
    // Complaints are joined with "; " so that one bad field does not hide the next.
    if (!error.empty()) error += "; ";
    error += std::string("field \"") + key + "\" has the wrong kind";
    return;
  }
  out = it->get<T>();
}

}  // namespace

std::optional<SDKBundleSettings> SDKBundleSettings::Parse(std::string_view text, std::string& error) {
  error.clear();
  json j;
  engine::JsonError bad;
  if (!engine::ParseJson(text, j, bad)) {
    // The parser's own message quotes the text it read: it could hold a credential.
    error = bad.FormatWithoutText("SDKBundle settings");
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = "expected one JSON object";
    return std::nullopt;
  }
  SDKBundleSettings s;
// The member's name is also the JSON key, so renaming a member changes the file format, capitals
// included.
#define SW_SETTING(field) Read(j, #field, s.field, error);
  SW_SETTING(enableFPS)
  SW_SETTING(gameAnalyticsAndroidGameKey)
  SW_SETTING(gameAnalyticsAndroidSecretKey)
  SW_SETTING(gameAnalyticsIosGameKey)
  SW_SETTING(gameAnalyticsIosSecretKey)
  SW_SETTING(facebookAppId)
  SW_SETTING(clientToken)
  SW_SETTING(enableOpenIntervalTime)
  SW_SETTING(firstOpenInterstitialIntervalTime)
  SW_SETTING(OpenInterstitialIntervalTime)
  SW_SETTING(interstitialIntervalTime)
  SW_SETTING(disableVideo)
  SW_SETTING(enableBanner)
  SW_SETTING(enableIOSBanner)
  SW_SETTING(androidAdmobAppID)
  SW_SETTING(androidRewardAdUnitID)
  SW_SETTING(androidInterstitialAdUnitID)
  SW_SETTING(androidBannerAdUnitID)
  SW_SETTING(iOSAdmobAppID)
  SW_SETTING(iOSRewardAdUnitID)
  SW_SETTING(iOSInterstitialAdUnitID)
  SW_SETTING(iOSBannerAdUnitID)
  SW_SETTING(SingularAPIkey)
  SW_SETTING(SingularSecretkey)
  SW_SETTING(EditorIdfa)
  SW_SETTING(storeAppDetailsUrl)
  SW_SETTING(applicationIdentifier)
#undef SW_SETTING
  return s;
}

std::string MaskSecret(std::string_view secret) {
  if (secret.empty()) return "(empty)";
  // Shows only the length in bytes: "abcd" gives "(set, 4 characters)".
  return "(set, " + std::to_string(secret.size()) + " characters)";
}
