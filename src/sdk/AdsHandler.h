#pragma once
// The one wrapper around the advertising network: it initialises it, keeps one interstitial,
// one rewarded advertisement and one banner loaded, retries failed loads with a growing
// back-off, spaces requests of different kinds apart, reports every step to analytics and
// raises notifications for the ad policy (AdManager). It decides nothing about showing.

#include <array>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "sdk/SDKEvent.h"
#include "sdk/SDKTypes.h"

namespace sdkplatform {
class InterstitialAd;
class RewardedAd;
class BannerView;
struct AdValue;
}  // namespace sdkplatform

// Paces the requests of one kind: waits 0, 1, 2, 4 ... s after consecutive failures.
class WaitRequest {
 public:
  explicit WaitRequest(RequestType type) : m_requestType(type) {}
  bool IsReadyRequest() const { return waitTime <= 0; }
  void AddDelayTime() { waitTime += 1; }
  void AddFailTime();
  void RemoveFailTime() { waitTime = 0, RequestCount = 0; }
  void Update(float deltaTime);

  float waitTime = 0;
  int RequestCount = 0;
  RequestType m_requestType;
};

class AdsHandler : public SingletonComponent<AdsHandler> {
 public:
  static constexpr const char* SDK_NAME = "LocalAds";
  static constexpr const char* AD_TOTAL_EVENT = "ad_aa_Total_Event";

  void Init();
  void Update() override;

  bool IsInterstitialADReady() const;
  void ShowInterstitialAD();
  bool IsRewardADReady() const;
  void ShowRewardAD();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  float GetBannerHeigh() const;
  void LoadInterAD();
  void LoadRewardAD();
  void LoadBenner();

  bool IsReadyRequest(RequestType requestType) const;
  void AddRequestDelayTime(RequestType requestType);
  void AddRequestFailTime(RequestType requestType);
  void RemoveRequestFailTime(RequestType requestType);
  const WaitRequest* Pacer(RequestType requestType) const;
  // Whether a load routine of that kind is pending.
  bool IsLoadPending(RequestType requestType) const;

  SDKEvent<> OnADInitEvent;
  SDKEvent<> OnInterLoadFailEvent, OnInterLoadSucceedEvent, OnInterShownEvent, OnInterSucceedShownEvent,
      OnInterFailedToShowEvent, OnInterCloseEvent;
  SDKEvent<double, sdkplatform::InterstitialAd*> OnInterPaidEvent;
  SDKEvent<> OnRVLoadSucceedEvent, OnRVLoadFailedEvent, OnRVShownEvent, OnRVCloseEvent, OnRVRewardUserEvent,
      OnRVFailedToShowEvent;
  SDKEvent<double, sdkplatform::RewardedAd*> OnRVPaidEvent;
  SDKEvent<> OnBannerLoadEvent, OnBannerLoadFailEvent, OnBannerClickEvent, OnBannerShownEvent, OnBannerCloseEvent,
      OnBannerAdHideEvent;
  SDKEvent<double, sdkplatform::BannerView*> OnBannerPaidEvent;

  bool IsBannerLoad = false;
  bool IsInitSuccess = false;
  bool isBannerShow = false;
  std::string rewardId, interId, bannerId;

 private:
  engine::Routine LoadRoutine(RequestType type);
  void Request(RequestType type);
  void CreateBannerView();
  void HandleInterLoaded(std::shared_ptr<sdkplatform::InterstitialAd> ad, const std::string* error);
  void HandleRewardLoaded(std::shared_ptr<sdkplatform::RewardedAd> ad, const std::string* error);
  void HandleUserEarnedReward();
  engine::RoutineHandle& LoadHandle(RequestType type);
  void StartLoad(RequestType type);

  std::vector<WaitRequest> waitRequestList;
  engine::RoutineHandle CoLoadReward, CoLoadInter, CoLoadBanner;
  std::shared_ptr<sdkplatform::RewardedAd> rewardedAd;
  std::shared_ptr<sdkplatform::InterstitialAd> interAd;
  std::shared_ptr<sdkplatform::BannerView> bannerAD;
};
