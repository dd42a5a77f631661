/*
 * Registers canvases with UISystem while they are enabled, and answers questions that depend on
 * the nodes above. isRootCanvas and EffectiveAlpha both climb the Transform parents and read the
 * UI parts found there. Enabling or disabling a CanvasGroup marks its node's layout dirty, since
 * the layout pass carries down what groups allow.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    const UINodeParts* parts = RectTransform::PartsOf(t->gameObject());
    if (!parts) continue;
    if (Canvas* c = parts->canvas; c && c->enabled() && !c->IsDestroying()) return false;
  }
  return true;
}

void Canvas::Awake() {
  RectTransform& rt = RectTransform::Of(gameObject());
  if (isRootCanvas()) rt.SetAsCanvasRoot(kReferenceResolution);
}

void Canvas::OnEnable() { UISystem::Get().AddCanvas(this); }
void Canvas::OnDisable() { UISystem::Get().RemoveCanvas(this); }

void CanvasGroup::OnEnable() { RectTransform::MarkLayoutDirty(gameObject()); }
void CanvasGroup::OnDisable() { RectTransform::MarkLayoutDirty(gameObject()); }

float CanvasGroup::EffectiveAlpha() const {
  float a = alpha_;
  if (ignoreParentGroups) return a;
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    const UINodeParts* parts = RectTransform::PartsOf(t->gameObject());
    if (!parts) break;
    for (CanvasGroup* g : parts->groups) {
      if (!g->enabled()) continue;
      a *= g->alpha_;
      // This group's own alpha is already multiplied in; only what lies above it is left out.
      if (g->ignoreParentGroups) return a;
    }
  }
  return a;
}

void RectMask2D::Awake() { RectTransform::Of(gameObject()); }

}  // namespace engine::ui
