/*
 * Empties the three item lists but leaves both background colours as set, and appends new shapes
 * and texts at the end, keeping paint order.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
  shapes.clear();
  billboards.clear();
  canvas.clear();
}

void DrawList::AddShape(ShapeKind kind, const glm::mat4& model, const Color& color) {
  shapes.push_back(WorldShape{kind, model, color});
}

void DrawList::AddText(std::string text, const Rect& rect, const Color& color, const TextStyle& style) {
  canvas.emplace_back(TextRun{std::move(text), rect, color, style});
}

}  // namespace engine
