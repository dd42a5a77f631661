// The page animations and the reward fly-in. They run on unscaled time, so that they also
// play while the game is paused.
#include <glm/vec3.hpp>

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/GameEntry.h"
#include "core/PoolManager.h"
#include "core/Util.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/RectTransform.h"

using engine::Ease;
using engine::Tween;
using engine::Tweens;

namespace {

// BelowScreen needs this height in the same units as the node's rect height, since it adds the
// two.
constexpr float kScreenHeight = 1920.0f;

// Adds the CanvasGroup on first use, so callers can fade any node without checking for null.
engine::ui::CanvasGroup& GroupOf(engine::Transform& node) {
  auto* group = node.gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = node.gameObject().AddComponent<engine::ui::CanvasGroup>();
  return *group;
}

// Scale and move animations are found by the node, fades by its CanvasGroup, so both have to be
// killed. Otherwise an unfinished hide would go on fading a page that is being shown again.
void StopAnimations(engine::Transform& node) {
  Tweens::Kill(&node);
  Tweens::Kill(&GroupOf(node));
}

// A negative from keeps the mask's present alpha, so a fade-out begins wherever an interrupted
// fade-in stopped. A null mask is skipped, which lets pages without one use the same calls.
void FadeMask(engine::ui::Graphic* mask, float from, float to, float duration) {
  if (!mask) return;
  Tweens::Kill(mask);
  if (from >= 0) mask->SetAlpha(from);
  engine::DoFade(*mask, to, duration)->SetEase(Ease::Linear)->SetUpdate(true);
}

// Just below the screen: where the slide-in starts and the slide-out ends.
float BelowScreen(engine::Transform& node) {
  // Half the node's height plus half the screen's: a node 600 high gets -1260, which puts the top
  // edge of a centred node at -960. Without a RectTransform the height counts as 0.
  float height = 0;
  if (auto* rt = node.gameObject().GetComponent<engine::ui::RectTransform>()) height = rt->rect().height;
  return -(height + kScreenHeight) / 2.0f;
}

}  // namespace

// Alpha goes back to 1 because DoHide leaves it at 0. The scale then overshoots to 1.02, dips to
// 0.98 and settles at 1, in 0.54 s with the short wait.
void Util::DoScale(engine::Transform& node) {
  StopAnimations(node);
  GroupOf(node).SetAlpha(1);
  node.SetLocalScale(glm::vec3(0.0f));
  engine::Sequence* seq = Tweens::Sequence();
  seq->AppendInterval(0.01f)
      ->Append(engine::DoScale(node, 1.02f, 0.18f)->SetEase(Ease::OutQuad))
      ->Append(engine::DoScale(node, 0.98f, 0.22f)->SetEase(Ease::InOutQuad))
      ->Append(engine::DoScale(node, 1.0f, 0.13f)->SetEase(Ease::OutQuad));
  // The target lets a later StopAnimations find the whole sequence by its node.
  seq->SetUpdate(true)->SetTarget(&node);
}

void Util::DoScaleWithMask(engine::ui::Graphic* mask, engine::Transform& node, float fade) {
  FadeMask(mask, 0.0f, fade, 0.26f);
  DoScale(node);
}

// The returned tween lasts as long as the fade, so a caller can wait on it for both. With canScale
// false it runs to scale 1, which leaves a full-size page as it is but still marks the end.
Tween* Util::DoHide(engine::Transform& node, bool canScale) {
  StopAnimations(node);
  engine::DoFade(GroupOf(node), 0.0f, 0.25f)->SetEase(Ease::InOutQuad)->SetUpdate(true);
  return engine::DoScale(node, canScale ? 0.0f : 1.0f, 0.25f)->SetEase(Ease::InOutQuad)->SetUpdate(true);
}

Tween* Util::DoHideWithMask(engine::ui::Graphic* mask, engine::Transform& node) {
  FadeMask(mask, -1.0f, 0.0f, 0.25f);
  return DoHide(node, false);
}

// Only y is replaced, so x and z keep the page's own values. The path overshoots to 30, falls to
// -12 and rests at 0, hence the page's resting place must be local y 0.
void Util::DoMoveUp(engine::Transform& node) {
  StopAnimations(node);
  GroupOf(node).SetAlpha(1);
  glm::vec3 p = node.localPosition();
  p.y = BelowScreen(node);
  node.SetLocalPosition(p);
  engine::Sequence* seq = Tweens::Sequence();
  seq->AppendInterval(0.01f)
      ->Append(engine::DoLocalMoveY(node, 30.0f, 0.25f)->SetEase(Ease::OutQuad))
      ->Append(engine::DoLocalMoveY(node, -12.0f, 0.3f)->SetEase(Ease::InOutQuad))
      ->Append(engine::DoLocalMoveY(node, 0.0f, 0.2f)->SetEase(Ease::OutQuad));
  seq->SetUpdate(true)->SetTarget(&node);
}

void Util::DoMoveUpWithMask(engine::ui::Graphic* mask, engine::Transform& node, float fade) {
  FadeMask(mask, 0.0f, fade, 0.26f);
  DoMoveUp(node);
}

