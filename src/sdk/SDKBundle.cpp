/*
 * Loads the settings record on demand and offers getters and event helpers on top of it. Every
 * getter goes through Settings, which has EnsureLoaded read the file once per SDKBundleState and
 * falls back to defaults. The event helpers keep no state: they build a name where needed and hand
 * it to AnalyticsManager.
 */
#include "sdk/SDKBundle.h"

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/OrvoLog.h"
#include "sdk/SDKBundleState.h"

namespace {

constexpr const char* kSettingsPath = "SDKBundle/Settings.json";

void EnsureLoaded(SDKBundleState& s) {
  if (s.settingsLoaded) return;
  // Set before reading, so a missing or broken file is tried, and its parse error logged, only
  // once per state.
  s.settingsLoaded = true;
  std::string why;
  auto text = engine::Resources::Get().ReadText(kSettingsPath, &why);
  if (!text) return;  // the bundle reports a missing file when it starts
  std::string error;
  // An error does not always mean no record: a field of the wrong kind is reported while the rest
  // of the record is used. Only text that is not a JSON object leaves settings empty.
  s.settings = SDKBundleSettings::Parse(*text, error);
  if (!error.empty()) engine::Log::Error(std::string(kSettingsPath) + ": " + error);
}

}  // namespace

const SDKBundleSettings& SDKBundle::Settings() {
  // Static because a reference is returned; a local record would be gone by the time the caller
  // read it.
  static const SDKBundleSettings builtIn;
  SDKBundleState* s = SDKBundleState::Get();
  if (!s) return builtIn;
  EnsureLoaded(*s);
  // The reference points into the bundle state, so callers should read it at once and not keep it
  // beyond that state's life.
  return s->settings ? *s->settings : s->defaults;
}

bool SDKBundle::HasSettingsFile() {
  SDKBundleState* s = SDKBundleState::Get();
  if (!s) return false;
  EnsureLoaded(*s);
  // A file that exists but cannot be parsed counts as not there, which stops the bundle's Awake.
  return s->settings.has_value();
}

bool SDKBundle::IsEnableAndroidBannerAd() { return Settings().enableBanner; }
bool SDKBundle::IsEnableIOSBannerAd() { return Settings().enableIOSBanner; }
bool SDKBundle::IsEnableOpenIntervalTime() { return Settings().enableOpenIntervalTime; }
float SDKBundle::GetFirstOpenInterIntervalTime() { return Settings().firstOpenInterstitialIntervalTime; }
float SDKBundle::GetOpenInterIntervalTime() { return Settings().OpenInterstitialIntervalTime; }
float SDKBundle::GetInterIntervalTime() { return Settings().interstitialIntervalTime; }
std::string SDKBundle::GetRewardUnitID() { return Settings().androidRewardAdUnitID; }
std::string SDKBundle::GetInterUnitID() { return Settings().androidInterstitialAdUnitID; }
std::string SDKBundle::GetBannerUnitID() { return Settings().androidBannerAdUnitID; }
std::string SDKBundle::GetFacebookID() { return Settings().facebookAppId; }
std::string SDKBundle::GetSingularAPIKey() { return Settings().SingularAPIkey; }
std::string SDKBundle::GetSingularSecretkey() { return Settings().SingularSecretkey; }

void SDKBundle::GameLevelEvent(int worldID, int level) {
  // The numbers become part of the name, so world 2, level 7 sends "level:2:7". The empty
  // SDKValues selects the list overload, and the other game helpers do the same.
  TrackCustomEvent("level:" + std::to_string(worldID) + ":" + std::to_string(level), SDKValues{});
}

void SDKBundle::GameProductionEvent(int worldID, int index) {
  TrackCustomEvent("production:" + std::to_string(worldID) + ":" + std::to_string(index), SDKValues{});
}

void SDKBundle::OnGameStarted(int level) { TrackCustomEvent("OnGameStarted:" + std::to_string(level), SDKValues{}); }

void SDKBundle::GameSuccess(int level, int score) {
  TrackCustomEvent("GameSuccess:" + std::to_string(level) + ":" + std::to_string(score), SDKValues{});
}

void SDKBundle::GameFailed(int level, int score) {
  TrackCustomEvent("GameFailed:" + std::to_string(level) + ":" + std::to_string(score), SDKValues{});
}

void SDKBundle::TrackCustomEvent(std::string_view eventName, const SDKParams* eventValue) {
  // The pointer goes on unchanged, null included, as null is a valid way to send the name alone.
  AnalyticsManager::TrackCustomEvent(eventName, eventValue);
}

void SDKBundle::TrackCustomEvent(std::string_view eventName, const SDKValues& eventValue) {
  // Four values pass silently; with five the error is logged and all five still go on.
  if (static_cast<int>(eventValue.size()) > maxEventCount) {
    OrvoLog::LogE("Event Error",
                  "More than  " + std::to_string(maxEventCount) + " events count, please use other methods!");
  }
  AnalyticsManager::TrackCustomEvent(eventName, eventValue);
}

void SDKBundle::TrackFaceBookCustomEvent(std::string_view eventName, const SDKParams* eventProperties) {
  AnalyticsManager::TrackFaceBookCustomEvent(eventName, eventProperties);
}

void SDKBundle::TrackFirebaseCustomEvent(std::string_view eventName, const SDKParams* eventProperties) {
  AnalyticsManager::TrackFireBaseCustomEvent(eventName, eventProperties);
}

void SDKBundle::TrackSingularCustomEvent(std::string_view eventName, const SDKParams* eventProperties) {
  AnalyticsManager::TrackSingularCustomEvent(eventName, eventProperties);
}
