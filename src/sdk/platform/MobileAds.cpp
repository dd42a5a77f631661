/*
 * Simulates an advertising network on top of PlatformLoop and PanelKit. A load waits for the
 * configured latency, draws whether it is filled, and yields an ad object or a "No fill." error.
 * Full-screen ads share one page and the fullScreenShowing flag in AdNetwork, so one shows at a
 * time, and each object shows once. Banners keep three flags, from which Place works out whether
 * the strip is open. Queued callbacks hold weak pointers, so a pending notification does not keep
 * an ad alive.
 */
#include "sdk/platform/MobileAds.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/JsonText.h"
#include "engine/res/Resources.h"
#include "engine/ui/PanelKit.h"
#include "sdk/platform/AdBannerStrip.h"
#include "sdk/platform/PlatformLoop.h"
#include "sdk/platform/SponsoredAdPage.h"

namespace sdkplatform {

namespace {

void Post(std::function<void()> fn, double after = 0) {
  if (auto* loop = PlatformLoop::Get()) loop->PostAfter(after, std::move(fn));
}

float Latency() {
  auto* net = AdNetwork::Get();
  return net ? net->settings.latency : 0.0f;
}

// Answers a load after the latency: filled, or "No fill."
template <typename Ad, typename Callback>
void LoadFullScreen(Callback callback) {
  // The fill is drawn when the answer is due, not when the load is requested. The callback is
  // called unchecked, so it must not be empty. The new ad belongs to whoever keeps the shared
  // pointer.
  Post([callback = std::move(callback)] {
    auto* net = AdNetwork::Get();
    if (!net) return;
    if (net->DrawFill()) {
      callback(std::make_shared<Ad>(), std::nullopt);
    } else {
      callback(nullptr, LoadAdError{3, "No fill."});
    }
  }, Latency());
}

}  // namespace

// Null without a running game; otherwise the settings have been read before the caller sees them.
AdNetwork* AdNetwork::Get() {
  auto* rt = engine::Runtime::CurrentOrNull();
  if (!rt) return nullptr;
  auto& net = rt->System<AdNetwork>();
  net.EnsureSettings();
  return &net;
}

void AdNetwork::EnsureSettings() {
  if (settingsRead) return;
  // Set before reading, so a missing or malformed file is not tried again on each Get().
  settingsRead = true;
  std::string why;
  auto text = engine::Resources::Get().ReadText("SDKBundle/AdNetwork.json", &why);
  if (!text) return;  // no file: the defaults
  nlohmann::json j;
  engine::JsonError bad;
  if (!engine::ParseJson(*text, j, bad) || !j.is_object()) {
    engine::Log::Error("SDKBundle/AdNetwork.json: expected one JSON object; the network keeps its defaults");
    return;
  }
  // Each setting is checked by itself, and a bad one leaves the others alone. A latency of -1 or
  // "2" keeps the default, while a fill rate of 1.4 is clamped to 1.
  if (auto it = j.find("latency"); it != j.end() && it->is_number() && it->get<double>() >= 0)
    settings.latency = it->get<float>();
  if (auto it = j.find("fillRate"); it != j.end() && it->is_number())
    settings.fillRate = std::clamp(it->get<float>(), 0.0f, 1.0f);
  if (auto it = j.find("consentGeography"); it != j.end() && it->is_string())
    settings.consentGeography = it->get<std::string>();
}

bool AdNetwork::DrawFill() {
  if (settings.fillRate >= 1) return true;
  if (settings.fillRate <= 0) return false;
  // With a rate of 0.3, a draw of 0.2 is filled and one of 0.7 is not.
  return engine::Runtime::Current().random().Value() < settings.fillRate;
}

void MobileAds::Initialize(std::function<void()> onInitComplete) {
  Post([onInitComplete = std::move(onInitComplete)] {
    // Set before the callback, so IsInitialized() is already true inside it.
    if (auto* net = AdNetwork::Get()) net->initialized = true;
    if (onInitComplete) onInitComplete();
  }, Latency());
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
  if (auto* net = AdNetwork::Get()) net->iOSAppPauseOnBackground = pause;
}

void MobileAds::RaiseAdEventsOnMainThread(bool raise) {
  if (auto* net = AdNetwork::Get()) net->raiseAdEventsOnMainThread = raise;
}

bool MobileAds::IsInitialized() {
  auto* net = AdNetwork::Get();
  return net && net->initialized;
}

bool FullScreenAd::CanShowAd() const {
  auto* net = AdNetwork::Get();
  return !shown_ && !destroyed_ && net && !net->fullScreenShowing;
}

// Only marks the object: a page already open stays open, and its closing still raises the
// callbacks.
void FullScreenAd::Destroy() { destroyed_ = true; }

// The ad must be owned by a shared_ptr, or the weak pointer is empty and its events are lost.
// Refusals arrive later through OnAdFullScreenContentFailed, except without a running game, when
// nothing is reported.
void FullScreenAd::ShowPage(std::function<void()> onUserEarnedReward) {
  std::weak_ptr<FullScreenAd> weak = weak_from_this();
  auto fail = [weak](std::string message) {
    Post([weak, message] {
      if (auto ad = weak.lock(); ad && ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed({1, message});
    });
  };
  auto* net = AdNetwork::Get();
  if (!net) return;
  if (destroyed_) return fail("The ad has been destroyed.");
  if (shown_) return fail("The ad has already been shown.");
  if (net->fullScreenShowing) return fail("Another full-screen ad is already showing.");

  auto data = std::make_shared<SponsoredAdData>();
  data->rewarded = rewarded_;
  data->seconds = rewarded_ ? SponsoredAdPage::kRewardedSeconds : SponsoredAdPage::kInterstitialSeconds;
  data->onClosed = [weak, onUserEarnedReward](bool watched) {
    // Cleared at once, not in the queued part, so the closed callback can already show another ad.
    if (auto* n = AdNetwork::Get()) n->fullScreenShowing = false;
    Post([weak, onUserEarnedReward, watched] {
      auto ad = weak.lock();
      // The reward comes before the closed event. It is captured by value, so it is paid even if
      // the ad object has gone by then, whereas the closed event needs the object alive.
      if (watched && onUserEarnedReward) onUserEarnedReward();
      if (ad && ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
    });
  };
  if (!engine::ui::PanelKit::Get().OpenPanel(SponsoredAdPage::kName, SponsoredAdPage::kLayer, data)) {
    return fail("The advertisement page could not be opened.");
  }
  // Marked only once the page is open, so an ad whose page failed to open can be tried again.
  shown_ = true;
  net->fullScreenShowing = true;
  Post([weak] {
    auto ad = weak.lock();
    if (!ad) return;
    if (ad->OnAdFullScreenContentOpened) ad->OnAdFullScreenContentOpened();
    if (ad->OnAdPaid) ad->OnAdPaid(AdValue{});
  });
}

void InterstitialAd::Load(const std::string&, LoadCallback callback) {
  LoadFullScreen<InterstitialAd>(std::move(callback));
}

void RewardedAd::Load(const std::string&, RewardedAd::LoadCallback callback) {
  LoadFullScreen<RewardedAd>(std::move(callback));
}

void BannerView::LoadAd() {
  if (destroyed_) return;
  std::weak_ptr<BannerView> weak = weak_from_this();
  Post([weak] {
    auto banner = weak.lock();
    auto* net = AdNetwork::Get();
    // Checked again because the banner may have been released or destroyed during the latency.
    if (!banner || banner->destroyed_ || !net) return;
    if (net->DrawFill()) {
      banner->loaded_ = true;
      banner->Place();
      if (banner->OnBannerAdLoaded) banner->OnBannerAdLoaded();
      // A banner hidden while loading reports no paid event here. A failed load leaves loaded_
      // alone, so a strip from an earlier load stays.
      if (banner->visible_ && banner->OnAdPaid) banner->OnAdPaid(AdValue{});
    } else if (banner->OnBannerAdLoadFailed) {
      banner->OnBannerAdLoadFailed({3, "No fill."});
    }
  }, Latency());
}

// Before a load has finished this only records the wish; LoadAd places the strip when it is
// filled.
void BannerView::Show() {
  visible_ = true;
  Place();
}

void BannerView::Hide() {
  visible_ = false;
  Place();
}

void BannerView::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  if (engine::Runtime::CurrentOrNull()) engine::ui::PanelKit::Get().ClosePanel(AdBannerStrip::kName);
}

// Brings the strip in line with the flags, so it has to run after each change to them. The strip
// is hidden only if its panel exists, and opening it passes fresh data whose click handler ignores
// a banner that has gone.
void BannerView::Place() {
  if (!engine::Runtime::CurrentOrNull()) return;
  auto& kit = engine::ui::PanelKit::Get();
  if (destroyed_ || !loaded_ || !visible_) {
    if (kit.GetPanel(AdBannerStrip::kName)) kit.HidePanel(AdBannerStrip::kName);
    return;
  }
  auto data = std::make_shared<AdBannerData>();
  std::weak_ptr<BannerView> weak = weak_from_this();
  data->onClick = [weak] {
    if (auto b = weak.lock()) b->Click();
  };
  kit.OpenPanel(AdBannerStrip::kName, AdBannerStrip::kLayer, data);
}

// The click is reported immediately, inside the tap. Opened and closed are queued, and the 0.05 s
// between their due times keeps them in that order.
void BannerView::Click() {
  if (OnAdClicked) OnAdClicked();
  std::weak_ptr<BannerView> weak = weak_from_this();
  Post([weak] {
    if (auto b = weak.lock(); b && b->OnAdFullScreenContentOpened) b->OnAdFullScreenContentOpened();
  });
  Post([weak] {
    if (auto b = weak.lock(); b && b->OnAdFullScreenContentClosed) b->OnAdFullScreenContentClosed();
  }, 0.05);
}

}  // namespace sdkplatform
