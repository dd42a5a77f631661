#pragma once
// What a HeadTips shows over its machine or worker, as billboard items: the progress bar, the
// "+money" of a payment and of a tip rising and fading over a second. Plain data in, items out.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

struct HeadTipsLook {
  std::optional<float> progress;  // 0..1 while a bar runs
  struct Float {
    std::string text;
    float age = 0;  // seconds since it appeared (shown for one second)
  };
  std::optional<Float> pay, tip;
};

// World units per item unit of the billboard.
constexpr float kHeadTipsScale = 0.012f;

std::vector<engine::CanvasItem> HeadTipsItems(const HeadTipsLook& look);
