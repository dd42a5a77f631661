#pragma once
// Interactive widgets: the Selectable base (interactable flag, normal / pressed / disabled
// looks by colour tint or sprite swap), Button, Toggle with ToggleGroup, and Slider.

#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

enum class Transition { None, ColorTint, SpriteSwap };
enum class SelectionState { Normal, Pressed, Disabled };

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor = Color::RGBA8(200, 200, 200);
  Color disabledColor = Color::RGBA8(200, 200, 200, 128);
  float colorMultiplier = 1.0f;
};

struct SpriteState {
  SpritePtr pressedSprite;
  SpritePtr disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  // The look is shown when the state changes (interactable, pressed, enabled, the groups
  // above): a change of these fields afterwards shows after ApplyLook().
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  WeakRef<Graphic> targetGraphic;  // the graphic of the same object when not set

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Its own flag and every CanvasGroup above it allow interaction.
  bool IsInteractable() const;
  bool IsPressed() const { return pointerDown_ && pointerInside_ && IsInteractable(); }
  SelectionState currentSelectionState() const;
  // Shows the look of the current state (the layout pass calls it as groups change).
  void ApplyLook();
  // The same, for a caller that knows what the CanvasGroups above allow (the layout pass,
  // which walks down the tree and so need not walk up from every widget).
  void ApplyLook(bool groupsAllow);
  // Whether the CanvasGroups of a node allow interaction, given what those above it allow.
  static bool GroupsAllow(const std::vector<CanvasGroup*>& groups, bool above);
  // What the CanvasGroups at and above a node allow (true above the UI).
  static bool GroupsAllowFrom(const Transform* node);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  WeakRef<Graphic> graphic;  // shown while on (the checkmark)
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  WeakRef<ToggleGroup> group_;
};

// At most one toggle of the group is on; with allowSwitchOff false, exactly one once any
// toggle has been on (turning the on one off again is refused).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  const std::vector<WeakRef<Toggle>>& toggles() const { return toggles_; }
  void SetAllTogglesOff(bool notify = true);
  void Start() override;  // without allowSwitchOff, turns the first toggle on when none is

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyToggleOn(Toggle* t, bool notify);
  std::vector<WeakRef<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  WeakRef<RectTransform> fillRect;    // stretched to the value (or its Filled image's amount)
  WeakRef<RectTransform> handleRect;  // placed at the value
  SliderDirection direction = SliderDirection::LeftToRight;
  UIEvent<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const { return value_; }
  float normalizedValue() const;
  // Each setter keeps the value inside the range (rounded with wholeNumbers) and reports a
  // change of the value.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  void SetNormalizedValue(float t);

  void Awake() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void SetFromPointer(glm::vec2 canvasPoint);
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace engine::ui
