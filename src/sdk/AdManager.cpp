/*
 * Decides when an advertisement may be shown and hands the result back to the caller, while
 * AdsHandler does the loading and showing. Init restores the saved counts and the first-open flag,
 * sets the interstitial timers, subscribes to AdsHandler's events and then initialises it; until
 * that has succeeded, Update does nothing. Update runs an opening cooldown and then an interval
 * clock, and together they open the gate that ShowInterstitialAD checks. Rewarded advertisements
 * ignore that gate: ShowRewardAD stores two callbacks, and the earned or failed event later takes
 * the matching one.
 */
#include "sdk/AdManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "sdk/AdsHandler.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/SDKBundle.h"

namespace {

engine::Component* MakeAdManager(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<AdManager>();
}

void Track(const std::string& value) { SDKBundle::TrackCustomEvent("ad_aa_Total_Event", SDKValues{value}); }

AdsHandler* Handler() { return AdsHandler::InstanceOrNull(); }

std::string Number(float v) { return GameDataManager::FormatDouble(v); }

}  // namespace

SW_REGISTER_COMPONENT(AdManager, MakeAdManager);

void AdManager::Init() {
  if (inited_) return;
  inited_ = true;
  GameDataManager* data = GameEntry::GameData();
  // The members are assigned directly, because the setters would send a milestone event again at
  // each start, for example when the saved count is 5.
  m_rewardAdCount = data ? data->GetInt(REWARD_AD_COUNT, 0) : 0;
  m_intertitialAdCount = data ? data->GetInt(INTERSTITIAL_AD_COUNT, 0) : 0;
  SetIsFirstOpen((data ? data->GetInt(AD_IS_FIRST_OPEN, 1) : 1) == 1);
  if (SDKBundle::IsEnableOpenIntervalTime()) {
    const float interval =
        m_isFirstOpen ? SDKBundle::GetFirstOpenInterIntervalTime() : SDKBundle::GetOpenInterIntervalTime();
    // The opening interval serves as both cooldown and interval until Update sees the cooldown end
    // and switches to the regular interval.
    interIntervalTime = interval;
    cutdownOpenTime = interval;
    SetIsFirstOpen(false);  // every set is committed at once: nothing more to save
  } else {
    interIntervalTime = SDKBundle::GetInterIntervalTime();
  }
  // The clock starts full. Without a cooldown the first running Update opens the gate; with a 30 s
  // cooldown and a regular interval of 60 s, the clock stands at 30 when the cooldown ends, so
  // about 30 s more must pass.
  curInterTime = interIntervalTime;
  // Subscribing comes before the handler's Init, so that no event from the loads it starts can be
  // missed.
  Subscribe();
  if (AdsHandler* handler = AdsHandler::Instance()) handler->Init();
}

// The four ids are stored in the order listed here, and Unsubscribe matches them to their events
// by index, so both lists must change together. The weak reference turns a late event into a no-op
// once this component is gone.
void AdManager::Subscribe() {
  AdsHandler* h = AdsHandler::Instance();
  if (!h) return;
  engine::WeakRef<AdManager> self(this);
  subscriptions_ = {
      h->OnInterCloseEvent.Add([self] {
        if (AdManager* m = self.Get()) {
          m->IsPlayingAD = false;
          m->curInterTime = 0;
          m->isReadyInterTime = false;
        }
      }),
      h->OnRVCloseEvent.Add([self] {
        if (AdManager* m = self.Get()) m->IsPlayingAD = false;
      }),
      h->OnRVRewardUserEvent.Add([self] {
        if (AdManager* m = self.Get()) m->OnRewardEarned();
      }),
      h->OnRVFailedToShowEvent.Add([self] {
        if (AdManager* m = self.Get()) m->OnRewardFailedToShow();
      }),
  };
}

void AdManager::Unsubscribe() {
  AdsHandler* h = Handler();
  // The list is empty when Subscribe found no handler, and indexing it would then be out of range.
  if (h && subscriptions_.size() == 4) {
    h->OnInterCloseEvent.Remove(subscriptions_[0]);
    h->OnRVCloseEvent.Remove(subscriptions_[1]);
    h->OnRVRewardUserEvent.Remove(subscriptions_[2]);
    h->OnRVFailedToShowEvent.Remove(subscriptions_[3]);
  }
  subscriptions_.clear();
}

void AdManager::OnDestroy() { Unsubscribe(); }

void AdManager::Update() {
  AdsHandler* h = Handler();
  if (!inited_ || !h || !h->IsInitSuccess) return;
  const float dt = engine::Time::deltaTime();
  interLogEvent.Update(dt);
  rewardLogEvent.Update(dt);
  // The clock stands still while the gate is open; a shown interstitial, its closing or an earned
  // reward shuts the gate and restarts it from 0.
  if (isReadyInterTime) return;
  if (cutdownOpenTime > 0) {
    cutdownOpenTime -= dt;
    if (cutdownOpenTime > 0) return;
    cutdownOpenTime = 0;
    // From here on the regular interval applies, and the frame that ends the cooldown already
    // counts towards it.
    interIntervalTime = SDKBundle::GetInterIntervalTime();
  }
  curInterTime += dt;
  if (curInterTime >= interIntervalTime) {
    curInterTime = 0;
    isReadyInterTime = true;
  }
}

void AdManager::SetRewardAdCount(int value) {
  m_rewardAdCount = value;
  if (auto* data = GameEntry::GameData()) data->SetInt(REWARD_AD_COUNT, value);
  LogAdCount("Reward", value);
}

