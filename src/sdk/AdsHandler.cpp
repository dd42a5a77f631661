/*
 * Keeps an interstitial, a rewarded advertisement and a banner loaded and turns the network's
 * callbacks into events and analytics. Each load takes the same path: StartLoad lets one routine
 * per kind through, LoadRoutine waits until that kind's pacer has run down, and Request sends the
 * request and delays the other kinds. A failure lengthens the kind's own wait and starts the load
 * again; a success resets the wait and wires up the advertisement's callbacks. Closing an
 * advertisement starts the next load, so the cycle sustains itself after Init. Callbacks that
 * touch the handler hold it weakly, because they may arrive after it is gone.
 */
#include "sdk/AdsHandler.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/OrvoCoDelegator.h"
#include "sdk/OrvoSDKTime.h"
#include "sdk/SDKBundle.h"
#include "sdk/platform/AnalyticsSDKs.h"
#include "sdk/platform/MobileAds.h"

using sdkplatform::AdValue;
using sdkplatform::BannerView;
using sdkplatform::InterstitialAd;
using sdkplatform::RewardedAd;

namespace {

engine::Component* MakeHandler(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<AdsHandler>();
}

void Track(SDKValues values) { SDKBundle::TrackCustomEvent(AdsHandler::AD_TOTAL_EVENT, values); }

// Uses the live counter if the time component exists, otherwise the stored value.
int Minutes() {
  if (auto* t = OrvoSDKTime::InstanceOrNull()) return t->CountMinutes();
  return OrvoSDKTime::StoredMinutes();
}

void Impression(const char* adType, const AdValue& value) {
  sdkplatform::GameAnalytics::NewImpression(adType, AdsHandler::SDK_NAME, value.Value, value.CurrencyCode);
}

}  // namespace

SW_REGISTER_COMPONENT(AdsHandler, MakeHandler);

// Adds 0, 1, 2, 4 ... s for successive failures: with RequestCount 3 the step is 2^2 = 4 s. Zero
// needs its own case, since the formula would give 2^-1 = 0.5 s. The step is added to whatever
// wait is left, and RemoveFailTime sets both fields back to 0.
void WaitRequest::AddFailTime() {
  waitTime += RequestCount == 0 ? 0.0f : std::ldexp(1.0f, RequestCount - 1);
  ++RequestCount;
}

void WaitRequest::Update(float deltaTime) {
  if (waitTime > 0) waitTime -= deltaTime;
}

void AdsHandler::Init() {
  engine::WeakRef<AdsHandler> self(this);
  sdkplatform::MobileAds::RaiseAdEventsOnMainThread(true);
  // The first loads start from the completion callback, once the network reports that it is
  // initialised.
  sdkplatform::MobileAds::Initialize([self] {
    AdsHandler* h = self.Get();
    if (!h) return;
    engine::Log::Info("【 MobileAds Initialize");
    h->LoadInterAD();
    h->LoadRewardAD();
  });
  rewardId = SDKBundle::GetRewardUnitID();
  interId = SDKBundle::GetInterUnitID();
  bannerId = SDKBundle::GetBannerUnitID();
  // Clearing first keeps exactly one pacer per kind if Init runs again. Pointers returned earlier
  // by Pacer are invalid after this.
  waitRequestList.clear();
  for (RequestType t : {RequestType::Inter, RequestType::Reward, RequestType::Banner}) waitRequestList.emplace_back(t);
  OnADInitEvent.Raise();
  engine::Log::Info("【Ads Initialized】");
  // Set last: the pacers here and the timers in AdManager::Update stand still until it is true,
  // and listeners of OnADInitEvent still see false.
  IsInitSuccess = true;
}

void AdsHandler::Update() {
  if (!IsInitSuccess) return;
  const float dt = engine::Time::deltaTime();
  // Waiting load routines depend on this countdown; if it stopped, a routine with time left on its
  // pacer would never send its request.
  for (auto& pacer : waitRequestList) pacer.Update(dt);
}

