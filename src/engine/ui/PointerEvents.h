#pragma once
// What the input router tells UI components. A component takes part by deriving from the
// handler interfaces it needs; the router finds, for the topmost raycast target under the
// pointer, the first object at or above it with an enabled component of that kind.
//
//   press    OnPointerDown to the first down handler (or, failing one, the click handler)
//   release  OnPointerUp to the pressed handler; OnPointerClick when the release is over the
//            same click handler and no drag took the press away
//   drag     after the pointer moved dragThreshold units while pressed: OnBeginDrag, OnDrag,
//            OnEndDrag to the first drag handler; a drag handler other than the pressed one
//            cancels the press (OnPointerUp, no click), as in a scroll list of buttons
//   long     OnLongPress once, after longPressSeconds of unscaled time held without dragging
//   hover    OnPointerEnter / OnPointerExit as the topmost target changes

#include <glm/vec2.hpp>

#include "engine/render/InputEvent.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  glm::vec2 position{0.0f};       // canvas points, y down
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};          // since the last event, canvas points
  float scrollDelta = 0.0f;       // wheel notches
  MouseButton button = MouseButton::Left;
  WeakRef<GameObject> pointerCurrentRaycast;  // the topmost target under the pointer
  WeakRef<GameObject> pointerPress;           // who took the press
  bool dragging = false;
  bool eligibleForClick = false;
  double pressTime = 0;  // unscaled seconds
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData& e) = 0;
  virtual void OnEndDrag(PointerEventData&) {}
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};
class ILongPressHandler {
 public:
  virtual ~ILongPressHandler() = default;
  virtual void OnLongPress(PointerEventData& e) = 0;
};

}  // namespace engine::ui
