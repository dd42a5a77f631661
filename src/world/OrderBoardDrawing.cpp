/*
 * Lays out the board from top to bottom and returns a flat list of items in back-to-front order,
 * so a frame has to be appended before what lies on it. OrderBoardItems derives the height from
 * the number of lines and places each line, leaving its picture to Icon and its text settings to
 * Style. Coordinates are board units with the anchor at the origin and y growing downwards.
 * Nothing is kept between calls, so the same look gives the same items.
 */
#include "world/OrderBoardDrawing.h"

#include <algorithm>

#include "engine/ui/Sprite.h"

namespace {

constexpr float kWidth = 340, kLine = 96, kTop = 64;

engine::TextStyle Style(float size, engine::TextAnchor anchor) {
  engine::TextStyle s;
  s.fontSize = size;
  s.alignment = anchor;
  s.wrap = false;
  s.richText = false;
  return s;
}

// An atlas icon as the UI draws a described sprite: its shape with the glyph over it.
void Icon(std::vector<engine::CanvasItem>& items, const std::string& name, const engine::Rect& r) {
  engine::ui::SpritePtr s = engine::ui::SpriteAtlases::Get().Find("IconAtlas", name);
  // An unknown sprite name adds nothing; the line still gets its count and bar.
  if (!s) return;
  switch (s->shape) {
    case engine::ui::SpriteShape::Circle:
      items.emplace_back(engine::Circle{r.center(), r.w * 0.5f, s->shapeColor, 0.0f});
      break;
    case engine::ui::SpriteShape::None:
      if (!s->texture.empty()) items.emplace_back(engine::ImageQuad{s->texture, s->source, r});
      break;
    default:
      items.emplace_back(engine::RoundedRect{r, s->shapeColor, r.h * 0.25f});
      break;
  }
  if (!s->glyph.empty())
    items.emplace_back(engine::TextRun{s->glyph, r, s->glyphColor, Style(r.h * 0.6f, engine::TextAnchor::MiddleCenter)});
}

}  // namespace

std::vector<engine::CanvasItem> OrderBoardItems(const OrderBoardLook& look) {
  std::vector<engine::CanvasItem> items;
  const float height = kTop + kLine * static_cast<float>(look.lines.size()) + 12;
  // With two lines the height is 64 + 2 * 96 + 12 = 268, so the board runs from y = -268 to 0 and
  // its lines start at -204 and -108.
  const float top = -height;  // the board stands on its anchor
  items.emplace_back(engine::RoundedRect{{-kWidth / 2, top, kWidth, height}, engine::Color::RGBA8(0x4a, 0x2c, 0x1a, 235), 22});
  items.emplace_back(engine::RoundedRect{{-kWidth / 2 + 6, top + 6, kWidth - 12, height - 12},
                                         engine::Color::RGBA8(0xfb, 0xf1, 0xdc), 18});
  items.emplace_back(engine::TextRun{look.price, {-kWidth / 2, top + 8, kWidth, kTop - 12},
                                     engine::Color::RGBA8(0xc8, 0x7a, 0x00), Style(40, engine::TextAnchor::MiddleCenter)});
  float y = top + kTop;
  for (const OrderBoardLook::Line& line : look.lines) {
    Icon(items, line.icon, {-kWidth / 2 + 18, y + 8, 72, 72});
    const std::string count = std::to_string(line.received) + "/" + std::to_string(line.wanted);
    items.emplace_back(engine::TextRun{count, {-kWidth / 2 + 104, y + 2, kWidth - 120, 44},
                                       engine::Color::RGBA8(0x40, 0x28, 0x18), Style(36, engine::TextAnchor::MiddleLeft)});
    const engine::Rect bar{-kWidth / 2 + 104, y + 54, kWidth - 124, 24};
    items.emplace_back(engine::RoundedRect{bar, engine::Color::RGBA8(0x8a, 0x70, 0x58), 10});
    // A wanted count of 0 would divide by zero, so it gives an empty bar; more received than
    // wanted stops at full. 12 of 40 gives 0.3, a fill of (216 - 6) * 0.3 = 63 units.
    const float done = line.wanted > 0 ? std::clamp(static_cast<float>(line.received) / static_cast<float>(line.wanted), 0.0f, 1.0f) : 0.0f;
    if (done > 0)
      items.emplace_back(engine::RoundedRect{{bar.x + 3, bar.y + 3, (bar.w - 6) * done, bar.h - 6},
                                             engine::Color::RGBA8(0x5c, 0xc8, 0x3c), 8});
    y += kLine;
  }
  return items;
}