// Returns null until Init has filled the list. The pointer refers into the vector, so it should
// not be kept.
const WaitRequest* AdsHandler::Pacer(RequestType type) const {
  for (const auto& p : waitRequestList)
    if (p.m_requestType == type) return &p;
  return nullptr;
}

bool AdsHandler::IsReadyRequest(RequestType type) const {
  const WaitRequest* p = Pacer(type);
  // A kind without a pacer counts as ready, so nothing is held back before the list exists.
  return !p || p->IsReadyRequest();
}

// The requesting kind itself gets no delay. If an interstitial and a rewarded request go out in
// the same moment, the banner collects 1 + 1 = 2 s.
void AdsHandler::AddRequestDelayTime(RequestType type) {
  // Requests of different kinds stay at least 1 s apart.
  for (auto& p : waitRequestList)
    if (p.m_requestType != type) p.AddDelayTime();
}

void AdsHandler::AddRequestFailTime(RequestType type) {
  for (auto& p : waitRequestList)
    if (p.m_requestType == type) p.AddFailTime();
}

void AdsHandler::RemoveRequestFailTime(RequestType type) {
  for (auto& p : waitRequestList)
    if (p.m_requestType == type) p.RemoveFailTime();
}

// Returns a reference so that StartLoad can both test and replace the handle. Banner is answered
// after the switch, which gives every path a return value.
engine::RoutineHandle& AdsHandler::LoadHandle(RequestType type) {
  switch (type) {
    case RequestType::Inter: return CoLoadInter;
    case RequestType::Reward: return CoLoadReward;
    case RequestType::Banner: break;
  }
  return CoLoadBanner;
}

bool AdsHandler::IsLoadPending(RequestType type) const {
  // The cast is needed only because LoadHandle returns a writable reference; the handle is just
  // read here.
  return static_cast<bool>(const_cast<AdsHandler*>(this)->LoadHandle(type));
}

void AdsHandler::LoadInterAD() { StartLoad(RequestType::Inter); }
void AdsHandler::LoadRewardAD() { StartLoad(RequestType::Reward); }
void AdsHandler::LoadBenner() { StartLoad(RequestType::Banner); }

void AdsHandler::StartLoad(RequestType type) {
  // A set handle means a load of this kind is already under way, so repeated calls do not pile up
  // requests.
  if (LoadHandle(type)) return;
  OrvoCoDelegator* runner = OrvoCoDelegator::Instance();
  if (!runner) return;
  engine::RoutineHandle handle = runner->StartCoroutine(LoadRoutine(type), "Load" + EnumName(type));
  // A banner's handle is cleared as soon as its request went out (maybe already, just now).
  if (type == RequestType::Banner && !runner->IsRunning(handle)) handle = {};
  // For an interstitial or rewarded advertisement the handle marks the kind as busy until
  // HandleInterLoaded or HandleRewardLoaded clears it, which covers the time the network needs to
  // answer as well as the paced wait.
  LoadHandle(type) = handle;
}

// Runs on OrvoCoDelegator rather than on this component, so it may resume after the handler has
// gone. The condition therefore also ends the wait when the weak reference is empty, and the
// request is then skipped.
engine::Routine AdsHandler::LoadRoutine(RequestType type) {
  engine::WeakRef<AdsHandler> self(this);
  // A named awaitable: g++ 12 destroys the temporaries of a co_await expression that
  // suspends twice, which would release the captured reference twice.
  engine::WaitUntil paced([self, type] {
    AdsHandler* h = self.Get();
    return !h || h->IsReadyRequest(type);
  });
  co_await paced;
  if (AdsHandler* h = self.Get()) h->Request(type);
}

