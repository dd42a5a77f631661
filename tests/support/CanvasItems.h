#pragma once
// The canvas items of one kind (texts, rounded bars, ...) among a billboard's or a page's items,
// in drawing order.

#include <variant>
#include <vector>

#include "engine/render/DrawList.h"

template <typename T>
std::vector<const T*> ItemsOf(const std::vector<engine::CanvasItem>& items) {
  std::vector<const T*> out;
  for (const auto& i : items)
    if (const T* t = std::get_if<T>(&static_cast<const engine::CanvasItem::variant&>(i))) out.push_back(t);
  return out;
}
