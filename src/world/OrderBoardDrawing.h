#pragma once
// The order board over an airship as billboard items: the order's price, and per line the
// wanted sweet's icon, "received/wanted" and a bar of how much has been loaded.

#include <string>
#include <vector>

#include "engine/render/DrawList.h"

struct OrderBoardLook {
  std::string price;
  struct Line {
    std::string icon;  // a sprite of IconAtlas
    int received = 0;
    int wanted = 0;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> lines;
  bool operator==(const OrderBoardLook&) const = default;
};

constexpr float kOrderBoardScale = 0.014f;  // world units per board unit

std::vector<engine::CanvasItem> OrderBoardItems(const OrderBoardLook& look);
