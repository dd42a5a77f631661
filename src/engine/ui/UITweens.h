#pragma once
// The UI's tween one-liners, on top of the generic tweens. DoFade and DoFillAmount of
// engine/tween/Tweens.h already serve canvas groups, images and texts (alpha / fill amount);
// these add the rect transform, colour, slider and scroll list ones. Each tween's target is
// the component, so it dies with it and Tweens::Kill(&component) stops it.
//
//   DoAnchorPosY(content, 0, 0.4f)->SetEase(Ease::OutBack)->SetUpdate(true);

#include <glm/vec2.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/tween/Tweens.h"

namespace engine::ui {

class Graphic;
class RectTransform;
class ScrollRect;
class Slider;

Tween* DoAnchorPos(RectTransform& rt, glm::vec2 to, float duration);
Tween* DoAnchorPosX(RectTransform& rt, float to, float duration);
Tween* DoAnchorPosY(RectTransform& rt, float to, float duration);
Tween* DoSizeDelta(RectTransform& rt, glm::vec2 to, float duration);
Tween* DoColor(Graphic& g, Color to, float duration);
Tween* DoValue(Slider& s, float to, float duration);
Tween* DoVerticalNormalizedPos(ScrollRect& s, float to, float duration);
Tween* DoHorizontalNormalizedPos(ScrollRect& s, float to, float duration);

}  // namespace engine::ui
