#pragma once
// Stand-in for the advertising network SDK: it initialises, loads interstitial, rewarded and
// banner advertisements after a latency and with a fill rate (assets/SDKBundle/AdNetwork.json;
// defaults 1.5 s, always filled), and shows a loaded one as a full-screen page of our own
// (SponsoredAdPage) or a strip at the bottom of the window (AdBannerStrip). Every result and
// notification is raised on the main loop (PlatformLoop), never inside the call.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Runtime.h"

namespace sdkplatform {

struct AdNetworkSettings {
  float latency = 1.5f;    // seconds from a request to its answer
  float fillRate = 1.0f;   // share of requests that get an advertisement
  // Where the consent form is required: "EEA", "NotEEA", or "auto" (the locale's territory).
  std::string consentGeography = "auto";
};

struct AdValue {
  long long Value = 0;  // micros
  std::string CurrencyCode = "USD";
};

struct AdError {
  int code = 0;
  std::string message;
  std::string GetMessage() const { return message; }
};
using LoadAdError = AdError;

// Per running game: the settings and what is on screen.
class AdNetwork : public engine::FrameSystem {
 public:
  static AdNetwork* Get();
  AdNetworkSettings settings;
  bool settingsRead = false;
  bool initialized = false;
  bool raiseAdEventsOnMainThread = false;
  bool iOSAppPauseOnBackground = false;
  bool fullScreenShowing = false;
  // Draws a fill decision: true = filled (no draw when the rate is 0 or 1).
  bool DrawFill();
  // Reads assets/SDKBundle/AdNetwork.json once (missing: the defaults).
  void EnsureSettings();
};

class MobileAds {
 public:
  static void Initialize(std::function<void()> onInitComplete);
  static void SetiOSAppPauseOnBackground(bool pause);
  static void RaiseAdEventsOnMainThread(bool raise);
  static bool IsInitialized();
};

// What the full-screen kinds share.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  std::function<void(AdValue)> OnAdPaid;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(AdError)> OnAdFullScreenContentFailed;
  std::function<void()> OnAdClicked;

  // Loaded, not shown yet, not destroyed, and nothing else full-screen on show.
  bool CanShowAd() const;
  void Destroy();
  bool IsRewarded() const { return rewarded_; }

 protected:
  explicit FullScreenAd(bool rewarded) : rewarded_(rewarded) {}
  void ShowPage(std::function<void()> onUserEarnedReward);

 private:
  bool rewarded_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, LoadCallback callback);
  void Show() { ShowPage(nullptr); }
  InterstitialAd() : FullScreenAd(false) {}
};

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, RewardedAd::LoadCallback callback);
  // The reward callback runs only when the advertisement's countdown ran out before it was closed.
  void Show(std::function<void()> onUserEarnedReward) { ShowPage(std::move(onUserEarnedReward)); }
  RewardedAd() : FullScreenAd(true) {}
};

// A full-width strip anchored at the bottom of the window.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static constexpr float kHeight = 150;  // canvas units of the 1080 × 1920 reference canvas
  explicit BannerView(std::string adUnitId) : unitId_(std::move(adUnitId)) {}

  std::function<void()> OnBannerAdLoaded;
  std::function<void(LoadAdError)> OnBannerAdLoadFailed;
  std::function<void(AdValue)> OnAdPaid;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;

  void LoadAd();
  void Show();
  void Hide();
  void Destroy();
  float GetHeightInPixels() const { return kHeight; }
  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const { return visible_; }
  // The strip was tapped (opened, then closed on the next frame).
  void Click();

 private:
  void Place();
  std::string unitId_;
  bool loaded_ = false;
  bool visible_ = true;  // a loaded banner shows unless hidden
  bool destroyed_ = false;
};

}  // namespace sdkplatform
