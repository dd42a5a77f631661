#pragma once
// Static accessors of the bundle's settings record, loaded on first use from
// "SDKBundle/Settings.json", and the bundle's event helpers. Without a running game or
// without the file the getters answer the built-in defaults.

#include <string>
#include <string_view>

#include "sdk/SDKBundleSettings.h"
#include "sdk/SDKTypes.h"

class SDKBundle {
 public:
  static constexpr const char* Version = "1.4.1";
  static constexpr int maxEventCount = 4;

  // The record in use (the shipped one, else the defaults).
  static const SDKBundleSettings& Settings();
  // Whether the shipped record was found and read.
  static bool HasSettingsFile();

  static bool IsEnableAndroidBannerAd();
  static bool IsEnableIOSBannerAd();
  static bool IsEnableOpenIntervalTime();
  static float GetFirstOpenInterIntervalTime();
  static float GetOpenInterIntervalTime();
  static float GetInterIntervalTime();
  static std::string GetRewardUnitID();
  static std::string GetInterUnitID();
  static std::string GetBannerUnitID();
  static std::string GetFacebookID();
  static std::string GetSingularAPIKey();
  static std::string GetSingularSecretkey();

  static void GameLevelEvent(int worldID, int level);
  static void GameProductionEvent(int worldID, int index);
  static void OnGameStarted(int level);
  static void GameSuccess(int level, int score);
  static void GameFailed(int level, int score);

  // Map form: one design event per entry, or one for the name when params is null.
  static void TrackCustomEvent(std::string_view eventName, const SDKParams* eventValue);
  // List form: one design event "name:v1:v2..."; more than maxEventCount values is reported
  // as an error and sent all the same.
  static void TrackCustomEvent(std::string_view eventName, const SDKValues& eventValue);
  static void TrackFaceBookCustomEvent(std::string_view eventName, const SDKParams* eventProperties);
  static void TrackFirebaseCustomEvent(std::string_view eventName, const SDKParams* eventProperties);
  static void TrackSingularCustomEvent(std::string_view eventName, const SDKParams* eventProperties);
};