void AdsHandler::Request(RequestType type) {
  engine::WeakRef<AdsHandler> self(this);
  switch (type) {
    case RequestType::Inter:
      // The old advertisement is released before the new one is requested, so
      // IsInterstitialADReady is false until the load succeeds.
      if (interAd) interAd->Destroy();
      interAd.reset();
      InterstitialAd::Load(interId, [self](std::shared_ptr<InterstitialAd> ad, std::optional<sdkplatform::LoadAdError> error) {
        if (AdsHandler* h = self.Get()) {
          // Reduces the answer to two cases: an advertisement with a null message, or a null
          // advertisement with a message. An answer with neither advertisement nor error counts as
          // a failure. The string is local, so the handler may use the pointer only during the
          // call.
          std::string message = error ? error->GetMessage() : std::string("no advertisement");
          h->HandleInterLoaded(error ? nullptr : ad, ad && !error ? nullptr : &message);
        }
      });
      Track({"ad_Total_Interstitial_Request"});
      AddRequestDelayTime(RequestType::Inter);
      engine::Log::Info("【RequestInterAD");
      break;
    case RequestType::Reward:
      if (rewardedAd) rewardedAd->Destroy();
      rewardedAd.reset();
      RewardedAd::Load(rewardId, [self](std::shared_ptr<RewardedAd> ad, std::optional<sdkplatform::LoadAdError> error) {
        if (AdsHandler* h = self.Get()) {
          std::string message = error ? error->GetMessage() : std::string("no advertisement");
          h->HandleRewardLoaded(error ? nullptr : ad, ad && !error ? nullptr : &message);
        }
      });
      Track({"ad_Total_Reward_Request"});
      AddRequestDelayTime(RequestType::Reward);
      engine::Log::Info("【RequestRewardAD】");
      break;
    case RequestType::Banner:
      // The view is created once and reused for later loads, unlike the two full-screen kinds,
      // which get a new object per request.
      if (!bannerAD) CreateBannerView();
      IsBannerLoad = false;
      bannerAD->LoadAd();
      AddRequestDelayTime(RequestType::Banner);
      engine::Log::Info("【RequestBannerAD");
      // Cleared when the request goes out, not when the answer comes, so the failure callback can
      // start a retry through LoadBenner.
      CoLoadBanner = {};
      break;
  }
}

void AdsHandler::HandleInterLoaded(std::shared_ptr<InterstitialAd> ad, const std::string* error) {
  // Must come first: while the handle is set, StartLoad returns at once and the retry below would
  // never start.
  CoLoadInter = {};
  if (error) {
    engine::Log::Info("【HandleOnAdFailedToLoad event received with message: " + *error);
    OnInterLoadFailEvent.Raise();
    Track({"ad_Total_Interstitial_LoadFailed", *error});
    // The back-off applies to the retry that follows this failure.
    AddRequestFailTime(RequestType::Inter);
    LoadInterAD();
    return;
  }
  interAd = ad;
  engine::WeakRef<AdsHandler> self(this);
  // The callback gets a raw pointer, because a shared pointer stored inside the advertisement's
  // own callback would keep the advertisement alive forever.
  InterstitialAd* raw = ad.get();
  ad->OnAdPaid = [self, raw](AdValue value) {
    Impression("Interstitial", value);
    if (AdsHandler* h = self.Get()) h->OnInterPaidEvent.Raise(static_cast<double>(value.Value), raw);
  };
  engine::Log::Info("【HandleOnAdLoaded event received");
  OnInterLoadSucceedEvent.Raise();
  Track({"ad_Total_Interstitial_Loaded"});
  // Ends the series of failures, so the next failed load starts again with a step of 0 s.
  RemoveRequestFailTime(RequestType::Inter);
  ad->OnAdFullScreenContentOpened = [self] {
    AdsHandler* h = self.Get();
    if (!h) return;
    engine::Log::Info("【HandleOnAdOpened event received");
    const int minutes = Minutes();
    // The minute is reported only up to 50; later shows send just the general events.
    if (minutes <= 50) Track({"minutes_Ad_Interstitial", minutes});
    Track({"ad_Total_Interstitial_Showed"});
    AnalyticsManager::TrackAdShown("Interstitial", SDK_NAME, "ad_Total_Interstitial_Showed");
    SDKBundle::TrackFirebaseCustomEvent("ad_Total_Interstitial_Showed", nullptr);
    SDKBundle::TrackSingularCustomEvent("ad_Total_Interstitial_Showed", nullptr);
    h->OnInterShownEvent.Raise();
  };
  ad->OnAdFullScreenContentFailed = [](sdkplatform::AdError e) {
    Track({"ad_Total_Interstitial_FailedShow", e.GetMessage()});
  };
  ad->OnAdFullScreenContentClosed = [self] {
    AdsHandler* h = self.Get();
    if (!h) return;
    engine::Log::Info("【HandleAdClosed event received");
    // Listeners hear of the closing before the next load starts; AdManager restarts its interval
    // here.
    h->OnInterCloseEvent.Raise();
    h->LoadInterAD();
  };
}

