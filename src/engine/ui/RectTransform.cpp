/*
 * Turns anchors, pivot, anchored position and size into the local position of a node's Transform,
 * and takes moves made directly on that Transform back into the anchored position. A setter
 * changes the stored values, raises the version, marks the node and its ancestors for layout and
 * writes the position at once; the layout pass later calls ApplyLayout with the parent's size and
 * pivot. The last written position is kept for comparison, because a difference from the Transform
 * is how an outside move is noticed, so setters call Reconcile before they change a value. The
 * remaining methods convert between a node's own space, the world and canvas points.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat4x4.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

// No class derives from RectTransform, so the object's remembered look-up answers it.
RectTransform* OwnRect(const GameObject& go) { return go.GetComponent<RectTransform>(); }

}  // namespace

RectTransform& RectTransform::Of(GameObject& go) {
  if (auto* rt = OwnRect(go)) return *rt;
  auto* rt = go.AddComponent<RectTransform>();
  // A plain node inside the UI fills its parent, so it can group widgets without a size.
  rt->anchorMin_ = {0, 0};
  rt->anchorMax_ = {1, 1};
  rt->sizeDelta_ = {0, 0};
  // The node keeps its place as an offset. With these anchors and a pivot of 0.5 the anchor point
  // lies on the parent's pivot if that is 0.5 too, so local and anchored position are then the
  // same numbers.
  glm::vec3 local = go.transform().localPosition();
  rt->anchoredPosition_ = {local.x, local.y};
  return *rt;
}

void RectTransform::MarkLayoutDirty() {
  layoutDirty_ = true;
  // Every node above too: the pass reaches a node only through its ancestors.
  for (RectTransform* rt = parentRect(); rt; rt = rt->parentRect()) rt->belowDirty_ = true;
}

void RectTransform::MarkLayoutDirty(const GameObject& go) {
  if (RectTransform* rt = OwnRect(go)) rt->MarkLayoutDirty();
}

void MarkLayoutOf(const Component& owner) { RectTransform::MarkLayoutDirty(owner.gameObject()); }

void RectTransform::Awake() { transform().SetListener(this); }

// A node that comes back may find its parent changed; one that goes leaves nothing to lay out.
void RectTransform::OnEnable() { MarkLayoutDirty(); }

void RectTransform::OnDestroy() {
  // Clears the listener only while it is still this object, so one set by someone else stays in
  // place.
  if (transform().listener() == this) transform().SetListener(nullptr);
}

void RectTransform::OnTransformChanged() {
  // The layout's own writes must not mark the node, or each pass that moves something would leave
  // work for the next.
  if (!writing_) MarkLayoutDirty();
}

// Caches the parent's RectTransform under the parent Transform's address, so reparenting leads to
// a new look-up. A parent without a RectTransform is looked up again on each call, which is how
// one added later is found.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  if (!p) return nullptr;
  if (p == parentSeen_)
    if (RectTransform* cached = parentRect_.Get(); cached && !cached->IsDestroying()) return cached;
  RectTransform* found = OwnRect(p->gameObject());
  parentSeen_ = p;
  parentRect_ = found;
  return found;
}

const UINodeParts* RectTransform::PartsOf(const GameObject& go) {
  RectTransform* rt = OwnRect(go);
  return rt ? &rt->Parts() : nullptr;
}

// Sorts the components again only when the object's components version has moved on. Of the kinds
// held as a single pointer the first component found wins, while graphics and groups keep their
// component order. The pointers are plain ones, so fetch the parts anew after adding or removing
// components.
const UINodeParts& RectTransform::Parts() const {
  const GameObject& go = gameObject();
  if (partsSorted_ && partsVersion_ == go.componentsVersion()) return parts_;
  parts_ = UINodeParts{};
  partsSorted_ = true;
  partsVersion_ = go.componentsVersion();
  for (auto& c : go.components()) {
    Component* comp = c.get();
    if (auto* g = dynamic_cast<Graphic*>(comp)) parts_.graphics.push_back(g);
    else if (auto* cg = dynamic_cast<CanvasGroup*>(comp)) parts_.groups.push_back(cg);
    else if (auto* cv = dynamic_cast<Canvas*>(comp)) parts_.canvas = parts_.canvas ? parts_.canvas : cv;
    else if (auto* m = dynamic_cast<RectMask2D*>(comp)) parts_.mask = parts_.mask ? parts_.mask : m;
    else if (auto* lg = dynamic_cast<LayoutGroup*>(comp)) parts_.layoutGroup = parts_.layoutGroup ? parts_.layoutGroup : lg;
    else if (auto* f = dynamic_cast<ContentSizeFitter*>(comp)) parts_.fitter = parts_.fitter ? parts_.fitter : f;
    else if (auto* le = dynamic_cast<LayoutElement*>(comp)) parts_.element = parts_.element ? parts_.element : le;
    else if (auto* sel = dynamic_cast<Selectable*>(comp)) parts_.selectable = parts_.selectable ? parts_.selectable : sel;
  }
  return parts_;
}

// Adds the distance between the Transform and the last written position to the anchored position.
// If x was written as 10 and a tween sets it to 25, the anchored x grows by 15, whatever the
// anchors are. Before the first write there is nothing to compare with, so it does nothing.
void RectTransform::Reconcile() const {
  if (!hasWritten_) return;
  glm::vec3 local = transform().localPosition();
  if (local.x != written_.x || local.y != written_.y) {
    anchoredPosition_ += glm::vec2(local.x, local.y) - written_;
    written_ = {local.x, local.y};
    // The written position now equals the Transform again, so without this the settled test in
    // ApplyLayout could take the node as unchanged.
    laidOutVersion_ = ~0u;  // the next layout pass writes the position from the new anchored one
  }
}

glm::vec2 RectTransform::anchoredPosition() const {
  Reconcile();
  return anchoredPosition_;
}

// With a parent 400 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 200 + 20 =
// 220. When both anchors are equal, the size delta is the size itself.
glm::vec2 RectTransform::SizeFor(glm::vec2 parentSize) const {
  return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

glm::vec2 RectTransform::AnchorPivotPoint(glm::vec2 parentSize, glm::vec2 parentPivot) const {
  glm::vec2 anchorAtPivot = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return -parentPivot * parentSize + parentSize * anchorAtPivot;
}

glm::vec2 RectTransform::ParentSize() const {
  if (auto* p = parentRect()) return p->rect().size();
  return {0, 0};
}

// Computed from the current values by climbing to the canvas root, not from the last layout pass.
// The pivot is the origin: a width of 100 with pivot 0.25 runs from -25 to 75.
LocalRect RectTransform::rect() const {
  glm::vec2 size = canvasRoot_ ? canvasSize_ : SizeFor(ParentSize());
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Callers reconcile first, since this overwrites the local x and y. The z is kept, and the target
// is recorded even when the Transform already stands there.
void RectTransform::WriteLocal(glm::vec2 parentSize, glm::vec2 parentPivot) {
  glm::vec2 target = AnchorPivotPoint(parentSize, parentPivot) + anchoredPosition_;
  glm::vec3 local = transform().localPosition();
  if (local.x != target.x || local.y != target.y) {
    writing_ = true;
    transform().SetLocalPosition({target.x, target.y, local.z});
    writing_ = false;
  }
  written_ = target;
  hasWritten_ = true;
}

// Writes the position right away, so code that reads the Transform before the next layout pass
// sees the new place. A canvas root is only marked, because ApplyLayout places it by its own rule.
// Without a parent rect the local position is simply the anchored one.
void RectTransform::Changed() {
  ++version_;
  MarkLayoutDirty();
  if (canvasRoot_) return;
  RectTransform* p = parentRect();
  WriteLocal(p ? p->rect().size() : glm::vec2(0), p ? p->pivot() : glm::vec2(0));
}

void RectTransform::SetAnchorMin(glm::vec2 v) { Reconcile(); anchorMin_ = v; Changed(); }
void RectTransform::SetAnchorMax(glm::vec2 v) { Reconcile(); anchorMax_ = v; Changed(); }
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Reconcile();
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}
void RectTransform::SetPivot(glm::vec2 v) { Reconcile(); pivot_ = v; Changed(); }
void RectTransform::SetSizeDelta(glm::vec2 v) { Reconcile(); sizeDelta_ = v; Changed(); }
void RectTransform::SetAnchoredPosition(glm::vec2 v) { Reconcile(); anchoredPosition_ = v; Changed(); }

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_); }

// Moves the lower-left corner and leaves the upper-right one where it is. With size delta 100,
// pivot 0.5 and anchored position 0, the offsets are -50 and 50; setting the minimum to -30 gives
// size delta 80 and position 10, so the maximum is still 50.
void RectTransform::SetOffsetMin(glm::vec2 v) {
  glm::vec2 offset = v - offsetMin();
  Reconcile();
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (glm::vec2(1) - pivot_);
  Changed();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 offset = v - offsetMax();
  Reconcile();
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  glm::vec2 parent = ParentSize();
  Reconcile();
  // Takes off the part of the size that the anchors already give: for 250 units under a parent of
  // 300 with anchors 0 and 1, the size delta becomes -50.
  sizeDelta_[axis] = size - parent[axis] * (anchorMax_[axis] - anchorMin_[axis]);
  Changed();
}

void RectTransform::DriveAxis(int axis, float anchored, float size) {
  Reconcile();
  // Layout y runs up, so the top edge is anchor 1 while the left edge is anchor 0.
  const float anchor = axis == 0 ? 0.0f : 1.0f;
  if (anchorMin_[axis] == anchor && anchorMax_[axis] == anchor && sizeDelta_[axis] == size &&
      anchoredPosition_[axis] == anchored)
    return;  // driven as before: nothing to lay out again
  anchorMin_[axis] = anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  anchoredPosition_[axis] = anchored;
  ++version_;
  MarkLayoutDirty();
}

glm::vec2 RectTransform::ApplyLayout(glm::vec2 parentSize, glm::vec2 parentPivot) {
  if (canvasRoot_) {
    Transform& t = transform();
    // Puts the canvas's bottom-left corner at the world origin, which the canvas and world
    // conversions rely on. A canvas of 1080 by 1920 with pivot 0.5 stands at (540, 960).
    glm::vec2 at = pivot_ * canvasSize_;
    glm::vec3 local = t.localPosition();
    if (local.x != at.x || local.y != at.y || local.z != 0) {
      writing_ = true;
      t.SetLocalPosition({at.x, at.y, 0});
      writing_ = false;
    }
    written_ = at;
    hasWritten_ = true;
    return canvasSize_;
  }
  // Laid out every frame, mostly unchanged: with the same parent rect and nothing changed
  // here or moved from outside, the position written last time is the answer again.
  const glm::vec3 local = transform().localPosition();
  const bool settled = hasWritten_ && laidOutVersion_ == version_ && laidOutParentSize_ == parentSize &&
                       laidOutParentPivot_ == parentPivot && local.x == written_.x && local.y == written_.y;
  if (!settled) {
    // Must come before the write, or a move made from outside would be overwritten with the old
    // position.
    Reconcile();
    WriteLocal(parentSize, parentPivot);
    laidOutVersion_ = version_;
    laidOutParentSize_ = parentSize;
    laidOutParentPivot_ = parentPivot;
  }
  return SizeFor(parentSize);
}

// From here on the size comes from the canvas size and not from anchors and size delta; those are
// set to matching values for code that reads them.
void RectTransform::SetAsCanvasRoot(glm::vec2 canvasSize) {
  canvasRoot_ = true;
  canvasSize_ = canvasSize;
  anchorMin_ = anchorMax_ = {0, 0};
  sizeDelta_ = canvasSize;
  ApplyLayout({0, 0}, {0, 0});
  ++version_;
  MarkLayoutDirty();
}

glm::vec2 RectTransform::WorldPivot() const {
  glm::vec3 p = transform().position();
  return {p.x, p.y};
}

CanvasPlacement RectTransform::CanvasRect() const {
  const glm::mat4& m = transform().localToWorldMatrix();
  glm::vec2 p(m[3].x, m[3].y);
  glm::vec2 ax(m[0].x, m[0].y), ay(m[1].x, m[1].y);
  float sx = std::sqrt(ax.x * ax.x + ax.y * ax.y);
  float sy = std::sqrt(ay.x * ay.x + ay.y * ay.y);
  LocalRect r = rect();
  CanvasPlacement out;
  float w = r.width * sx, h = r.height * sy;
  float left = p.x + r.x * sx;
  float top = p.y + (r.y + r.height) * sy;
  // Flips y from up to down. A node 100 high with its pivot in the middle at world y 1000 has its
  // top at 1050, which is canvas y 870.
  out.rect = {left, kCanvasHeight - top, w, h};
  out.rotation = (ax.y != 0.0f) ? std::atan2(ax.y, ax.x) * 57.29577951308232f : 0.0f;
  // The pivot's y is counted from the top here, so 0.25 from the bottom becomes 0.75. A side of
  // zero length cannot be divided by, so the stored pivot is used for it.
  out.pivot = {r.width != 0 ? -r.x / r.width : pivot_.x,
               r.height != 0 ? (r.y + r.height) / r.height : 1.0f - pivot_.y};
  return out;
}

void RectTransform::CanvasCorners(glm::vec2 out[4]) const {
  const glm::mat4& m = transform().localToWorldMatrix();
  LocalRect r = rect();
  glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) {
    glm::vec4 w = m * glm::vec4(local[i], 0.0f, 1.0f);
    out[i] = WorldToCanvas({w.x, w.y});
  }
}

glm::vec2 RectTransform::CanvasToLocal(glm::vec2 canvasPoint) const {
  const glm::mat4& m = transform().localToWorldMatrix();
  glm::vec2 world = CanvasToWorld(canvasPoint);
  // The common case (no rotation) needs no matrix inverse.
  if (m[0].y == 0 && m[1].x == 0 && m[0].z == 0 && m[1].z == 0 && m[0].x != 0 && m[1].y != 0)
    return {(world.x - m[3].x) / m[0].x, (world.y - m[3].y) / m[1].y};
  // Rotated nodes, and those with a zero scale, come this way; a zero scale has no inverse and can
  // give infinite or NaN coordinates.
  glm::vec4 l = glm::inverse(m) * glm::vec4(world, 0.0f, 1.0f);
  return {l.x, l.y};
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 canvasPoint) const {
  glm::vec2 l = CanvasToLocal(canvasPoint);
  // A node scaled to nothing has no usable local point, so it is never hit.
  if (!std::isfinite(l.x) || !std::isfinite(l.y)) return false;
  return rect().Contains(l);
}

}  // namespace engine::ui
