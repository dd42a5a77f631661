/*
 * Forwards the game's events to the analytics, attribution and social SDKs through static methods
 * that keep no state of their own. Initialize has to run first, since it starts FBMgr and
 * Singular. GameAnalytics has no field for parameters in these calls, so the two TrackCustomEvent
 * forms fold them into the event name with colons, while Singular and FBMgr receive the parameters
 * as they are.
 */
#include "sdk/AnalyticsManager.h"

#include <string>

#include "sdk/FBMgr.h"
#include "sdk/OrvoLog.h"
#include "sdk/SDKBundleSettings.h"
#include "sdk/SDKBundleState.h"
#include "sdk/platform/AnalyticsSDKs.h"

namespace {

constexpr const char* kTag = "OrvoSDKBundle";
constexpr const char* kAnalyticsTag = "OrvoGamesAnalytics";

void LogSent(std::string_view name) {
  OrvoLog::Log(kAnalyticsTag, "Sending event " + std::string(name) + " to GameAnalytics");
}

}  // namespace

void AnalyticsManager::Initialize(const SDKBundleSettings& settings, bool) {
  OrvoLog::Log(kTag, "Initializing AnalyticsManager");
  FBMgr::Instance().Init();
  OrvoLog::Log(kTag, "Initializing Singular");
  sdkplatform::Singular::Initialize(settings.SingularAPIkey, settings.SingularSecretkey);
  // Set only after both SDKs have been started, and skipped if there is no state object.
  if (auto* s = SDKBundleState::Get()) s->analyticsInitialized = true;
}

void AnalyticsManager::TrackCustomEvent(std::string_view eventName, const SDKParams* eventValue) {
  std::string last(eventName);
  if (eventValue) {
    // Each entry becomes its own event: "win" with level = 3 and mode = hard sends "win:level:3"
    // and "win:mode:hard". Only the last name built is logged.
    for (const auto& [key, value] : *eventValue) {
      last = std::string(eventName) + ":" + key + ":" + value.Text();
      sdkplatform::GameAnalytics::NewDesignEvent(last);
    }
  } else {
    sdkplatform::GameAnalytics::NewDesignEvent(last);
  }
  LogSent(last);
}

void AnalyticsManager::TrackCustomEvent(std::string_view eventName, const SDKValues& eventValue) {
  std::string name(eventName);
  // All values go into a single event, in list order: "win" with 3 and "hard" gives "win:3:hard".
  // An empty list sends the bare name.
  for (const auto& value : eventValue) name += ":" + value.Text();
  sdkplatform::GameAnalytics::NewDesignEvent(name);
  LogSent(name);
}

void AnalyticsManager::TrackFaceBookCustomEvent(std::string_view eventName, const SDKParams* eventProperties) {
  FBMgr::Instance().TrackEvent(eventName, eventProperties);
}

void AnalyticsManager::TrackFireBaseCustomEvent(std::string_view, const SDKParams*) {}

void AnalyticsManager::TrackSingularCustomEvent(std::string_view eventName, const SDKParams* eventProperties) {
  // The pointer may be null, in which case the overload without parameters is used.
  if (eventProperties) {
    sdkplatform::Singular::Event(eventName, *eventProperties);
  } else {
    sdkplatform::Singular::Event(eventName);
  }
}

void AnalyticsManager::TrackGameStarted(int level) {
  sdkplatform::GameAnalytics::NewProgressionEvent("Start", std::to_string(level));
}

void AnalyticsManager::TrackGameFinished(bool levelComplete, int level, int score) {
  // The score is sent for failed levels as well as completed ones.
  sdkplatform::GameAnalytics::NewProgressionEvent(levelComplete ? "Complete" : "Fail", std::to_string(level), score);
}

void AnalyticsManager::TrackDesignEvent(std::string_view eventName) {
  sdkplatform::GameAnalytics::NewDesignEvent(eventName);
}

void AnalyticsManager::TrackAdShown(std::string_view adType, std::string_view sdkName, std::string_view placement) {
  sdkplatform::GameAnalytics::NewAdEvent(adType, sdkName, placement);
}

void AnalyticsManager::OnApplicationResume() {
  // A resume calls Init again only if FBMgr already reports isInit; otherwise it does nothing.
  if (FBMgr::Instance().isInit) FBMgr::Instance().Init();
}
