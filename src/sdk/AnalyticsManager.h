#pragma once
// Turns the game's events into calls on the analytics (GameAnalytics), attribution (Singular)
// and social (FBMgr) SDKs.

#include <string_view>

#include "sdk/SDKTypes.h"

struct SDKBundleSettings;

class AnalyticsManager {
 public:
  static void Initialize(const SDKBundleSettings& settings, bool consent);
  // Map form: one design event "name:key:value" per entry, or "name" without a map.
  static void TrackCustomEvent(std::string_view eventName, const SDKParams* eventValue);
  // List form: one design event "name:v1:v2...".
  static void TrackCustomEvent(std::string_view eventName, const SDKValues& eventValue);
  static void TrackFaceBookCustomEvent(std::string_view eventName, const SDKParams* eventProperties);
  static void TrackFireBaseCustomEvent(std::string_view eventName, const SDKParams* eventProperties);
  static void TrackSingularCustomEvent(std::string_view eventName, const SDKParams* eventProperties);
  static void TrackGameStarted(int level);
  static void TrackGameFinished(bool levelComplete, int level, int score);
  // A design event straight to the analytics service.
  static void TrackDesignEvent(std::string_view eventName);
  // An advertisement shown ("Interstitial", "RewardedVideo", "Banner").
  static void TrackAdShown(std::string_view adType, std::string_view sdkName, std::string_view placement);
  static void OnApplicationResume();
};
