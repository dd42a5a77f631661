/*
 * Adds a click sound, a press animation and a repeating long press to the engine button. OnEnable
 * hooks the sound onto the click or the long-press event, OnPointerDown starts a hold and fires
 * OnLongPrass once, and Update fires it again at shrinking intervals. _isClick marks a hold in
 * progress; release, leaving the button or disabling it ends the hold.
 */
#include "ui/MyButton.h"

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "engine/res/Fields.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"

void MyButton::OnEnable() {
  engine::ui::Button::OnEnable();
  // The scale at enabling is the rest scale that presses multiply and releases return to.
  _defaultScale = transform().localScale();
  // The listener goes where it was added, so that enabling the button again never adds a
  // second one (its sound would play twice).
  listenerOnLongPress_ = IsLongPrassButton;
  listener_ = (IsLongPrassButton ? OnLongPrass : onClick).AddListener([this] { OnClick(); });
}

void MyButton::OnDisable() {
  engine::ui::Button::OnDisable();
  // A button disabled in mid-hold would otherwise still count as held when enabled again.
  _isClick = false;
  (listenerOnLongPress_ ? OnLongPrass : onClick).RemoveListener(listener_);
  listener_ = 0;
}

void MyButton::OnClick() {
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound(ClipName);
}

void MyButton::ScaleTo(glm::vec3 scale) {
  // A quick release would otherwise leave the press tween running against the new one on the same
  // scale.
  engine::Tweens::Kill(&transform());
  engine::DoScale(transform(), scale, 0.1f)->SetUpdate(true);
}

void MyButton::OnPointerDown(engine::ui::PointerEventData& e) {
  engine::ui::Button::OnPointerDown(e);
  if (IsLongPrassButton) {
    _isClick = true;
    _interval = 0.3f;
    _clickTime = engine::Time::unscaledTime();
    OnLongPrass.Invoke();
  }
  if (AnimType == ::AnimType::放大) ScaleTo(_defaultScale * 1.1f);
  else if (AnimType == ::AnimType::缩小) ScaleTo(_defaultScale * 0.9f);
}

void MyButton::OnPointerUp(engine::ui::PointerEventData& e) {
  engine::ui::Button::OnPointerUp(e);
  if (AnimType == ::AnimType::放大 || AnimType == ::AnimType::缩小) ScaleTo(_defaultScale);
}

void MyButton::OnPointerExit(engine::ui::PointerEventData& e) {
  engine::ui::Button::OnPointerExit(e);
  _isClick = false;
}

void MyButton::Update() {
  // Most buttons are not held: nothing to repeat, nothing to let go of.
  if (!_isClick) return;
  // OnPointerUp only restores the scale, so a release ends the hold here.
  if (engine::ui::UISystem::Get().GetPointerUp()) {
    _isClick = false;
    return;
  }
  const double now = engine::Time::unscaledTime();
  // A small allowance, so that frame times adding up to 0.3 s count as 0.3 s.
  if (now - _clickTime + 1e-4 < _interval) return;
  OnLongPrass.Invoke();
  // Counting from this frame rather than from the due time means that a long frame fires once and
  // missed repeats are not made up.
  _clickTime = now;
  _interval -= 0.1f;
  // 0.3 drops to 0.2, then to about 0.1, which is replaced by 0.05; from there 0.05 - 0.1 is
  // negative and becomes 0.05 again. The 1e-4 absorbs float rounding in the subtractions.
  if (_interval <= 0.1f + 1e-4f) _interval = 0.05f;
}

namespace {

engine::Component* MakeMyButton(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* b = go.AddComponent<MyButton>();
  bool interactable = true;
  if (engine::ReadField(f, "interactable", interactable, ctx)) b->SetInteractable(interactable);
  engine::ReadField(f, "ClipName", b->ClipName, ctx);
  engine::ReadField(f, "IsLongPrassButton", b->IsLongPrassButton, ctx);
  std::string anim;
  if (engine::ReadField(f, "AnimType", anim, ctx)) {
    // An unknown name is reported and the button keeps its default animation.
    if (auto parsed = EnumParse<::AnimType>(anim)) b->AnimType = *parsed;
    else ctx.Error("field \"AnimType\": expected None, 缩小 or 放大");
  }
  std::string transition;
  if (engine::ReadField(f, "transition", transition, ctx)) {
    if (transition == "None") b->transition = engine::ui::Transition::None;
    else if (transition == "ColorTint") b->transition = engine::ui::Transition::ColorTint;
    else if (transition == "SpriteSwap") b->transition = engine::ui::Transition::SpriteSwap;
    else ctx.Error("field \"transition\": expected None, ColorTint or SpriteSwap");
  }
  return b;
}

}  // namespace

SW_REGISTER_COMPONENT(MyButton, MakeMyButton);