// Follows the same steps as HandleInterLoaded: clear the handle, then either back off and retry,
// or keep the advertisement and wire its callbacks.
void AdsHandler::HandleRewardLoaded(std::shared_ptr<RewardedAd> ad, const std::string* error) {
  CoLoadReward = {};
  if (error) {
    engine::Log::Info("【HandleRewardedAdFailedToLoad event received with message: " + *error);
    OnRVLoadFailedEvent.Raise();
    Track({"ad_Total_Reward_LoadFailed", *error});
    AddRequestFailTime(RequestType::Reward);
    LoadRewardAD();
    return;
  }
  rewardedAd = ad;
  engine::WeakRef<AdsHandler> self(this);
  RewardedAd* raw = ad.get();
  ad->OnAdPaid = [self, raw](AdValue value) {
    Impression("RewardedVideo", value);
    if (AdsHandler* h = self.Get()) h->OnRVPaidEvent.Raise(static_cast<double>(value.Value), raw);
  };
  engine::Log::Info("【HandleRewardedAdLoaded event received");
  OnRVLoadSucceedEvent.Raise();
  Track({"ad_Total_Reward_Loaded"});
  RemoveRequestFailTime(RequestType::Reward);
  ad->OnAdFullScreenContentOpened = [self] {
    AdsHandler* h = self.Get();
    if (!h) return;
    engine::Log::Info("【HandleRewardedAdOpening event received");
    const int minutes = Minutes();
    if (minutes <= 50) Track({"minutes_Ad_Reward", minutes});
    Track({"ad_Total_Reward_Showed"});
    AnalyticsManager::TrackAdShown("RewardedVideo", SDK_NAME, "ad_Total_Reward_Showed");
    SDKBundle::TrackSingularCustomEvent("ad_Total_Reward_Showed", nullptr);
    h->OnRVShownEvent.Raise();
  };
  ad->OnAdFullScreenContentFailed = [self](sdkplatform::AdError e) {
    AdsHandler* h = self.Get();
    if (!h) return;
    engine::Log::Info("【HandleRewardedAdFailedToShow event received with message: " + e.GetMessage());
    // Leads to AdManager::OnRewardFailedToShow, which calls the requester's failure callback
    // before the replacement load starts.
    h->OnRVFailedToShowEvent.Raise();
    Track({"ad_Total_Reward_FailedShow", e.GetMessage()});
    h->LoadRewardAD();
  };
  ad->OnAdFullScreenContentClosed = [self] {
    AdsHandler* h = self.Get();
    if (!h) return;
    engine::Log::Info("【HandleRewardedAdClosed event received");
    // Closing alone grants nothing; the reward travels through HandleUserEarnedReward, so an
    // advertisement closed without that callback never reaches the requester's done callback.
    h->OnRVCloseEvent.Raise();
    h->LoadRewardAD();
  };
}

void AdsHandler::HandleUserEarnedReward() {
  engine::Log::Info("【HandleUserEarnedReward event received");
  // Starts AdManager::OnRewardEarned, which counts the reward and schedules the requester's
  // callback.
  OnRVRewardUserEvent.Raise();
  Track({"ad_Total_Reward_Done"});
}

bool AdsHandler::IsInterstitialADReady() const { return interAd && interAd->CanShowAd(); }

bool AdsHandler::IsRewardADReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

// Without a loaded advertisement this only starts a load; the advertisement is not shown by itself
// once it arrives.
void AdsHandler::ShowInterstitialAD() {
  if (IsInterstitialADReady()) {
    interAd->Show();
  } else {
    LoadInterAD();
  }
}

