/*
 * Turns a tip's look into canvas items in drawing order: the bar's frame, its fill, then the
 * payment's text and the tip's. No state is kept between calls, and a look with nothing set gives
 * an empty list.
 */
#include "world/HeadTipsDrawing.h"

#include <algorithm>

namespace {

void FloatingText(std::vector<engine::CanvasItem>& items, const HeadTipsLook::Float& f, float x, engine::Color colour) {
  const float t = std::clamp(f.age, 0.0f, 1.0f);
  const float alpha = 1.0f - t;
  if (alpha <= 0) return;
  // Rises by 60 units over its second, as the text's local y goes from -15 to 45.
  const float y = -70.0f - 60.0f * t;
  engine::TextStyle style;
  style.fontSize = 44;
  style.alignment = engine::TextAnchor::MiddleCenter;
  style.wrap = false;
  style.richText = false;
  const engine::Rect rect{x - 150, y - 30, 300, 60};
  // The dark copy, shifted by 3 units, goes in before the coloured text so that it lies
  // underneath.
  items.emplace_back(engine::TextRun{f.text, {rect.x + 3, rect.y + 3, rect.w, rect.h},
                                     engine::Color::RGBA8(0x3a, 0x24, 0x10).WithAlpha(0.8f * alpha), style});
  items.emplace_back(engine::TextRun{f.text, rect, colour.WithAlpha(alpha), style});
}

}  // namespace

std::vector<engine::CanvasItem> HeadTipsItems(const HeadTipsLook& look) {
  std::vector<engine::CanvasItem> items;
  if (look.progress) {
    const float p = std::clamp(*look.progress, 0.0f, 1.0f);
    const engine::Rect frame{-90, -16, 180, 32};
    items.emplace_back(engine::RoundedRect{frame, engine::Color::RGBA8(0x2b, 0x22, 0x1c, 230), 14});
    // At progress 0.5 the fill is (180 - 10) * 0.5 = 85 units wide, from x = -85 to 0; at 0 it is
    // left out.
    const engine::Rect inner{frame.x + 5, frame.y + 5, (frame.w - 10) * p, frame.h - 10};
    if (inner.w > 0) items.emplace_back(engine::RoundedRect{inner, engine::Color::RGBA8(0x7c, 0xd9, 0x4a), 10});
  }
  if (look.pay) FloatingText(items, *look.pay, 0, engine::Color::RGBA8(0xff, 0xd2, 0x3f));
  if (look.tip) FloatingText(items, *look.tip, 90, engine::Color::RGBA8(0xff, 0x8c, 0x3a));
  return items;
}
