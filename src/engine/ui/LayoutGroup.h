#pragma once
// Automatic layout: horizontal, vertical and grid groups that place their active children,
// LayoutElement for a child's own wishes, ContentSizeFitter to size a node to what it holds.
// The UI system lays everything out before it hit-tests or draws, and at the end of every
// frame; LayoutRebuilder::ForceRebuildLayoutImmediate does it at once for one subtree (after
// filling a list, before reading positions or scrolling it).
//
// A child's sizes along an axis: min, preferred and flexible. With childControlWidth/Height the
// group reads them (LayoutElement where set, else what the child's text, image or own group
// wants) and sets the child's size; without, the child keeps its size. childForceExpand makes
// every child flexible, so the group's spare room is shared out.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  // Negative: not set.
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children of self; the layout pass calls it top-down.
  virtual void SetLayout(RectTransform& self) = 0;
  // What the group wants along an axis (0 = x, 1 = y) for its current children.
  virtual LayoutSizes Sizes(RectTransform& self, int axis) = 0;

  // The active children that take part (not ignoreLayout), in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;

  // A new group lays out its node's children (the layout pass reads it from then on).
  void Awake() override;

 protected:
  float AlignmentOnAxis(int axis) const;
  // Start of a block of that size along the axis inside the padding, as the alignment says.
  float StartOffset(RectTransform& self, int axis, float requiredWithoutPadding) const;
  // Puts a child at pos (from the top-left corner) with that size along the axis.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

  void SetLayout(RectTransform& self) override;
  LayoutSizes Sizes(RectTransform& self, int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

 private:
  void SetAlongAxis(RectTransform& self, int axis);
  int mainAxis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 cellSize{100, 100};
  glm::vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayout(RectTransform& self) override;
  LayoutSizes Sizes(RectTransform& self, int axis) override;
};

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  // Sizes self as the fit modes say (the layout pass calls it before laying self out).
  void Fit(RectTransform& self);
  void Awake() override;  // the layout pass reads a new fitter from then on
};

class LayoutRebuilder {
 public:
  // Lays out the subtree of rect now (its parent's rect as it stands).
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  // What a node wants along an axis, as a layout group reads it.
  static LayoutSizes GetSizes(RectTransform& rect, int axis);
  // The layout pass over one subtree: fitters, the node's rect, its group, then its children.
  static void LayoutSubtree(GameObject& node, glm::vec2 parentSize, glm::vec2 parentPivot);

 private:
  // groupsAbove: what the CanvasGroups above the node allow, carried down for its widgets.
  // Answers whether the node's RectTransform is enabled (which the node's parent asks).
  static bool LayoutNode(GameObject& node, glm::vec2 parentSize, glm::vec2 parentPivot, bool groupsAbove);
};

}  // namespace engine::ui
