#pragma once
// The main-loop side of the stand-in platform SDKs: callbacks they raise are queued here and
// run after the frame's updates, never from inside the call that caused them (as the real
// SDKs deliver on the main thread a little later). Delays count real (unscaled) time.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Runtime.h"

namespace sdkplatform {

class PlatformLoop : public engine::FrameSystem {
 public:
  // Null without a running game.
  static PlatformLoop* Get();

  // Runs fn in this frame's drain (or the next one when posted during a drain).
  void Post(std::function<void()> fn) { PostAfter(0, std::move(fn)); }
  // Runs fn in the first drain at least `seconds` of real time from now.
  void PostAfter(double seconds, std::function<void()> fn);
  std::size_t pending() const { return items_.size(); }

  void OnAfterUpdate() override;

  // Flags of the stand-ins that live as long as the game.
  bool facebookInitialized = false;
  bool gameAnalyticsInitialized = false;
  std::function<void(bool)> facebookHide;  // the social SDK's hide callback, kept while it runs

 private:
  struct Item {
    double due;
    std::uint64_t seq;
    std::function<void()> fn;
  };
  std::vector<Item> items_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace sdkplatform
