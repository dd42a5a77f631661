/*
 * Keeps the live tweens in one vector, in the order they were made, with a uid index beside it,
 * and steps them once a frame. A pass that runs tween code raises walking_, and a tween that
 * leaves the vector meanwhile becomes a null hole, so indices hold until the outermost pass ends
 * and Compact closes the gaps. An ended top-level tween moves to dead_ and is destroyed at the end
 * of the frame, so the code still running on it keeps a valid object.
 */
#include "engine/tween/TweenManager.h"

#include "engine/scene/Runtime.h"
#include "engine/tween/Sequence.h"

namespace engine {

namespace {
// Unique across runtimes, so that a handle kept from an earlier runtime never finds a tween.
std::uint64_t nextTweenUid = 1;
}  // namespace

TweenManager::~TweenManager() = default;

// slot_ is the tween's index in active_, which lets Release and Retire reach it without a search;
// Compact must keep it true.
void TweenManager::Adopt(std::unique_ptr<Tween> tween) {
  Tween& t = *tween;
  t.manager_ = this;
  t.uid_ = nextTweenUid++;
  Runtime* runtime = Runtime::CurrentOrNull();
  // OnAfterUpdate skips a tween whose birth frame is the current one, so one made earlier in the
  // same frame also waits for the next.
  t.bornFrame_ = runtime ? runtime->time().frameCount : 0;
  t.slot_ = active_.size();
  byId_.emplace(t.uid_, &t);
  active_.push_back(std::move(tween));
}

// Ownership goes to the caller, but the uid stays in byId_, so Find still answers a tween nested
// in a sequence. The tween must still be in active_, as slot_ is used unchecked.
std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
  std::unique_ptr<Tween> owned = std::move(active_[tween.slot_]);
  ++holes_;
  Compact();
  return owned;
}

Tween* TweenManager::Find(std::uint64_t uid) const {
  auto it = byId_.find(uid);
  return it == byId_.end() ? nullptr : it->second;
}

void TweenManager::Forget(Tween& tween) {
  tween.killed_ = true;
  byId_.erase(tween.uid_);
  if (auto* seq = dynamic_cast<Sequence*>(&tween))
    for (auto& item : seq->items_) Forget(*item.tween);
}

void TweenManager::Retire(Tween& tween, bool silent) {
  if (tween.killed_ || tween.parent_) return;
  // Marking it killed before onKill runs makes a second Retire from inside that callback return at
  // once.
  Forget(tween);
  dead_.push_back(std::move(active_[tween.slot_]));
  ++holes_;
  if (!silent) tween.Call(&Tween::Extras::onKill);
  Compact();
}

void TweenManager::Compact() {
  if (walking_ > 0 || holes_ == 0) return;
  std::size_t out = 0;
  for (auto& t : active_) {
    if (!t) continue;
    // Survivors slide down in order: [A, null, C] becomes [A, C], and C's slot_ goes from 2 to 1.
    t->slot_ = out;
    active_[out++] = std::move(t);
  }
  active_.resize(out);
  holes_ = 0;
}

template <typename Match>
int TweenManager::KillMatching(Match match, bool complete) {
  // Callbacks of the killed may make or kill tweens: walk by index, new ones are not visited.
  ++walking_;
  int killed = 0;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween* t = active_[i].get();
    if (!t || t->killed_ || !match(*t)) continue;
    t->Kill(complete);
    ++killed;
  }
  --walking_;
  Compact();
  return killed;
}

int TweenManager::Kill(const void* target, bool complete) {
  if (!target) return 0;
  return KillMatching([target](const Tween& t) { return t.InvolvesTarget(target); }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
  // Without this test an empty id would match every tween whose own id is empty.
  if (id.empty()) return 0;
  return KillMatching([id](const Tween& t) { return t.id() == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillMatching([](const Tween&) { return true; }, complete);
}

int TweenManager::Complete(const void* target) {
  if (!target) return 0;
  ++walking_;
  int done = 0;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween* t = active_[i].get();
    // A tween with a negative effective loop count is left running and not counted.
    if (!t || t->killed_ || !t->InvolvesTarget(target) || t->EffectiveLoops() < 0) continue;
    t->Complete();
    ++done;
  }
  --walking_;
  Compact();
  return done;
}

bool TweenManager::IsTweening(const void* target) const {
  if (!target) return false;
  for (auto& t : active_)
    if (t && !t->killed_ && t->InvolvesTarget(target)) return true;
  return false;
}

std::size_t TweenManager::activeCount() const {
  std::size_t n = 0;
  for (auto& t : active_)
    if (t && !t->killed_) ++n;
  return n;
}

void TweenManager::OnAfterUpdate() {
  const TimeState& time = Runtime::Current().time();
  const double scaled = time.deltaTime;
  const double real = time.unscaledDeltaTime;
  const std::int64_t frame = time.frameCount;
  ++walking_;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween* t = active_[i].get();
    if (!t || t->killed_ || t->paused_ || t->bornFrame_ == frame) continue;
    // Checked before the time step, so a tween whose target is gone is retired, without onKill,
    // even in a frame where its time stands still.
    if (!(t->holdsTweens_ ? t->TargetsAlive() : t->OwnTargetAlive())) {
      Retire(*t, true);
      continue;
    }
    const double dt = t->unscaled_ ? real : scaled;
    if (dt <= 0) continue;
    t->Advance(dt);
    // Advance may have killed the tween through a callback, hence the second look at killed_.
    if (!t->killed_ && t->complete_) Retire(*t, false);
  }
  --walking_;
  Compact();
}

void TweenManager::OnEndOfFrame() { dead_.clear(); }

}  // namespace engine
