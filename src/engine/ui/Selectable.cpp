/*
 * Holds the state and look shared by buttons, toggles and sliders, and turns pointer events into
 * clicks, switches and values. Pointer events and SetInteractable change flags in Selectable;
 * ApplyLook derives disabled, pressed or normal from them and from the canvas groups, then tints
 * the target graphic or swaps its sprite. Toggles and sliders show their value through separate
 * graphics or rects. A ToggleGroup refers weakly to its toggles and switches the others off when
 * one comes on, so a toggle stores its new state before it asks the group.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// ---- Selectable ------------------------------------------------------------------------------

void Selectable::Awake() {
  // Adds the RectTransform if the node has none; marking the node for layout later would otherwise
  // do nothing.
  RectTransform::Of(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// The look shows at once; the layout pass then shows it with the verdict of the groups it
// carries down, as it does for every widget it reaches.
void Selectable::OnEnable() {
  ApplyLook();
  RectTransform::MarkLayoutDirty(gameObject());
}

void Selectable::OnDisable() {
  // Forgets the pointer, so a widget disabled while pressed does not come back looking pressed.
  pointerDown_ = false;
  pointerInside_ = false;
  ApplyLook();
  RectTransform::MarkLayoutDirty(gameObject());
}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // Only the press is dropped: the pointer may still be over the widget, and making it
  // interactable again should not bring the old press back.
  if (!value) pointerDown_ = false;
  ApplyLook();
}

// Works out one node's verdict from its own groups and the verdict of the nodes above. The groups
// are taken in order and the first that forbids or ignores its parents decides; with above false,
// an enabled interactable group that ignores parent groups still gives true.
bool Selectable::GroupsAllow(const std::vector<CanvasGroup*>& groups, bool above) {
  for (CanvasGroup* g : groups) {
    if (!g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) return true;
  }
  return above;
}

// Reaches the same verdict by climbing from the node, for callers that have none carried down to
// them. The climb ends at the first node without a RectTransform.
bool Selectable::GroupsAllowFrom(const Transform* node) {
  for (; node; node = node->parent()) {
    const UINodeParts* parts = RectTransform::PartsOf(node->gameObject());
    if (!parts) break;  // above the UI
    for (CanvasGroup* g : parts->groups) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowFrom(&transform()); }

SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // Needs both flags, so sliding off a held widget shows it as normal and sliding back shows it
  // pressed again.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  return SelectionState::Normal;
}

void Selectable::ApplyLook() {
  if (!targetGraphic.Get()) return;
  ApplyLook(GroupsAllowFrom(&transform()));
}

void Selectable::ApplyLook(bool groupsAllow) {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  SelectionState state = !(interactable_ && groupsAllow)   ? SelectionState::Disabled
                         : pointerDown_ && pointerInside_ ? SelectionState::Pressed
                                                          : SelectionState::Normal;
  if (transition == Transition::ColorTint) {
    Color c = state == SelectionState::Disabled  ? colors.disabledColor
              : state == SelectionState::Pressed ? colors.pressedColor
                                                 : colors.normalColor;
    float m = colors.colorMultiplier;
    // The multiplier applies to alpha as well, and each channel stops at 1: 0.8 times 1.5 would be
    // 1.2 and becomes 1.
    g->tint = {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
  } else if (transition == Transition::SpriteSwap) {
    if (auto* image = dynamic_cast<Image*>(g)) {
      image->overrideSprite = state == SelectionState::Disabled  ? spriteState.disabledSprite
                              : state == SelectionState::Pressed ? spriteState.pressedSprite
                                                                 : nullptr;
    }
  }
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != MouseButton::Left) return;
  pointerDown_ = true;
  // Set here too, so the press shows even if no enter event came first.
  pointerInside_ = true;
  ApplyLook();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != MouseButton::Left) return;
  pointerDown_ = false;
  ApplyLook();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyLook();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyLook();
}

// ---- Button ----------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData& e) {
  // Asked again at click time, because the widget or a group above it may have been disabled since
  // the press.
  if (e.button != MouseButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

// ---- Toggle ----------------------------------------------------------------------------------

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) g->Register(this);
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

// Leaves the old group before joining the new one; null only leaves. A toggle that is already on
// wins over the new group's others, which are switched off with their events.
void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  // Stored before the group is asked, so AnyTogglesOn counts the new value, and a listener that
  // sets the same value again returns at once.
  isOn_ = value;
  ToggleGroup* g = group_.Get();
  if (g && g->isActiveAndEnabled() && gameObject().activeInHierarchy()) {
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      // The group keeps one toggle on: turning the only one off is refused.
      bool wasRefused = !isOn_;
      isOn_ = true;
      // The others go off, with their events, before this toggle reports its own change. After a
      // refusal this toggle sends no event, as its value ends where it began.
      g->NotifyToggleOn(this, notify);
      if (wasRefused) {
        ShowGraphic();
        return;
      }
    }
  }
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  // Hides the mark through its alpha alone; the graphic's object stays active.
  if (Graphic* g = graphic.Get()) g->tint.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != MouseButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle* t) {
  for (auto& w : toggles_)
    if (w.Get() == t) return;
  // Entries of destroyed toggles are cleared whenever a new one joins, so the list does not fill
  // up with them.
  std::erase_if(toggles_, [](const WeakRef<Toggle>& w) { return !w; });
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [t](const WeakRef<Toggle>& w) { return !w || w.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  // Works on a copy, because a listener may add or remove toggles while the loop runs. The flags
  // are written directly instead of through Set, so the group rule is not applied again for each
  // toggle.
  auto snapshot = toggles_;
  for (auto& w : snapshot)
    if (Toggle* t = w.Get(); t && t != on && t->isOn_) {
      t->isOn_ = false;
      t->ShowGraphic();
      if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const WeakRef<Toggle>& w) { return w && w->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& w : toggles_)
    if (w && w->isOn()) out.push_back(w.Get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff;
  // Without this, Set would refuse to turn the last toggle off. The old setting comes back after
  // the loop.
  allowSwitchOff = true;
  auto snapshot = toggles_;
  for (auto& w : snapshot)
    if (Toggle* t = w.Get()) t->Set(false, notify);
  allowSwitchOff = old;
}

void ToggleGroup::Start() {
  if (allowSwitchOff || AnyTogglesOn()) return;
  for (auto& w : toggles_)
    if (Toggle* t = w.Get(); t && t->gameObject().activeInHierarchy()) {
      t->SetIsOn(true);
      // One toggle is enough, and leaving here also avoids stepping through a list that a listener
      // may have changed.
      return;
    }
}

// ---- Slider ----------------------------------------------------------------------------------

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // std::clamp needs its low bound first, so the limits are sorted and a minimum above the maximum
  // also works.
  v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  // Limits in reverse order work as well: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
  float clamped = Clamp(v);
  if (clamped == value_) {
    // The value stands but the limits may have moved, so the visuals are refreshed without an
    // event.
    UpdateVisuals();
    return;
  }
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  if (minValue_ == v) return;
  minValue_ = v;
  // Pulls the value into the new range: with a value of 2 and a new minimum of 5 it becomes 5, and
  // listeners are told.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (maxValue_ == v) return;
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  if (wholeNumbers_ == v) return;
  wholeNumbers_ = v;
  Set(value_, true);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
  const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    Image* image = fill->GetComponent<Image>();
    if (image && image->type == ImageType::Filled) {
      image->SetFillAmount(t);
    } else {
      glm::vec2 mn(0, 0), mx(1, 1);
      // At t = 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed. Across the axis it
      // keeps the full 0 to 1.
      if (reverse) mn[axis] = 1 - t; else mx[axis] = t;
      fill->SetAnchors(mn, mx);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 mn(0, 0), mx(1, 1);
    // Both anchors meet at one point, so along the axis the handle's length is its size delta
    // alone.
    mn[axis] = mx[axis] = reverse ? 1 - t : t;
    handle->SetAnchors(mn, mx);
  }
}

void Slider::SetFromPointer(glm::vec2 canvasPoint) {
  // The fill's parent is the track the value runs along (the slider itself without one).
  RectTransform* track = &RectTransform::Of(gameObject());
  if (RectTransform* fill = fillRect.Get()) {
    // Measured on the parent because the fill itself changes with the value, which would shift the
    // scale during a drag.
    if (RectTransform* p = fill->parentRect()) track = p;
  } else if (RectTransform* handle = handleRect.Get()) {
    if (RectTransform* hp = handle->parentRect()) track = hp;
  }
  const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  LocalRect r = track->rect();
  glm::vec2 local = track->CanvasToLocal(canvasPoint);
  float length = r.size()[axis];
  if (length <= 0) return;
  // On a track from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  // Points beyond the ends count as the ends, so a drag may leave the track.
  float t = std::clamp((local[axis] - r.min()[axis]) / length, 0.0f, 1.0f);
  SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base call gives the pressed look; the value then jumps to the pointer without waiting for
  // a drag.
  Selectable::OnPointerDown(e);
  if (e.button == MouseButton::Left && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button == MouseButton::Left && IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
