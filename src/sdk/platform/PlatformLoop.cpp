/*
 * Queues callbacks with a due time and sequence number, then runs the due ones after the frame's
 * updates.
 */
#include "sdk/platform/PlatformLoop.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace sdkplatform {

PlatformLoop* PlatformLoop::Get() {
  auto* rt = engine::Runtime::CurrentOrNull();
  return rt ? &rt->System<PlatformLoop>() : nullptr;
}

// Negative delays count as 0.
void PlatformLoop::PostAfter(double seconds, std::function<void()> fn) {
  // Posted now, run no earlier than the next drain.
  items_.push_back({engine::Time::unscaledTime() + std::max(0.0, seconds), nextSeq_++, std::move(fn)});
}

void PlatformLoop::OnAfterUpdate() {
  if (items_.empty()) return;
  // The small margin keeps rounding from delaying an item due now.
  const double now = engine::Time::unscaledTime() + 1e-9;
  const std::uint64_t limit = nextSeq_;  // what is posted while draining waits a frame
  std::vector<Item> due;
  for (auto it = items_.begin(); it != items_.end();) {
    if (it->due <= now && it->seq < limit) {
      due.push_back(std::move(*it));
      it = items_.erase(it);
    } else {
      ++it;
    }
  }
  // Equal due times run in posting order.
  std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  // Runs from a separate list, since callbacks may post and so change items_.
  for (auto& item : due) item.fn();
}

}  // namespace sdkplatform
