/*
 * Moves content inside a viewport by changing the content's anchored position, in answer to drags,
 * the wheel or a normalized position. A move measures content and view along one axis in the
 * viewport's space, works out where the content's low edge should be and adds the difference to
 * the anchored position. The measuring step rebuilds the content's layout first, so items added
 * since the last pass count. No scroll offset is stored: the content's position is the state.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ScrollRect::Awake() {
  RectTransform& self = RectTransform::Of(gameObject());
  RectTransform* view = viewport.Get() ? viewport.Get() : &self;
  if (!view->GetComponent<RectMask2D>()) view->gameObject().AddComponent<RectMask2D>();
}

RectTransform* ScrollRect::View() {
  return viewport.Get() ? viewport.Get() : &RectTransform::Of(gameObject());
}

bool ScrollRect::Bounds(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize) {
  RectTransform* c = content.Get();
  if (!c) return false;
  RectTransform* view = View();
  LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
  glm::vec2 corners[4];
  c->CanvasCorners(corners);
  float lo = 0, hi = 0;
  // Taking the extremes of all four corners also covers content that is scaled or turned against
  // the view.
  for (int i = 0; i < 4; ++i) {
    float v = view->CanvasToLocal(corners[i])[axis];
    lo = i == 0 ? v : std::min(lo, v);
    hi = i == 0 ? v : std::max(hi, v);
  }
  LocalRect vr = view->rect();
  contentMin = lo;
  contentSize = hi - lo;
  viewMin = vr.min()[axis];
  viewSize = vr.size()[axis];
  return true;
}

float ScrollRect::GetAxis(int axis) {
  float cMin, cSize, vMin, vSize;
  if (!Bounds(axis, cMin, cSize, vMin, vSize)) return 0.0f;
  // Nothing is hidden here, so there is no range to divide by; the answer is just one end or the
  // other.
  if (cSize <= vSize + 1e-3f) return vMin > cMin + 1e-3f ? 1.0f : 0.0f;
  // With content 1000 long, a view of 400 starting at 0 and the content's low edge at -150, this
  // is 150 / 600 = 0.25.
  return (vMin - cMin) / (cSize - vSize);
}

glm::vec2 ScrollRect::normalizedPosition() { return {GetAxis(0), GetAxis(1)}; }

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  SetAxis(0, p.x, false);
  SetAxis(1, p.y, false);
  // Both axes are set silently, so listeners hear of the final position once.
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetAxis(int axis, float value, bool notify) {
  RectTransform* c = content.Get();
  float cMin, cSize, vMin, vSize;
  if (!c || !Bounds(axis, cMin, cSize, vMin, vSize)) return;
  value = std::clamp(value, 0.0f, 1.0f);
  const float hidden = cSize - vSize;
  // Content shorter than the view sits at the top (vertical) or the left (horizontal).
  float wantMin = hidden > 0 ? vMin - value * hidden : (axis == 1 ? vMin + vSize - cSize : vMin);
  glm::vec2 pos = c->anchoredPosition();
  // The difference is in view units and is added as it stands, which fits while the content's
  // parent has the view's scale and rotation.
  pos[axis] += wantMin - cMin;
  c->SetAnchoredPosition(pos);
  if (notify) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::MoveBy(glm::vec2 d) {
  RectTransform* c = content.Get();
  if (!c) return;
  bool moved = false;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical) || d[axis] == 0) continue;
    float cMin, cSize, vMin, vSize;
    if (!Bounds(axis, cMin, cSize, vMin, vSize)) return;
    const float hidden = cSize - vSize;
    float wantMin = cMin + d[axis];
    // Keeps the low edge between the place where the far ends meet and the place where the low
    // ends meet, so no gap opens.
    if (hidden > 0) wantMin = std::clamp(wantMin, vMin - hidden, vMin);
    else wantMin = axis == 1 ? vMin + vSize - cSize : vMin;
    if (wantMin == cMin) continue;
    glm::vec2 pos = c->anchoredPosition();
    pos[axis] += wantMin - cMin;
    c->SetAnchoredPosition(pos);
    moved = true;
  }
  if (moved) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (e.button != MouseButton::Left) return;
  MoveBy({e.delta.x, -e.delta.y});  // canvas y runs down, the layout's up
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

void ScrollRect::OnScroll(PointerEventData& e) {
  // One notch of +1 at a sensitivity of 60 moves the content 60 units down, towards its top. The
  // horizontal axis is used only when vertical scrolling is off.
  float step = -e.scrollDelta * scrollSensitivity;
  if (vertical) MoveBy({0, step});
  else if (horizontal) MoveBy({-step, 0});
}

}  // namespace engine::ui
