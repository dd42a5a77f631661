/*
 * Declares the interface by which SDKManager holds its implementation, so that one can be swapped
 * for another while the game runs. Rewarded requests answer through SDKResult; interstitials and
 * events return nothing, so a caller cannot learn their outcome here.
 */
#pragma once
// The implementations behind SDKManager: OrvoSDK (the publisher bundle: AdManager, analytics)
// and TestSDK (stand-alone, for development: every reward granted, nothing sent).

#include <string_view>

#include "sdk/SDKTypes.h"

class ISDKProxy {
 public:
  // SDKManager deletes the implementation through this base, which needs the destructor to be
  // virtual.
  virtual ~ISDKProxy() = default;
  virtual void Init(SDKResult result) = 0;
  virtual void ClearUserData() = 0;
  virtual void ShowRewardAds(AdsType adsType, SDKResult result) = 0;
  virtual void ShowFullAds() = 0;
  virtual void SendEvent(std::string_view eventName) = 0;
  virtual void SendEvent(std::string_view eventName, const SDKParams& param) = 0;
};

class OrvoSDK : public ISDKProxy {
 public:
  void Init(SDKResult result) override;
  // Leaves the saved data alone; TestSDK deletes it.
  void ClearUserData() override {}
  void ShowRewardAds(AdsType adsType, SDKResult result) override;
  void ShowFullAds() override;
  void SendEvent(std::string_view eventName) override;
  void SendEvent(std::string_view eventName, const SDKParams& param) override;
};

class TestSDK : public ISDKProxy {
 public:
  void Init(SDKResult result) override;
  void ClearUserData() override;
  void ShowRewardAds(AdsType adsType, SDKResult result) override;
  void ShowFullAds() override {}
  void SendEvent(std::string_view) override {}
  void SendEvent(std::string_view, const SDKParams&) override {}
};
