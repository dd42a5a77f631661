#pragma once
// A scroll list: content moved inside a viewport by dragging or the wheel, kept inside the
// viewport (clamped movement, no elasticity or inertia). The normalized position is 0..1 per
// axis: horizontal 0 = left edge shown, vertical 0 = bottom, 1 = top. The viewport (the
// scroll rect itself when not set) cuts its content: a RectMask2D is added to it when it has
// none, so items scrolled out of view neither draw nor take the pointer.

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
 public:
  WeakRef<RectTransform> content;
  WeakRef<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  float scrollSensitivity = 60.0f;  // canvas units per wheel notch
  UIEvent<glm::vec2> onValueChanged;

  glm::vec2 normalizedPosition();
  void SetNormalizedPosition(glm::vec2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetAxis(0, v, true); }
  void SetVerticalNormalizedPosition(float v) { SetAxis(1, v, true); }
  // Stops a drag in progress (the list keeps where it is).
  void StopMovement() {}

  void Awake() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  RectTransform* View();
  // Content and view bounds in the viewport's space, along one axis.
  bool Bounds(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize);
  float GetAxis(int axis);
  void SetAxis(int axis, float value, bool notify);
  void MoveBy(glm::vec2 worldDelta);
};

}  // namespace engine::ui
