#pragma once
// The facade through which the game asks for advertisements and sends analytics events. It
// forwards to an ISDKProxy (OrvoSDK by default). Rewarded advertisements answer through the
// callback: true = grant the reward.
//
//   GameEntry::SDK()->ShowRewardAds(AdsType::ad_getmoney, [page = WeakRef(this)](bool ok) {
//     if (ok && page) page->Grant();
//   });
//
// The callback may run at once (test mode, no network, nothing loaded) or later (an
// advertisement watched to its end, 0.1 s after the network's notification). A skipped
// advertisement does not answer.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "sdk/SDKProxies.h"
#include "sdk/SDKTypes.h"

class TestConfig;

class SDKManager : public SingletonComponent<SDKManager> {
 public:
  void Init(SDKResult result);
  void ShowRewardAds(AdsType adsType, SDKResult result);
  void ShowFullAds();
  void ClearUserData();
  // Opens the store page (a setting) and stores "HasRate" = 1.
  void Go2Store();
  void SendEvent(std::string_view eventName);
  void SendEvent(std::string_view eventName, const SDKParams& param);
  // Sent once per save: remembered under "eventID_" + name.
  void SendOnceEvent(std::string_view eventName, const SDKParams& param);
  void SendGuideEvent(int stepID);

  // The implementation in use (OrvoSDK unless replaced).
  ISDKProxy* proxy() const { return _sdk.get(); }
  void SetProxy(std::unique_ptr<ISDKProxy> proxy);
  // AdOpen of the test configuration (false without one: test mode).
  bool AdOpen() const;
  void SetAdOpen(bool open);

  // Replaceable for tests and scenarios: the network check and the URL opener.
  std::function<bool()> isNetworkReachable;
  std::function<bool(std::string_view url)> openUrl;

 protected:
  void OnSingletonInit() override;

 private:
  std::unique_ptr<ISDKProxy> _sdk;
  TestConfig* _testConfig = nullptr;
};
