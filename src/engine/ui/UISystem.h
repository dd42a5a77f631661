#pragma once
// The UI's frame system: lays out every canvas, hit-tests, routes pointer input and fills the
// canvas part of the draw list. Everything works headless: layout and hit testing need no
// window, and headless mode simply never asks for a draw list.
//
// Order: canvases by sortingOrder (then hierarchy order); within one, depth-first in sibling
// order, a node's graphics before its children; a nested canvas with overrideSorting leaves
// that order and is placed among the canvases by its own sortingOrder. Hit testing answers the
// last raycast target in that order that contains the point (and is not cut by a RectMask2D or
// below a CanvasGroup that does not block raycasts).
//
// Input: the app feeds the window's pointer events to HandleInput before the frame; a press
// that the UI takes (any raycast target under it) answers true and never reaches the map.
// Keys and typed text go to the focused InputField while one is focused (and then never reach
// the map); a press anywhere but on the focused field ends its edit first.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/InputEvent.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
struct DrawList;
class View;
class FontLibrary;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class InputField;
class RectTransform;

class UISystem : public FrameSystem {
 public:
  UISystem();
  ~UISystem() override;
  static UISystem& Get() { return Runtime::Current().System<UISystem>(); }

  // ---- layout and drawing ----
  void Layout();
  // Appends the UI's items to list.canvas (after laying out).
  void BuildDrawList(DrawList& list);
  // The font that texts are measured with: the renderer's, or one opened on first use.
  FontLibrary& fonts();
  void SetFonts(FontLibrary* fonts);

  // Hooks the UI into the frame's view: its draw pass (at `order`, above the world's) and the
  // input handler, which gives each event to the UI first and to `next` (the map) when the UI
  // did not take it.
  void AttachToView(View& view, std::function<void(const InputEvent&)> next = nullptr, int order = 100);

  // ---- hit testing ----
  // The topmost raycast target under a canvas point (y down), or null.
  Graphic* Raycast(glm::vec2 canvasPoint);
  // Every raycast target under the point, topmost first.
  std::vector<Graphic*> RaycastAll(glm::vec2 canvasPoint);
  bool IsPointerOverUI(glm::vec2 canvasPoint);
  bool IsPointerOverUI();  // at the pointer's last position

  // ---- input ----
  // Routes one event; true when the UI took it (a press or wheel over a raycast target, or
  // any pointer event of a press that the UI took).
  bool HandleInput(const InputEvent& e);
  // The primary pointer, as the game's per-frame code reads it: held, pressed and released
  // during this frame (cleared at the end of each frame), and where it is.
  bool GetPointer() const { return pointerHeld_; }
  bool GetPointerDown() const { return downThisFrame_; }
  bool GetPointerUp() const { return upThisFrame_; }
  glm::vec2 pointerPosition() const { return pointer_.position; }

  float dragThreshold = 20.0f;     // canvas units before a press turns into a drag
  float longPressSeconds = 0.5f;   // unscaled seconds held before OnLongPress

  // The text field that has the keyboard, or null. The window asks for text input (and an
  // on-screen keyboard where there is one) while WantsTextInput.
  InputField* focusedField() const;
  void SetFocusedField(InputField* field);
  bool WantsTextInput() const { return focusedField() != nullptr; }

  // The click handler that the last release clicked (tests and the click command read it).
  GameObject* lastClicked() const { return lastClicked_.Get(); }
  // A counter of clicks delivered, so a caller can tell whether its release clicked anything.
  unsigned clickCount() const { return clickCount_; }

  // The first object at or above `from` with an enabled component of kind T (a handler).
  template <typename T>
  static GameObject* FindHandler(GameObject* from, T** handler = nullptr);

  // Canvases register themselves while enabled.
  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);

  void OnAfterUpdate() override;  // long-press timing
  void OnEndOfFrame() override;   // layout; clears the per-frame pointer flags

 private:
  struct Walker;
  std::vector<Canvas*> DrawRoots();
  void UpdateHover(GameObject* over);
  void CancelPress();

  std::vector<WeakRef<Canvas>> canvases_;
  FontLibrary* fonts_ = nullptr;
  std::unique_ptr<FontLibrary> ownFonts_;

  PointerEventData pointer_;
  bool pointerHeld_ = false;
  bool downThisFrame_ = false;
  bool upThisFrame_ = false;
  bool pressTaken_ = false;  // the current press began over the UI
  WeakRef<GameObject> press_;
  WeakRef<GameObject> drag_;
  WeakRef<GameObject> longPress_;
  WeakRef<GameObject> hover_;
  bool longPressFired_ = false;
  WeakRef<InputField> focused_;
  WeakRef<GameObject> lastClicked_;
  unsigned clickCount_ = 0;
};

}  // namespace engine::ui

#include "engine/scene/GameObject.h"

namespace engine::ui {

template <typename T>
GameObject* UISystem::FindHandler(GameObject* from, T** handler) {
  for (GameObject* go = from; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
    if (!go->activeInHierarchy()) continue;
    for (auto& c : go->components()) {
      if (!c->enabled() || c->IsDestroying()) continue;
      if (auto* h = dynamic_cast<T*>(c.get())) {
        if (handler) *handler = h;
        return go;
      }
    }
  }
  return nullptr;
}

}  // namespace engine::ui
