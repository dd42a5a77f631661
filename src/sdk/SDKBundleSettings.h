#pragma once
// The bundle's settings record ("SDKBundle/Settings"). Identifiers and credentials come only
// from the shipped file; the program holds none of its own, and none is ever written to a
// log or an event (MaskSecret shows whether one is set).

#include <optional>
#include <string>
#include <string_view>

struct SDKBundleSettings {
  bool enableFPS = false;
  std::string gameAnalyticsAndroidGameKey;
  std::string gameAnalyticsAndroidSecretKey;
  std::string gameAnalyticsIosGameKey;
  std::string gameAnalyticsIosSecretKey;
  std::string facebookAppId;
  std::string clientToken;
  bool enableOpenIntervalTime = true;
  float firstOpenInterstitialIntervalTime = 180;
  float OpenInterstitialIntervalTime = 60;
  float interstitialIntervalTime = 10;
  bool disableVideo = false;
  bool enableBanner = false;
  bool enableIOSBanner = false;
  std::string androidAdmobAppID;
  std::string androidRewardAdUnitID;
  std::string androidInterstitialAdUnitID;
  std::string androidBannerAdUnitID;
  std::string iOSAdmobAppID;
  std::string iOSRewardAdUnitID;
  std::string iOSInterstitialAdUnitID;
  std::string iOSBannerAdUnitID;
  std::string SingularAPIkey;
  std::string SingularSecretkey;
  std::string EditorIdfa;
  // The store page the rating page sends the player to: address + application identifier.
  // Empty (the default): there is no store page, and nothing is opened.
  std::string storeAppDetailsUrl;
  std::string applicationIdentifier;

  // Parses the record; fields the text lacks keep their defaults. A malformed text or a
  // field of the wrong kind is reported in `error` by file position or field name only,
  // never with the value (it may be a credential).
  static std::optional<SDKBundleSettings> Parse(std::string_view json, std::string& error);
};

// "(empty)" or "(set, N characters)": never any character of the secret itself.
std::string MaskSecret(std::string_view secret);