void AdManager::SetInterstitialAdCount(int value) {
  m_intertitialAdCount = value;
  if (auto* data = GameEntry::GameData()) data->SetInt(INTERSTITIAL_AD_COUNT, value);
  LogAdCount("Interstitial", value);
}

void AdManager::SetIsFirstOpen(bool value) {
  m_isFirstOpen = value;
  // Stored as 1 or -1. Init tests for 1 and defaults to 1, so a missing entry counts as a first
  // open.
  if (auto* data = GameEntry::GameData()) data->SetInt(AD_IS_FIRST_OPEN, value ? 1 : -1);
}

// Only exact matches with adCountList send an event: a reward count of 5 gives
// "ad_Reward_Count_5", 6 gives nothing.
void AdManager::LogAdCount(const std::string& name, int count) {
  if (std::find(adCountList.begin(), adCountList.end(), count) == adCountList.end()) return;
  const std::string event = "ad_" + name + "_Count_" + std::to_string(count);
  SDKBundle::TrackFirebaseCustomEvent(event, nullptr);
  SDKBundle::TrackSingularCustomEvent(event, nullptr);
}

bool AdManager::IsInterstitialADReady() const {
  AdsHandler* h = Handler();
  return h && h->IsInterstitialADReady();
}

bool AdManager::IsInterstitialCanShow() const {
  return cutdownOpenTime <= 0 && isReadyInterTime && IsInterstitialADReady();
}

void AdManager::ShowInterstitialAD() {
  if (cutdownOpenTime > 0) {
    engine::Log::Info("【Skip Inter! CutDown Open Time");
    return;
  }
  if (!isReadyInterTime) {
    engine::Log::Info("【Skip Inter! isReadyInterTime:false curInterTime:" + Number(curInterTime) +
                      " interIntervalTime:" + Number(interIntervalTime));
    return;
  }
  if (IsInterstitialADReady()) {
    Handler()->ShowInterstitialAD();
    // Counts the advertisement when it is handed to the handler, not when it closes.
    SetInterstitialAdCount(m_intertitialAdCount + 1);
    curInterTime = 0;
    isReadyInterTime = false;
    IsPlayingAD = true;
  } else if (interLogEvent.IsReady()) {
    // Holds back further "not loaded" events for 5 s, however often the caller tries again.
    interLogEvent.AddDelay();
    Track("ad_Total_Interstitial_Not_Load");
  }
}

bool AdManager::IsRewardADReady() const {
  AdsHandler* h = Handler();
  return h && h->IsRewardADReady();
}

void AdManager::ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack) {
  if (rewardLogEvent.IsReady()) Track("ad_" + _adName + "_Reward_BtnClick");
  if (IsRewardADReady()) {
    AdName = _adName;
    // Stored before the show starts, so the outcome events find them. If nothing is loaded,
    // neither callback is kept or called.
    rewardDoneCallBack = std::move(doneCallBack);
    rewardFailedCallBack = std::move(failedCallBack);
    Track("ad_" + _adName + "_Reward_Showed");
    AnalyticsManager::TrackDesignEvent("ad_aa_Reward_Showed:ad_" + _adName + "_Reward_Showed");
    Handler()->ShowRewardAD();
    IsPlayingAD = true;
  } else if (rewardLogEvent.IsReady()) {
    rewardLogEvent.AddDelay();
    Track("ad_Total_Reward_Not_Load");
    Track("ad_" + _adName + "_Reward_Not_Load");
  }
}

void AdManager::ResetInterTime() {
  curInterTime = 0;
  isReadyInterTime = false;
}

void AdManager::OnRewardEarned() {
  SetRewardAdCount(m_rewardAdCount + 1);
  Track("ad_" + AdName + "_Reward_Done");
  // The name is cleared only after the event above has used it.
  AdName.clear();
  StartRoutine(DelayReward(), "DelayReward");
}

engine::Routine AdManager::DelayReward() {
  // Real time, so that a paused game (time scale 0) still hears back.
  co_await engine::WaitForSecondsRealtime(delayRewardTime);
  // The callback is moved out and the member emptied before the call, so a callback that requests
  // another rewarded advertisement can store a new one without it being wiped afterwards.
  auto done = std::move(rewardDoneCallBack);
  rewardDoneCallBack = nullptr;
  if (done) done();
  // An earned reward also restarts the interstitial interval, so no interstitial follows directly.
  ResetInterTime();
}

void AdManager::OnRewardFailedToShow() {
  Track("ad_" + AdName + "_Reward_FailedShow");
  // Emptied before the call for the same reason as in DelayReward.
  auto failed = std::move(rewardFailedCallBack);
  rewardFailedCallBack = nullptr;
  if (failed) failed();
}

bool AdManager::IsBannerADReady() const {
  AdsHandler* h = Handler();
  return h && h->IsBannerLoad;
}

void AdManager::ShowBannerAD() {
  if (AdsHandler* h = Handler()) h->ShowBanner();
}

void AdManager::HideBannerAD() {
  if (AdsHandler* h = Handler()) h->HideBanner();
}

void AdManager::DestoryannerAD() {
  if (AdsHandler* h = Handler()) h->DestroyBanner();
}

float AdManager::GetBannerHeigh() const {
  AdsHandler* h = Handler();
  return h ? h->GetBannerHeigh() : 50.0f;
}
