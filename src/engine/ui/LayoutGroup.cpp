/*
 * Computes the sizes and places of UI nodes from the top of a tree downwards. LayoutNode fits a
 * node to its content, settles its rect, lets its layout group drive the children's rects, applies
 * the selectable's look and then descends, so a child is laid out after its parent has given it a
 * place. Sizes are asked for in the other direction: GetSizes calls a group's Sizes, which may
 * call GetSizes on the children. Axis 0 is x and axis 1 is y throughout, and x is settled first
 * because heights can depend on widths.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

float PaddingTotal(const RectOffset& p, int axis) { return axis == 0 ? p.horizontal() : p.vertical(); }

// A child's sizes as the group sees them: its own wishes when the group controls the size,
// else its current size; forced expansion makes it flexible.
LayoutSizes ChildSizes(RectTransform& child, int axis, bool control, bool forceExpand) {
  LayoutSizes s;
  if (control) {
    s = LayoutRebuilder::GetSizes(child, axis);
  } else {
    // Equal minimum and preferred sizes mean that a child the group does not control never shrinks
    // in the group's sums.
    s.min = s.preferred = child.rect().size()[axis];
  }
  // A child that asks for no flexible space gets a share of 1, while one that asks for 3 keeps 3.
  if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

}  // namespace

// ---- LayoutGroup -----------------------------------------------------------------------------

void LayoutGroup::Awake() { RectTransform::MarkLayoutDirty(gameObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform().children()) {
    GameObject& go = t->gameObject();
    if (!go.activeInHierarchy()) continue;
    RectTransform& rt = RectTransform::Of(go);
    // A disabled or dying element no longer takes its child out of the layout, whatever its
    // ignoreLayout says.
    if (auto* le = rt.Parts().element; le && le->enabled() && !le->IsDestroying() && le->ignoreLayout) continue;
    out.push_back(&rt);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  // The alignment values run row by row, three to a row: 5 is column 2 and row 1, which gives 1.0
  // on x and 0.5 on y.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(RectTransform& self, int axis, float requiredWithoutPadding) const {
  float required = requiredWithoutPadding + PaddingTotal(padding, axis);
  float available = self.rect().size()[axis];
  // With 300 available, content of 180 and padding of 10 on both sides, 100 is left over; centred,
  // the content starts at 10 + 50 = 60. Content that is too large gives a negative remainder,
  // which moves the start outwards unless the alignment is 0.
  return (axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  glm::vec2 pivot = child.pivot();
  // pos runs from the left or top edge to the child's near edge, while the anchored position is
  // that of its pivot, with y growing upwards. For pos 10, size 100 and pivot 0.5 this gives 60 on
  // x and -60 on y.
  float anchored = axis == 0 ? pos + size * pivot.x : -pos - size * (1.0f - pivot.y);
  child.DriveAxis(axis, anchored, size);
}

// ---- horizontal and vertical -----------------------------------------------------------------

LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(RectTransform&, int axis) {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool force = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  auto children = LayoutChildren();
  LayoutSizes total;
  for (std::size_t i = 0; i < children.size(); ++i) {
    LayoutSizes s = ChildSizes(*children[i], axis, control, force);
    if (axis == mainAxis_) {
      // Spacing goes between children, not after the last: three of 100 with spacing 10 need 320
      // before padding.
      float gap = i + 1 < children.size() ? spacing : 0.0f;
      total.min += s.min + gap;
      total.preferred += s.preferred + gap;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min);
      total.preferred = std::max(total.preferred, s.preferred);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  total.preferred = std::max(total.preferred, total.min);
  total.min += PaddingTotal(padding, axis);
  total.preferred += PaddingTotal(padding, axis);
  return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(RectTransform& self) {
  // Widths come first, since a wrapped Text measures its preferred height at its current width.
  SetAlongAxis(self, 0);
  SetAlongAxis(self, 1);
}

void HorizontalOrVerticalLayoutGroup::SetAlongAxis(RectTransform& self, int axis) {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool force = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = AlignmentOnAxis(axis);
  const float size = self.rect().size()[axis];
  auto children = LayoutChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());

  if (axis != mainAxis_) {
    const float inner = size - PaddingTotal(padding, axis);
    for (RectTransform* child : children) {
      LayoutSizes s = ChildSizes(*child, axis, control, force);
      // Across the main axis each child is sized by itself. With size 200 and padding 20, a child
      // that prefers 120 gets 120, or 180 when flexible. The inner std::max keeps the upper bound
      // from falling below the minimum, which std::clamp requires.
      float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
      float start = StartOffset(self, axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        float actual = child->rect().size()[axis];
        // The child keeps its size and is aligned within the slot it would have had: 100 in a slot
        // of 180, centred, moves on by 40.
        SetChildAlongAxis(*child, axis, start + (required - actual) * alignment, actual);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding.left : padding.top;
  LayoutSizes total = Sizes(self, axis);
  float flexibleMultiplier = 0;
  const float surplus = size - total.preferred;
  if (surplus > 0) {
    // Spare room moves the whole row when no child is flexible; otherwise it is divided by
    // flexible share. A surplus of 60 over shares of 1 and 2 gives 20 and 40.
    if (total.flexible == 0) pos = StartOffset(self, axis, total.preferred - PaddingTotal(padding, axis));
    else flexibleMultiplier = surplus / total.flexible;
  }
  float minMaxLerp = 0;
  // Between the two totals, children grow from minimum to preferred size in step: with totals 100
  // and 200 in a size of 150 the factor is 0.5, and a child with 40 and 80 gets 60. Equal totals
  // are left out because they would divide by zero.
  if (total.min != total.preferred) minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
  for (RectTransform* child : children) {
    LayoutSizes s = ChildSizes(*child, axis, control, force);
    float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float actual = child->rect().size()[axis];
      SetChildAlongAxis(*child, axis, pos + (childSize - actual) * alignment, actual);
    }
    // The slot size is added even for a child that keeps its own size, so the next one starts
    // after the slot, not after the child.
    pos += childSize + spacing;
  }
}

// ---- grid ------------------------------------------------------------------------------------

LayoutSizes GridLayoutGroup::Sizes(RectTransform& self, int axis) {
  const int n = static_cast<int>(LayoutChildren().size());
  const int count = std::max(1, constraintCount);
  LayoutSizes s;
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = count;
    } else if (constraint == Constraint::FixedRowCount) {
      // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps a
      // quotient a hair above a whole number from adding a column.
      minColumns = preferredColumns = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
    } else {
      // Without a constraint the preferred shape is nearly square: 10 children ask for 4 columns,
      // though one column is enough as a minimum.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // The sum counts a gap after each column and takes the last one off; with no columns the
    // result would be minus the spacing, which std::max turns into 0.
    s.min = padding.horizontal() + std::max(0.0f, (cellSize.x + spacing.x) * minColumns - spacing.x);
    s.preferred = padding.horizontal() + std::max(0.0f, (cellSize.x + spacing.x) * preferredColumns - spacing.x);
  } else {
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount) {
      rows = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
      rows = count;
    } else {
      float width = self.rect().width;
      // The row count depends on the current width, so the width must be settled before the height
      // is asked for. One spacing is added because the last column needs none: 320 wide with cells
      // of 100 and spacing 10 gives 330 / 110 = 3 columns, and 7 children then need 3 rows.
      int columns = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                            std::max(0.001f, cellSize.x + spacing.x))));
      rows = static_cast<int>(std::ceil(n / static_cast<float>(columns)));
    }
    s.min = s.preferred = padding.vertical() + std::max(0.0f, (cellSize.y + spacing.y) * rows - spacing.y);
  }
  return s;
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
  auto children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const glm::vec2 size = self.rect().size();
  const int count = std::max(1, constraintCount);
  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = count;
    cellsY = static_cast<int>(std::ceil(n / static_cast<float>(cellsX) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = count;
    cellsX = static_cast<int>(std::ceil(n / static_cast<float>(cellsY) - 0.001f));
  } else {
    // A step of zero or less would break the division, so the count is unlimited here and is cut
    // down to the children present below.
    cellsX = cellSize.x + spacing.x <= 0 ? INT_MAX
             : std::max(1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    cellsY = cellSize.y + spacing.y <= 0 ? INT_MAX
             : std::max(1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
  }
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int perMain, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perMain = cellsX;
    // Alignment uses the columns really filled: two children in a grid of three columns are
    // centred as a block two cells wide.
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMain))));
  } else {
    perMain = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMain))));
  }
  glm::vec2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
  glm::vec2 start(StartOffset(self, 0, required.x), StartOffset(self, 1, required.y));
  for (int i = 0; i < n; ++i) {
    int x = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
    int y = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
    // The far corners mirror the index: in three filled columns, column 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

// ---- fitter and rebuilder --------------------------------------------------------------------

void ContentSizeFitter::Awake() { RectTransform::MarkLayoutDirty(gameObject()); }

void ContentSizeFitter::Fit(RectTransform& self) {
  for (int axis = 0; axis < 2; ++axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    LayoutSizes s = LayoutRebuilder::GetSizes(self, axis);
    float want = mode == FitMode::MinSize ? s.min : s.preferred;
    // A size within 0.0001 of the wanted one is left alone, so rounding noise does not cause a new
    // write in each pass.
    if (std::abs(self.rect().size()[axis] - want) > 1e-4f) self.SetSizeWithCurrentAnchors(axis, want);
  }
}

LayoutSizes LayoutRebuilder::GetSizes(RectTransform& rect, int axis) {
  LayoutSizes s;
  const UINodeParts& parts = rect.Parts();
  auto live = [](const Component* c) { return c && c->enabled() && !c->IsDestroying(); };
  if (live(parts.layoutGroup)) {
    LayoutSizes g = parts.layoutGroup->Sizes(rect, axis);
    s.min = std::max(s.min, g.min);
    s.preferred = std::max(s.preferred, g.preferred);
    s.flexible = std::max(s.flexible, g.flexible);
  }
  for (Graphic* graphic : parts.graphics) {
    if (!live(graphic)) continue;
    float p = graphic->PreferredSize()[axis];
    // A negative size means no opinion. Graphics can raise the preferred size but not the minimum,
    // and the largest wish wins.
    if (p >= 0) s.preferred = std::max(s.preferred, p);
  }
  LayoutElement* element = live(parts.element) ? parts.element : nullptr;
  if (element) {
    float mn = axis == 0 ? element->minWidth : element->minHeight;
    float pref = axis == 0 ? element->preferredWidth : element->preferredHeight;
    float flex = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
    // The element's values replace what the group and graphics asked for, downwards too: a text
    // that prefers 200 under an element with 120 gets 120. Negative values leave the earlier
    // result.
    if (mn >= 0) s.min = mn;
    if (pref >= 0) s.preferred = pref;
    if (flex >= 0) s.flexible = flex;
  }
  // The minimum wins over a smaller preferred size, so callers can interpolate from one to the
  // other.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

void LayoutRebuilder::LayoutSubtree(GameObject& go, glm::vec2 parentSize, glm::vec2 parentPivot) {
  const Transform* parent = go.transform().parent();
  // Starting in mid-tree, what the groups above allow is worked out from the parent once; the
  // recursion then passes it down.
  LayoutNode(go, parentSize, parentPivot, Selectable::GroupsAllowFrom(parent));
}

bool LayoutRebuilder::LayoutNode(GameObject& go, glm::vec2 parentSize, glm::vec2 parentPivot, bool groupsAbove) {
  RectTransform& rt = RectTransform::Of(go);
  // Nothing the subtree's layout reads has changed since it was last laid out with these:
  // laying it out again would write what it holds already.
  const bool own = rt.NeedsOwnLayout(parentSize, parentPivot, groupsAbove);
  // The result tells the parent whether this node's RectTransform is enabled, so it must be right
  // on the early way out as well.
  if (!own && !rt.BelowNeedsLayout()) return rt.enabled();
  rt.BeginLayout(parentSize, parentPivot, groupsAbove);
  const UINodeParts& parts = rt.Parts();
  auto live = [](const Component* c) { return c && c->enabled() && !c->IsDestroying(); };
  const bool groupsAllow = Selectable::GroupsAllow(parts.groups, groupsAbove);
  // Fitting comes before ApplyLayout, so that the size handed to the group and the children
  // includes it.
  if (live(parts.fitter)) parts.fitter->Fit(rt);
  // Only a node below was marked: this one's rect stands as the last pass left it (every move
  // and change of it marks it), so ApplyLayout would find it settled.
  glm::vec2 size = own || parts.fitter || parts.layoutGroup ? rt.ApplyLayout(parentSize, parentPivot)
                                                             : rt.SettledSize(parentSize);
  // The group drives the children's rects before the loop below visits them, so each child passes
  // its new size on to its own children.
  if (live(parts.layoutGroup)) parts.layoutGroup->SetLayout(rt);
  if (live(parts.selectable)) parts.selectable->ApplyLook(groupsAllow);
  // What sends no notice of its changes is read again in every pass: the fields of layout
  // groups and fitters, the sizes of the texts and images they read, and a child that has no
  // (enabled) RectTransform to tell of its activity.
  bool keepDirty = parts.fitter || parts.layoutGroup;
  glm::vec2 pivot = rt.pivot();
  for (Transform* child : go.transform().children()) {
    GameObject& c = child->gameObject();
    if (c.activeInHierarchy()) {
      const bool childRectEnabled = LayoutNode(c, size, pivot, groupsAllow);
      keepDirty = keepDirty || !childRectEnabled;
    } else if (!keepDirty) {
      const RectTransform* crt = c.GetComponent<RectTransform>();
      keepDirty = !crt || !crt->enabled();
    }
  }
  // Marking comes last, once the children have had their say, so that the next pass enters this
  // node again.
  if (keepDirty) rt.KeepLayoutDirty();
  return rt.enabled();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  RectTransform* parent = rect.parentRect();
  // Without a parent rect, size and pivot count as zero.
  LayoutSubtree(rect.gameObject(), parent ? parent->rect().size() : glm::vec2(0),
                parent ? parent->pivot() : glm::vec2(0));
}

}  // namespace engine::ui
