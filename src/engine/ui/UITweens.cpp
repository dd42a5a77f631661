/*
 * Builds each tween from a getter that reads the component and a setter that writes the new value
 * back, then hands both to the generic Tweens::To. The lambdas capture the component by reference,
 * so the SetTarget call at the end of every function matters: it ties the tween to the component
 * whose reference it holds.
 */
#include "engine/ui/UITweens.h"

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

Tween* DoAnchorPos(RectTransform& rt, glm::vec2 to, float duration) {
  return Tweens::To<glm::vec2>([&rt] { return rt.anchoredPosition(); },
                               [&rt](glm::vec2 v) { rt.SetAnchoredPosition(v); }, to, duration)
      ->SetTarget(&rt);
}

Tween* DoAnchorPosX(RectTransform& rt, float to, float duration) {
  // The setter reads the current y on each step instead of storing it at the start, so an X and a
  // Y tween can run on the same rect together without undoing each other.
  return Tweens::To<float>([&rt] { return rt.anchoredPosition().x; },
                           [&rt](float v) { rt.SetAnchoredPosition({v, rt.anchoredPosition().y}); }, to, duration)
      ->SetTarget(&rt);
}

Tween* DoAnchorPosY(RectTransform& rt, float to, float duration) {
  return Tweens::To<float>([&rt] { return rt.anchoredPosition().y; },
                           [&rt](float v) { rt.SetAnchoredPosition({rt.anchoredPosition().x, v}); }, to, duration)
      ->SetTarget(&rt);
}

Tween* DoSizeDelta(RectTransform& rt, glm::vec2 to, float duration) {
  return Tweens::To<glm::vec2>([&rt] { return rt.sizeDelta(); }, [&rt](glm::vec2 v) { rt.SetSizeDelta(v); }, to,
                               duration)
      ->SetTarget(&rt);
}

Tween* DoColor(Graphic& g, Color to, float duration) {
  // Colour travels as a vec4 and is converted back on write. Alpha is one of the four channels, so
  // a target colour with another alpha also fades the graphic.
  return Tweens::To<glm::vec4>([&g] { return glm::vec4(g.color.r, g.color.g, g.color.b, g.color.a); },
                               [&g](glm::vec4 v) { g.color = {v.r, v.g, v.b, v.a}; },
                               glm::vec4(to.r, to.g, to.b, to.a), duration)
      ->SetTarget(&g);
}

Tween* DoValue(Slider& s, float to, float duration) {
  return Tweens::To<float>([&s] { return s.value(); }, [&s](float v) { s.SetValue(v); }, to, duration)
      ->SetTarget(&s);
}

Tween* DoVerticalNormalizedPos(ScrollRect& s, float to, float duration) {
  return Tweens::To<float>([&s] { return s.verticalNormalizedPosition(); },
                           [&s](float v) { s.SetVerticalNormalizedPosition(v); }, to, duration)
      ->SetTarget(&s);
}

Tween* DoHorizontalNormalizedPos(ScrollRect& s, float to, float duration) {
  return Tweens::To<float>([&s] { return s.horizontalNormalizedPosition(); },
                           [&s](float v) { s.SetHorizontalNormalizedPosition(v); }, to, duration)
      ->SetTarget(&s);
}

}  // namespace engine::ui
