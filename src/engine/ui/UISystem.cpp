/*
 * Turns the registered canvases into one ordered walk that serves both drawing and hit testing,
 * and routes window events to handlers searched from the hit graphic upwards. Walker carries
 * alpha, raycast blocking and clip down the tree; BuildDrawList and RaycastAll each hand it their
 * own visitor, so both see the same order and clipping. HandleInput keeps one press across events
 * in pointer_, press_, drag_ and longPress_: a left button down fills them, moves may turn the
 * press into a drag, and the release clears them through CancelPress. Handlers run in the middle
 * of these steps and may destroy objects, which is why references are weak and read again after
 * calls.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/View.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

constexpr Rect kFullCanvas{0, 0, Canvas::kReferenceResolution.x, Canvas::kReferenceResolution.y};

// The canvas-space box around a node's rect (what a RectMask2D cuts to).
Rect CanvasBounds(const RectTransform& rt) {
  glm::vec2 c[4];
  rt.CanvasCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Taking the extremes of the corners gives an axis-aligned box even for a turned rect: corners
  // (0,10), (10,0), (20,10), (10,20) give {0, 0, 20, 20}, which is larger than the rect itself.
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The hierarchy position of an object, for a stable order between canvases.
std::vector<int> HierarchyKey(GameObject& go) {
  std::vector<int> key;
  Transform* t = &go.transform();
  // Collects sibling indices from the object upwards, then the index of its root in the scene, and
  // reverses them. The third child of the second root gives {1, 2}; compared lexicographically,
  // that sorts after its parent's {1} and before the next root's {2}.
  for (; t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
  const auto& roots = go.scene().roots();
  key.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), t) - roots.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

// Walks canvases in draw order, keeping group alpha, raycast blocking and clipping.
struct UISystem::Walker {
  // Passed by value down the walk, so a change made at one node reaches its descendants but not
  // its siblings.
  struct State {
    float alpha = 1.0f;
    bool blocks = true;
    Rect clip = kFullCanvas;
  };

  template <typename Visit>
  static void Root(Canvas& canvas, Visit& visit) {
    // The clip starts as the full canvas even for a nested override canvas, so masks above such a
    // canvas do not cut it. Only group alpha and blocking are gathered from its ancestors.
    State st;
    if (!canvas.isRootCanvas()) {
      // An override canvas still fades and blocks with the groups above it.
      for (Transform* t = canvas.transform().parent(); t; t = t->parent()) {
        bool stop = false;
        const UINodeParts* parts = RectTransform::PartsOf(t->gameObject());
        if (!parts) break;
        for (CanvasGroup* g : parts->groups) {
          if (!g->enabled()) continue;
          st.alpha *= g->alpha();
          st.blocks = st.blocks && g->blocksRaycasts;
          // The remaining groups on this node still count; the climb ends after them, so nothing
          // above the node contributes.
          if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
      }
    }
    Node(canvas.gameObject(), &canvas.gameObject(), st, visit);
  }

  template <typename Visit>
  static void Node(GameObject& go, GameObject* root, State st, Visit& visit) {
    if (!go.activeInHierarchy()) return;
    // A visitor supplies Graphic, PushClip and PopClip. The early returns come before any
    // PushClip, which keeps pushes and pops paired.
    const UINodeParts& parts = RectTransform::Of(go).Parts();
    // Groups and a nested sorting canvas first: they govern the node's own graphics too.
    if (parts.canvas && &go != root && parts.canvas->overrideSorting && parts.canvas->enabled() &&
        !parts.canvas->IsDestroying())
      return;  // drawn in its own place
    for (CanvasGroup* g : parts.groups) {
      if (!g->enabled() || g->IsDestroying()) continue;
      if (g->ignoreParentGroups) {
        st.alpha = g->alpha();
        st.blocks = g->blocksRaycasts;
      } else {
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. Blocking is a logical and, so a
        // group cannot turn it back on below one that turned it off unless it ignores its parents.
        st.alpha *= g->alpha();
        st.blocks = st.blocks && g->blocksRaycasts;
      }
    }
    const bool mask = parts.mask && parts.mask->enabled() && !parts.mask->IsDestroying();
    // The node's own graphics are visited before its mask is applied, so a mask cuts the children
    // only, and not the graphic on the same object.
    for (Graphic* g : parts.graphics)
      if (g->enabled() && !g->IsDestroying()) visit.Graphic(*g, st);
    if (mask) {
      // Intersecting with the inherited clip means a nested mask can only narrow the visible area.
      st.clip = st.clip.Intersect(CanvasBounds(RectTransform::Of(go)));
      visit.PushClip(st.clip);
    }
    for (Transform* child : go.transform().children()) Node(child->gameObject(), root, st, visit);
    if (mask) visit.PopClip();
  }
};

UISystem::UISystem() = default;

InputField* UISystem::focusedField() const { return focused_.Get(); }
void UISystem::SetFocusedField(InputField* field) { focused_ = field; }
// Defined here because the header only forward-declares FontLibrary, and unique_ptr needs the
// complete type to delete it.
UISystem::~UISystem() = default;

FontLibrary& UISystem::fonts() {
  // A library set through SetFonts wins and is not owned here, so it must stay alive until it is
  // replaced or set to null. The own one is created at most once.
  if (fonts_) return *fonts_;
  if (!ownFonts_) ownFonts_ = std::make_unique<FontLibrary>();
  return *ownFonts_;
}

void UISystem::SetFonts(FontLibrary* fonts) { fonts_ = fonts; }

void UISystem::AttachToView(View& view, std::function<void(const InputEvent&)> next, int order) {
  // Both callbacks capture this, so the system must outlive their use by the view.
  view.AddPass(order, [this](DrawList& list) { BuildDrawList(list); });
  view.SetInputHandler([this, next = std::move(next)](const InputEvent& e) {
    if (!HandleInput(e) && next) next(e);
  });
}

void UISystem::AddCanvas(Canvas* c) {
  // Guards against a second entry, which would have the canvas drawn and hit twice.
  for (auto& w : canvases_)
    if (w.Get() == c) return;
  canvases_.emplace_back(c);
}

void UISystem::RemoveCanvas(Canvas* c) {
  // Also sweeps out entries whose canvas has already died.
  std::erase_if(canvases_, [c](const WeakRef<Canvas>& w) { return !w || w.Get() == c; });
}

std::vector<Canvas*> UISystem::DrawRoots() {
  struct Entry {
    Canvas* canvas;
    std::vector<int> key;
  };
  std::vector<Entry> roots;
  for (auto& w : canvases_) {
    Canvas* c = w.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->overrideSorting || c->isRootCanvas()) roots.push_back({c, HierarchyKey(c->gameObject())});
  }
  // The sorting order decides first, the hierarchy key breaks ties. The keys are computed once
  // above, so the comparisons need no tree walk.
  std::stable_sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.key < b.key;
  });
  std::vector<Canvas*> out;
  out.reserve(roots.size());
  for (auto& e : roots) out.push_back(e.canvas);
  return out;
}

void UISystem::Layout() {
  for (auto& w : canvases_) {
    Canvas* c = w.Get();
    // Only root canvases start a layout pass here; each is laid out at the reference resolution,
    // whatever the window size.
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    RectTransform& rt = RectTransform::Of(c->gameObject());
    if (!rt.isCanvasRoot()) rt.SetAsCanvasRoot(Canvas::kReferenceResolution);
    LayoutRebuilder::LayoutSubtree(c->gameObject(), Canvas::kReferenceResolution, {0, 0});
  }
}

void UISystem::BuildDrawList(DrawList& list) {
  Layout();
  struct Draw {
    DrawContext ctx;
    void Graphic(ui::Graphic& g, const Walker::State& st) {
      ctx.alpha = st.alpha;
      ctx.clip = st.clip;
      // Fully transparent graphics are skipped for drawing only. RaycastAll does not look at
      // alpha, so an invisible raycast target still takes presses.
      if (st.alpha > 0.0f) g.Draw(ctx);
    }
    void PushClip(const Rect& r) { ctx.list->PushClipRect(r); }
    void PopClip() { ctx.list->PopClipRect(); }
  } draw;
  draw.ctx.list = &list;
  draw.ctx.fonts = &fonts();
  for (Canvas* c : DrawRoots()) Walker::Root(*c, draw);
}

std::vector<Graphic*> UISystem::RaycastAll(glm::vec2 p) {
  // Layout runs first so that the test uses current rects, even when an object moved since the
  // last frame.
  Layout();
  struct Hit {
    glm::vec2 p;
    std::vector<ui::Graphic*> hits;
    void Graphic(ui::Graphic& g, const Walker::State& st) {
      if (!g.raycastTarget || !st.blocks || !st.clip.Contains(p)) return;
      if (g.rectTransform().ContainsCanvasPoint(p)) hits.push_back(&g);
    }
    void PushClip(const Rect&) {}
    void PopClip() {}
  } hit{p, {}};
  if (kFullCanvas.Contains(p))
    for (Canvas* c : DrawRoots()) Walker::Root(*c, hit);
  // The walk goes from back to front, so reversing puts the topmost hit first, as Raycast expects.
  std::reverse(hit.hits.begin(), hit.hits.end());
  return hit.hits;
}

Graphic* UISystem::Raycast(glm::vec2 p) {
  auto all = RaycastAll(p);
  return all.empty() ? nullptr : all.front();
}

bool UISystem::IsPointerOverUI(glm::vec2 p) { return Raycast(p) != nullptr; }
bool UISystem::IsPointerOverUI() { return IsPointerOverUI(pointer_.position); }

void UISystem::UpdateHover(GameObject* over) {
  // Hover follows the nearest enter handler rather than the graphic, so moving between two
  // children of one button sends neither exit nor enter.
  GameObject* enter = FindHandler<IPointerEnterHandler>(over);
  if (enter == hover_.Get()) return;
  if (GameObject* old = hover_.Get()) {
    IPointerExitHandler* h = nullptr;
    // FindHandler skips disabled components and inactive objects and climbs on, so comparing the
    // result with the object itself keeps an ancestor from getting the exit call.
    if (FindHandler<IPointerExitHandler>(old, &h) == old) h->OnPointerExit(pointer_);
  }
  hover_ = enter;
  IPointerEnterHandler* h = nullptr;
  if (enter && FindHandler<IPointerEnterHandler>(enter, &h) == enter) h->OnPointerEnter(pointer_);
}

// Forgets the press without calling any handler; pressTaken_, pointerHeld_ and hover_ are left to
// the caller.
void UISystem::CancelPress() {
  press_.Reset();
  drag_.Reset();
  longPress_.Reset();
  pointer_.pointerPress.Reset();
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
}

bool UISystem::HandleInput(const InputEvent& e) {
  const glm::vec2 p = e.position;
  switch (e.kind) {
    case InputEventKind::PointerDown: {
      // Other buttons are only reported as over the UI or not; they never start or end a press.
      if (e.button != MouseButton::Left) return e.insideCanvas && IsPointerOverUI(p);
      pointer_.delta = p - pointer_.position;
      pointer_.position = p;
      pointer_.pressPosition = p;
      pointer_.button = e.button;
      pointer_.dragging = false;
      pointer_.eligibleForClick = true;
      pointer_.pressTime = Runtime::Current().time().unscaledTime;
      pointerHeld_ = true;
      downThisFrame_ = true;
      Graphic* hit = e.insideCanvas ? Raycast(p) : nullptr;
      GameObject* hitGo = hit ? &hit->gameObject() : nullptr;
      pointer_.pointerCurrentRaycast = hitGo;
      UpdateHover(hitGo);
      GameObject* pressGo = FindHandler<IPointerDownHandler>(hitGo);
      // An object that handles only clicks still becomes the press target, so that the release can
      // recognise it.
      if (!pressGo) pressGo = FindHandler<IPointerClickHandler>(hitGo);
      // Ends the edit before OnPointerDown runs, so a handler that moves the focus is not undone
      // afterwards.
      if (InputField* field = focused_.Get(); field && pressGo != &field->gameObject()) field->DeactivateInputField();
      press_ = pressGo;
      pointer_.pointerPress = pressGo;
      drag_ = FindHandler<IDragHandler>(hitGo);
      longPress_ = FindHandler<ILongPressHandler>(hitGo);
      longPressFired_ = false;
      // Holds for the whole press: later moves and the release answer with this value, even when
      // the pointer has left the UI.
      pressTaken_ = hitGo != nullptr;
      IPointerDownHandler* down = nullptr;
      if (pressGo && FindHandler<IPointerDownHandler>(pressGo, &down) == pressGo) down->OnPointerDown(pointer_);
      return pressTaken_;
    }
    case InputEventKind::PointerMove: {
      pointer_.delta = p - pointer_.position;
      pointer_.position = p;
      GameObject* over = nullptr;
      if (e.insideCanvas)
        if (Graphic* hit = Raycast(p)) over = &hit->gameObject();
      pointer_.pointerCurrentRaycast = over;
      UpdateHover(over);
      if (!pointerHeld_) return false;
      GameObject* drag = drag_.Get();
      if (drag && !pointer_.dragging) {
        glm::vec2 d = p - pointer_.pressPosition;
        // With the default threshold of 20, a move of (12, 16) has length 20 and starts the drag.
        // The distance is measured from the press position, not from the previous move.
        if (std::sqrt(d.x * d.x + d.y * d.y) >= dragThreshold) {
          pointer_.dragging = true;
          if (GameObject* press = press_.Get(); press && press != drag) {
            // A drag handled elsewhere (a scroll list) takes the press away from the button.
            pointer_.eligibleForClick = false;
            IPointerUpHandler* up = nullptr;
            if (FindHandler<IPointerUpHandler>(press, &up) == press) up->OnPointerUp(pointer_);
            press_.Reset();
            pointer_.pointerPress.Reset();
          }
          IDragHandler* h = nullptr;
          // drag_ is read again because OnPointerUp may have destroyed the object. OnDrag follows
          // in the same event, so the first movement is not lost.
          if ((drag = drag_.Get()) && FindHandler<IDragHandler>(drag, &h) == drag) h->OnBeginDrag(pointer_);
        }
      }
      if (pointer_.dragging) {
        IDragHandler* h = nullptr;
        if ((drag = drag_.Get()) && FindHandler<IDragHandler>(drag, &h) == drag) h->OnDrag(pointer_);
      }
      return pressTaken_;
    }
    case InputEventKind::PointerUp: {
      if (e.button != MouseButton::Left) return e.insideCanvas && IsPointerOverUI(p);
      pointer_.delta = p - pointer_.position;
      pointer_.position = p;
      pointerHeld_ = false;
      upThisFrame_ = true;
      GameObject* over = nullptr;
      if (e.insideCanvas)
        if (Graphic* hit = Raycast(p)) over = &hit->gameObject();
      pointer_.pointerCurrentRaycast = over;
      if (GameObject* press = press_.Get()) {
        IPointerUpHandler* up = nullptr;
        if (FindHandler<IPointerUpHandler>(press, &up) == press) up->OnPointerUp(pointer_);
        IPointerClickHandler* click = nullptr;
        GameObject* clickGo = FindHandler<IPointerClickHandler>(over, &click);
        // A click needs the nearest click handler under the release to be the object that was
        // pressed. press_ is read again since OnPointerUp may have destroyed it. A drag handled by
        // the pressed object itself leaves the click eligible.
        if (pointer_.eligibleForClick && clickGo && clickGo == press_.Get()) {
          lastClicked_ = clickGo;
          ++clickCount_;
          click->OnPointerClick(pointer_);
        }
      }
      if (pointer_.dragging) {
        IDragHandler* h = nullptr;
        if (GameObject* drag = drag_.Get(); drag && FindHandler<IDragHandler>(drag, &h) == drag) h->OnEndDrag(pointer_);
      }
      // Must follow OnEndDrag, since it clears both drag_ and the dragging flag.
      CancelPress();
      UpdateHover(over);
      bool taken = pressTaken_;
      pressTaken_ = false;
      return taken;
    }
    case InputEventKind::Wheel: {
      if (!e.insideCanvas) return false;
      pointer_.position = p;
      Graphic* hit = Raycast(p);
      // Over a raycast target the wheel counts as taken even if no scroll handler is found, so it
      // does not fall through to the next handler.
      if (!hit) return false;
      IScrollHandler* h = nullptr;
      if (FindHandler<IScrollHandler>(&hit->gameObject(), &h)) {
        pointer_.scrollDelta = e.wheelDelta;
        h->OnScroll(pointer_);
      }
      return true;
    }
    case InputEventKind::KeyDown: {
      InputField* field = focused_.Get();
      if (!field) return false;
      field->OnKey(e.key);
      return true;
    }
    case InputEventKind::KeyUp:
      return focusedField() != nullptr;
    case InputEventKind::TextInput: {
      InputField* field = focused_.Get();
      if (!field) return false;
      field->OnTextInput(e.text);
      return true;
    }
    default:
      return false;
  }
}

void UISystem::OnAfterUpdate() {
  if (!pointerHeld_ || longPressFired_ || pointer_.dragging) return;
  GameObject* target = longPress_.Get();
  if (!target) return;
  double held = Runtime::Current().time().unscaledTime - pointer_.pressTime;
  // The small tolerance absorbs rounding in the time difference: a hold of 0.4999999995 s still
  // counts as 0.5. Time is unscaled, so game speed has no influence.
  if (held + 1e-9 < longPressSeconds) return;
  // Set before the call so that one press fires at most once. The click stays eligible here, so a
  // release may still click after a long press.
  longPressFired_ = true;
  ILongPressHandler* h = nullptr;
  if (FindHandler<ILongPressHandler>(target, &h) == target) h->OnLongPress(pointer_);
}

void UISystem::OnEndOfFrame() {
  Layout();
  downThisFrame_ = false;
  upThisFrame_ = false;
}

}  // namespace engine::ui