// Leaves the node below the screen with alpha 0. DoMoveUp sets both again before it shows the
// page.
Tween* Util::DoMoveUpBack(engine::Transform& node) {
  StopAnimations(node);
  engine::DoFade(GroupOf(node), 0.0f, 0.25f)->SetEase(Ease::InOutQuad)->SetUpdate(true);
  return engine::DoLocalMoveY(node, BelowScreen(node), 0.25f)->SetEase(Ease::InOutQuad)->SetUpdate(true);
}

Tween* Util::DoMoveUpBackWithMask(engine::ui::Graphic* mask, engine::Transform& node) {
  FadeMask(mask, -1.0f, 0.0f, 0.25f);
  return DoMoveUpBack(node);
}

void Util::DoRewardAnim(const std::string& assetName, std::string_view targetName, std::function<void()> callback,
                        bool needBounce, int objNum) {
  engine::GameObject* target = nullptr;
  if (auto* runtime = engine::Runtime::CurrentOrNull()) {
    (void)runtime;
    target = engine::ui::FindDescendant(engine::ui::PanelKit::Get().Root(), targetName);
  }
  // A missing target is only logged: the call still goes on with a null target, and the overload
  // below then pays out without the flight.
  if (!target)
    engine::Log::Warning("DoRewardAnim: no UI node \"" + std::string(targetName) + "\" to fly the icons to");
  DoRewardAnim(assetName, target ? &target->transform() : nullptr, std::move(callback), needBounce, objNum);
}

// Each icon runs its own chain of completions: scatter from the centre, fly to the target,
// optionally bounce, return to the pool. Only icon 0 pays.
void Util::DoRewardAnim(const std::string& assetName, engine::Transform* target, std::function<void()> callback,
                        bool needBounce, int objNum) {
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_rewardGet");
  PoolManager* pool = GameEntry::Pool();
  if (!pool) return;
  // The first icon's arrival pays out, also when no icon could be made or no target exists,
  // so that the reward's callback and the refresh are never lost.
  auto arrived = [callback]() {
    // The callback runs before the event, so views that refresh on it can show what the callback
    // changed.
    if (callback) callback();
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshDataUI);
  };
  engine::Transform& root = engine::ui::PanelKit::Get().Root().transform();
  // The target may be destroyed while the icons scatter, so it is held weakly and looked up again
  // when the flight starts.
  engine::WeakRef<engine::GameObject> targetRef(target ? &target->gameObject() : nullptr);
  bool paid = false;
  for (int i = 0; i < objNum; ++i) {
    engine::GameObject* icon = pool->CreateObject(assetName, &root);
    if (!icon) break;
    engine::Transform& t = icon->transform();
    // A pooled icon can come back with scale 0 from the shrink at the end of an earlier bounce.
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalPosition(glm::vec3(0.0f));
    const glm::vec3 scatter(engine::Random::Range(-400.0f, 400.0f), engine::Random::Range(-300.0f, 300.0f), 0.0f);
    const bool first = i == 0;
    // Means that icon 0 exists and will pay on arrival, not that the payout has happened.
    if (first) paid = true;
    engine::WeakRef<engine::GameObject> iconRef(icon);
    auto recycle = [assetName, iconRef]() {
      engine::GameObject* go = iconRef.Get();
      PoolManager* p = GameEntry::Pool();
      if (go && p) p->Recycle(assetName, go);
    };
    engine::DoLocalMove(t, scatter, 0.6f)
        ->SetEase(Ease::OutCirc)
        ->SetUpdate(true)
        ->OnComplete([=, &t]() {
          engine::GameObject* targetGo = targetRef.Get();
          if (!targetGo) {
            if (first) arrived();
            recycle();
            return;
          }
          engine::Transform& goal = targetGo->transform();
          // Under the target's parent both local positions share one space, so the target's can
          // serve as the destination.
          t.SetParent(goal.parent(), true);
          engine::DoLocalMove(t, goal.localPosition(), 1.0f)
              ->SetEase(Ease::InBack)
              ->SetDelay(static_cast<float>(i) * 0.01f)
              ->SetUpdate(true)
              ->OnComplete([=, &t]() {
                if (first) arrived();
                if (!needBounce) return recycle();
                const glm::vec3 at = t.localPosition();
                engine::DoScale(t, 0.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
                engine::Sequence* bounce = Tweens::Sequence();
                // The radius shrinks through 80, 60, 40, 20 and 0, so the last step ends exactly
                // at the arrival point. The steps take 1.125 s together, slightly longer than the
                // 1 s shrink beside them.
                for (int n = 4; n >= 0; --n) {
                  const float r = 20.0f * static_cast<float>(n);
                  const glm::vec3 to = at + glm::vec3(engine::Random::Range(-r, r), engine::Random::Range(-r, r), 0.0f);
                  bounce->Append(engine::DoLocalMove(t, to, static_cast<float>(n + 1) * 0.075f)->SetEase(Ease::InOutBounce));
                }
                bounce->SetUpdate(true)->OnComplete([=, &t]() {
                  // No tween may still drive the icon once the pool can hand it out again.
                  Tweens::Kill(&t);
                  recycle();
                });
              });
        });
  }
  // Reached with paid false when objNum is 0 or less or the first icon could not be made; the
  // payout then happens at once.
  if (!paid) arrived();
}
