#pragma once
// The 2D layout of a UI node: anchors, pivot, anchored position and size, as the UI of the
// engine the game was written for has them. Anchors and pivot are fractions of the parent's
// rect with (0, 0) at its bottom-left; positions are canvas units with y up. The node's
// Transform carries the result: its localPosition is the pivot's place relative to the
// parent's pivot, so a UI node's world position is its pivot on the canvas (x right, y up,
// origin at the canvas's bottom-left corner), and its scale and Z rotation act about the pivot.
//
// The anchored position is what the layout keeps; a change made to the Transform's local
// position (a tween moving the node) is taken over into it the next time it is read.
// Draw lists and pointer positions use canvas points with y down: CanvasRect() converts.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class Selectable;

// The UI components of a node, sorted by kind once and again only when the node's components
// change, so that the per-frame walks need no type tests. Check enabled() and IsDestroying()
// at use.
struct UINodeParts {
  std::vector<Graphic*> graphics;
  std::vector<CanvasGroup*> groups;
  Canvas* canvas = nullptr;
  RectMask2D* mask = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* element = nullptr;
  Selectable* selectable = nullptr;
};

// A rect in a node's own space (relative to its pivot, y up).
struct LocalRect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

// Where a node is on the canvas, as a draw list item wants it: the unrotated rect (scale
// applied, y down), the rotation in degrees (counter-clockwise) and the pivot in 0..1 from the
// rect's top-left.
struct CanvasPlacement {
  Rect rect;
  float rotation = 0.0f;
  glm::vec2 pivot{0.5f, 0.5f};
};

class RectTransform : public Component, public Transform::Listener {
 public:
  static constexpr float kCanvasHeight = 1920.0f;

  // The node's RectTransform, added (stretched over its parent) when it has none.
  static RectTransform& Of(GameObject& go);

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition() const;
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  // offsetMin/offsetMax: the rect's corners relative to the anchors' corners.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);
  // Sets the size along one axis (0 = x, 1 = y), whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rect in the node's own space, from the parent's current rect.
  LocalRect rect() const;
  // The parent's rect size (the canvas size for a root canvas's children).
  glm::vec2 ParentSize() const;
  RectTransform* parentRect() const;

  // Pivot positions: world (canvas, y up) and canvas points (y down).
  glm::vec2 WorldPivot() const;
  CanvasPlacement CanvasRect() const;
  // Corners in canvas points (y down), bottom-left, top-left, top-right, bottom-right.
  void CanvasCorners(glm::vec2 out[4]) const;
  // Whether a canvas point (y down) lies inside the node's rect, rotation and scale included.
  bool ContainsCanvasPoint(glm::vec2 canvasPoint) const;
  glm::vec2 CanvasToLocal(glm::vec2 canvasPoint) const;

  static glm::vec2 CanvasToWorld(glm::vec2 p) { return {p.x, kCanvasHeight - p.y}; }
  static glm::vec2 WorldToCanvas(glm::vec2 p) { return {p.x, kCanvasHeight - p.y}; }

  // Writes the layout result into the Transform for a parent of that size; the layout pass
  // calls it top-down. Answers the node's own size.
  glm::vec2 ApplyLayout(glm::vec2 parentSize, glm::vec2 parentPivot);

  // A layout group drives a child's axis: anchored at the parent's left or top edge, with the
  // anchored position and size given. The layout pass writes the Transform afterwards.
  void DriveAxis(int axis, float anchored, float size);

  // A root canvas places itself: its rect is the whole canvas.
  void SetAsCanvasRoot(glm::vec2 canvasSize);
  bool isCanvasRoot() const { return canvasRoot_; }

  const UINodeParts& Parts() const;
  // The parts of any node: null when it has no RectTransform (it is outside the UI).
  static const UINodeParts* PartsOf(const GameObject& go);

  // Bumped on every change of anchors, pivot, size or position (layout caches compare it).
  unsigned version() const { return version_; }

  // The layout pass lays out again only what a change reaches: a node is marked when something
  // its layout reads may have changed (its rect, its position, its activity, its children, the
  // UI parts that take part in layout), and every node above it as one the pass must go through.
  void MarkLayoutDirty();
  // Marks the node of a component, if it is in the UI.
  static void MarkLayoutDirty(const GameObject& go);
  // Whether the node's own rect must be laid out again, given what it was last laid out with.
  bool NeedsOwnLayout(glm::vec2 parentSize, glm::vec2 parentPivot, bool groupsAbove) const {
    return layoutDirty_ || passParentSize_ != parentSize || passParentPivot_ != parentPivot ||
           passGroupsAbove_ != groupsAbove;
  }
  // Whether a node below was marked since the pass last went through this one.
  bool BelowNeedsLayout() const { return belowDirty_; }
  // The size ApplyLayout answers for a node whose own layout stands (settled).
  glm::vec2 SettledSize(glm::vec2 parentSize) const { return canvasRoot_ ? canvasSize_ : SizeFor(parentSize); }
  // The pass starts a node's layout: what it is laid out with now, and nothing marked yet.
  void BeginLayout(glm::vec2 parentSize, glm::vec2 parentPivot, bool groupsAbove) {
    layoutDirty_ = false;
    belowDirty_ = false;
    passParentSize_ = parentSize;
    passParentPivot_ = parentPivot;
    passGroupsAbove_ = groupsAbove;
  }
  // A node whose layout reads what sends no notice (layout groups, fitters, canvas groups) is
  // laid out in every pass: it stays marked.
  void KeepLayoutDirty() { MarkLayoutDirty(); }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnTransformChanged() override;

 private:
  void Reconcile() const;  // takes over a local position someone else wrote
  void WriteLocal(glm::vec2 parentSize, glm::vec2 parentPivot);
  glm::vec2 SizeFor(glm::vec2 parentSize) const;
  glm::vec2 AnchorPivotPoint(glm::vec2 parentSize, glm::vec2 parentPivot) const;
  void Changed();

  mutable UINodeParts parts_;
  mutable bool partsSorted_ = false;
  mutable unsigned partsVersion_ = 0;  // the object's componentsVersion() when sorted
  mutable const Transform* parentSeen_ = nullptr;  // the parent whose RectTransform is cached
  mutable WeakRef<RectTransform> parentRect_;

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  mutable glm::vec2 anchoredPosition_{0.0f, 0.0f};
  mutable glm::vec2 written_{0.0f, 0.0f};  // the local position last written
  mutable bool hasWritten_ = false;
  // What the last layout pass wrote the position for (ApplyLayout skips an unchanged node).
  mutable unsigned laidOutVersion_ = ~0u;
  glm::vec2 laidOutParentSize_{0.0f, 0.0f};
  glm::vec2 laidOutParentPivot_{0.0f, 0.0f};
  bool canvasRoot_ = false;
  glm::vec2 canvasSize_{1080.0f, 1920.0f};
  unsigned version_ = 0;
  bool layoutDirty_ = true;
  bool belowDirty_ = false;
  bool writing_ = false;  // the layout itself moves the Transform
  glm::vec2 passParentSize_{0.0f, 0.0f};
  glm::vec2 passParentPivot_{0.0f, 0.0f};
  bool passGroupsAbove_ = true;
};

}  // namespace engine::ui
