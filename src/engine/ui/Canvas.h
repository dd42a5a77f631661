#pragma once
// Canvas: the root of a UI tree (1080 × 1920 reference units, fitted to the window by the
// renderer's letterbox) or, nested with overrideSorting, a node drawn and hit-tested above
// the others by its sortingOrder. CanvasGroup: alpha, interactability and raycast blocking for
// a whole subtree. RectMask2D: children are cut to the node's rect (drawing and hit testing).

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/LayoutField.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

  bool overrideSorting = false;  // nested canvases only: leave the parent's draw order
  int sortingOrder = 0;          // higher draws above (root canvases and overrides)

  // No canvas above it (a root canvas always sorts by its own order).
  bool isRootCanvas() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0 ? 0 : a > 1 ? 1 : a; }
  // What the widgets below allow, which the layout pass carries down to them.
  LayoutField<bool> interactable{this, true};
  bool blocksRaycasts = true;
  LayoutField<bool> ignoreParentGroups{this, false};

  // The alpha the subtree below this group is drawn with (the groups above included).
  float EffectiveAlpha() const;

  // A group that is enabled or disabled changes what the widgets below allow (a new one
  // allows what is allowed without it).
  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1.0f;
};

class RectMask2D : public Component {
 public:
  void Awake() override;
};

}  // namespace engine::ui
