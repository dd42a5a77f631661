/*
 * Asks the SDK for a rewarded advertisement and settles each request at most once. The SDK's
 * callback and the WatchForSkip routine share one Pending flag: whichever comes first sets
 * `answered`, and the other then returns without doing anything. The flag also hangs on the page's
 * object, where a second request finds it.
 */
#include "ui/RewardedAd.h"

#include <memory>
#include <string>

#include "core/GameEntry.h"
#include "core/TipsManager.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "sdk/AdManager.h"
#include "sdk/SDKManager.h"
#include "engine/scene/GameObject.h"
#include "ui/UIBase.h"
#include "ui/UtilExtension.h"

namespace {

constexpr const char* kWatchRoutine = "RewardedAdWatch";
// After the advertisement has left the screen, how long a late answer may still take (the
// policy hands the reward over 0.1 s after the network's notification).
constexpr float kLateAnswer = 0.5f;

// Held by shared pointer from the page's component, the SDK callback and the watching routine, so
// it outlives the page while either of the latter still needs it.
struct Pending {
  bool answered = false;
};

// The request a page waits for, kept on the page's object so that it goes with the page.
class RewardedAdState : public engine::Component {
 public:
  std::shared_ptr<Pending> pending;
};

void Tell(const char* key) {
  if (TipsManager* tips = GameEntry::Tips()) tips->ShowTips(key);
}

// True only while advertisements are switched on and the reachability check is unset or says no.
// Without an SDK it is false, and the player gets the "no advertisement" text instead.
bool NoNetwork() {
  SDKManager* sdk = GameEntry::SDK();
  return sdk && sdk->AdOpen() && !(sdk->isNetworkReachable && sdk->isNetworkReachable());
}

bool AdOnScreen() {
  AdManager* ads = AdManager::InstanceOrNull();
  return ads && ads->IsPlayingAD;
}

engine::Routine WatchForSkip(std::shared_ptr<Pending> pending, engine::WeakRef<UIBase> page, AdsType type,
                             std::function<void()> onMissed) {
  auto gone = engine::WaitUntil([pending] { return pending->answered || !AdOnScreen(); });
  co_await gone;
  if (pending->answered) co_return;
  co_await engine::WaitForSecondsRealtime(kLateAnswer);
  // The answer may have come during the wait, so the flag is tested again. Setting it below closes
  // the request: a callback after that returns at its own check.
  if (pending->answered) co_return;
  pending->answered = true;
  engine::Log::Info("激励广告未看完,不发放奖励:" + EnumName(type));
  Tell("广告未看完，没有奖励");
  if (page.IsAlive() && onMissed) onMissed();
}

}  // namespace

namespace rewarded_ad {

bool Pending(const UIBase& page) {
  auto* state = page.gameObject().GetComponent<RewardedAdState>();
  return state && state->pending && !state->pending->answered;
}

void Request(UIBase& page, AdsType type, std::function<void()> onWatched, std::function<void()> onMissed) {
  if (Pending(page)) return;
  SDKManager* sdk = GameEntry::SDK();
  if (!sdk) return;
  // The leading :: is needed because inside rewarded_ad the plain name Pending means the function.
  auto pending = std::make_shared<::Pending>();
  // Stored before the advertisement is asked for, so that Pending(page) already holds while
  // ShowRewardAds runs.
  UtilExtension::GetOrAddComponent<RewardedAdState>(page.gameObject())->pending = pending;
  engine::WeakRef<UIBase> self(&page);
  // The lambda keeps its own copy of onMissed; the move into WatchForSkip below does not empty it.
  sdk->ShowRewardAds(type, [pending, self, type, onWatched, onMissed](bool watched) {
    if (pending->answered) return;
    pending->answered = true;
    if (watched) {
      if (!self.IsAlive()) engine::Log::Info("激励广告在页面关闭后完成,照发奖励:" + EnumName(type));
      if (onWatched) onWatched();
      return;
    }
    Tell(NoNetwork() ? "没有网络，无法观看广告" : "暂时没有广告，请稍后再试");
    if (self.IsAlive() && onMissed) onMissed();
  });
  // The callback may already have run inside ShowRewardAds, which leaves nothing to watch. With no
  // advertisement on screen the routine's first wait would end at once and the request would count
  // as missed after half a second.
  if (!pending->answered && AdOnScreen())
    page.StartRoutine(WatchForSkip(pending, self, type, std::move(onMissed)), kWatchRoutine);
}

}  // namespace rewarded_ad
