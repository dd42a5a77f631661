#pragma once
// The ad policy: whether a rewarded or an interstitial advertisement may be shown, the pacing
// of interstitials (an opening cooldown, then a minimum interval, restarted by a reward), the
// counts of advertisements watched with their milestone events, and handing the outcome of a
// rewarded advertisement back to whoever asked for it.

#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "sdk/SDKTypes.h"

// Limits "not loaded" events: ready when the wait is over; each delay adds 5 s.
class WaitLogEvent {
 public:
  explicit WaitLogEvent(RequestType type) : requestType(type) {}
  bool IsReady() const { return waitTime <= 0; }
  void AddDelay() { waitTime += 5; }
  void Update(float deltaTime) {
    if (waitTime > 0) waitTime -= deltaTime;
  }
  RequestType requestType;
  float waitTime = 0;
};

class AdManager : public SingletonComponent<AdManager> {
 public:
  static constexpr const char* REWARD_AD_COUNT = "PLAYER_AD_COUNT";
  static constexpr const char* INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
  static constexpr const char* AD_IS_FIRST_OPEN = "AD_IS_FIRST_OPEN";

  void Init();
  void Update() override;
  void OnDestroy() override;

  bool IsInterstitialADReady() const;
  bool IsInterstitialCanShow() const;
  void ShowInterstitialAD();
  bool IsRewardADReady() const;
  void ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack, std::function<void()> failedCallBack);
  void ResetInterTime();
  bool IsBannerADReady() const;
  void ShowBannerAD();
  void HideBannerAD();
  void DestoryannerAD();
  float GetBannerHeigh() const;

  int RewardAdCount() const { return m_rewardAdCount; }
  void SetRewardAdCount(int value);
  int InterstitialAdCount() const { return m_intertitialAdCount; }
  void SetInterstitialAdCount(int value);
  bool IsFirstOpen() const { return m_isFirstOpen; }
  void SetIsFirstOpen(bool value);
  bool IsPlayingAD = false;

  float curInterTime = 0;
  std::string AdName;
  bool isReadyInterTime = false;
  std::function<void()> rewardDoneCallBack;
  std::function<void()> rewardFailedCallBack;
  static constexpr float delayRewardTime = 0.1f;
  WaitLogEvent interLogEvent{RequestType::Inter};
  WaitLogEvent rewardLogEvent{RequestType::Reward};
  const std::vector<int> adCountList{1, 5, 10, 15, 20};
  float interIntervalTime = 0;
  float cutdownOpenTime = 0;
  bool initialized() const { return inited_; }

 private:
  void LogAdCount(const std::string& name, int count);
  void OnRewardEarned();
  void OnRewardFailedToShow();
  void Subscribe();
  void Unsubscribe();
  engine::Routine DelayReward();

  int m_rewardAdCount = 0;
  int m_intertitialAdCount = 0;
  bool m_isFirstOpen = true;
  bool inited_ = false;
  std::vector<int> subscriptions_;
};