void AdsHandler::ShowRewardAD() {
  if (!IsRewardADReady()) {
    LoadRewardAD();
    return;
  }
  engine::WeakRef<AdsHandler> self(this);
  rewardedAd->Show([self] {
    if (AdsHandler* h = self.Get()) h->HandleUserEarnedReward();
  });
}

void AdsHandler::CreateBannerView() {
  if (bannerAD) bannerAD->Destroy();
  bannerAD = std::make_shared<BannerView>(bannerId);
  engine::WeakRef<AdsHandler> self(this);
  BannerView* raw = bannerAD.get();
  bannerAD->OnBannerAdLoaded = [self] {
    AdsHandler* h = self.Get();
    if (!h) return;
    engine::Log::Info("【HandleBannerAdLoaded event received");
    h->IsBannerLoad = true;
    // A load that finishes while the flag is false counts as the banner appearing, so the shown
    // event is raised here without a call to Show. A reload while the flag is true raises only the
    // load event.
    if (!h->isBannerShow) {
      h->isBannerShow = true;
      engine::Log::Info("【bannerAD show");
      h->OnBannerShownEvent.Raise();
    }
    h->OnBannerLoadEvent.Raise();
    Track({"ad_Total_Banner_Loaded"});
  };
  bannerAD->OnBannerAdLoadFailed = [self](sdkplatform::LoadAdError e) {
    AdsHandler* h = self.Get();
    if (!h) return;
    engine::Log::Info("【HandleFailedToReceiveAd event received with message: " + e.GetMessage());
    h->OnBannerLoadFailEvent.Raise();
    Track({"ad_Total_Banner_LoadFailed", e.GetMessage()});
    // The wait is lengthened before the retry is started, so that its paced wait already includes
    // this failure.
    h->AddRequestFailTime(RequestType::Banner);
    h->LoadBenner();
  };
  bannerAD->OnAdFullScreenContentOpened = [self] {
    AdsHandler* h = self.Get();
    if (!h) return;
    engine::Log::Info("【HandleBannerAdOpened event received");
    h->OnBannerClickEvent.Raise();
  };
  bannerAD->OnAdFullScreenContentClosed = [self] {
    AdsHandler* h = self.Get();
    if (!h) return;
    engine::Log::Info("【HandleAdClosed event received");
    h->IsBannerLoad = false;
    h->OnBannerCloseEvent.Raise();
    h->LoadBenner();
  };
  bannerAD->OnAdPaid = [self, raw](AdValue value) {
    Impression("Banner", value);
    AdsHandler* h = self.Get();
    if (!h) return;
    engine::Log::Info("【HandleBannerPaid event");
    h->OnBannerPaidEvent.Raise(static_cast<double>(value.Value), raw);
    AnalyticsManager::TrackAdShown("Banner", SDK_NAME, "ad_Total_Banner_Showed");
  };
}

void AdsHandler::ShowBanner() {
  // Does nothing when banners are switched off or one already counts as shown, so the shown event
  // is not repeated.
  if (!SDKBundle::IsEnableAndroidBannerAd() || isBannerShow) return;
  if (!IsBannerLoad || !bannerAD) {
    isBannerShow = false;
    // With nothing loaded the call only starts a load; the view's loaded callback then sets the
    // flag and raises the shown event.
    LoadBenner();
    return;
  }
  bannerAD->Show();
  isBannerShow = true;
  engine::Log::Info("【bannerAD show");
  OnBannerShownEvent.Raise();
}

void AdsHandler::HideBanner() {
  if (!bannerAD) return;
  bannerAD->Hide();
  // Lets a later ShowBanner through; IsBannerLoad is left alone, so a loaded banner can reappear
  // without a new request.
  isBannerShow = false;
  OnBannerAdHideEvent.Raise();
}

void AdsHandler::DestroyBanner() {
  if (!bannerAD) return;
  bannerAD->Destroy();
  // Dropping the pointer makes the next banner request build a new view.
  bannerAD.reset();
}

// Falls back to 50 while no view exists, the same value AdManager returns without a handler.
float AdsHandler::GetBannerHeigh() const { return bannerAD ? bannerAD->GetHeightInPixels() : 50.0f; }
