#pragma once
// A page's request for a rewarded advertisement, through the ad policy.
//
// onWatched runs once, when the advertisement was watched to its end, even if the page has
// closed in the meantime (the reward is owed); the caller checks its own page before
// touching it. Otherwise the player is told why by a tip and onMissed runs while the page
// lives:
//   - the answer is no (no network, nothing loaded);
//   - the advertisement was closed before its end: the network gives no answer then, so the
//     page watches the advertisement leave the screen and waits a moment for a late answer.
// A second request of the same page while one is pending is ignored.

#include <functional>

#include "sdk/SDKTypes.h"

class UIBase;

namespace rewarded_ad {

void Request(UIBase& page, AdsType type, std::function<void()> onWatched, std::function<void()> onMissed = {});
// Whether the page waits for an advertisement's answer.
bool Pending(const UIBase& page);

}  // namespace rewarded_ad
