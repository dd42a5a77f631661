#pragma once
// A runtime with one root canvas and helpers to build UI nodes by hand.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

class UITest : public ::testing::Test {
 protected:
  UITest() {
    sink = Log::AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }

  ~UITest() override {
    if (HasFailure())
      for (auto& e : errors) std::cerr << "logged: " << e << "\n";
  }

  // A node with a RectTransform set as given (anchors, pivot, anchored position, size).
  GameObject* Node(GameObject* parent, const std::string& name, glm::vec2 anchorMin = {0.5f, 0.5f},
                   glm::vec2 anchorMax = {0.5f, 0.5f}, glm::vec2 pivot = {0.5f, 0.5f},
                   glm::vec2 pos = {0, 0}, glm::vec2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name, &(parent ? parent : canvas)->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
  }
  // A centred box of that size at a canvas point (y down), with an Image.
  GameObject* Box(GameObject* parent, const std::string& name, glm::vec2 canvasCenter, glm::vec2 size) {
    GameObject* go = Node(parent, name, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, size);
    glm::vec2 world = RectTransform::CanvasToWorld(canvasCenter);
    go->transform().SetPosition({world.x, world.y, 0});
    go->AddComponent<Image>();
    return go;
  }
  static RectTransform& RT(GameObject* go) { return *go->GetComponent<RectTransform>(); }
  static Rect CanvasRect(GameObject* go) {
    UISystem::Get().Layout();
    return RT(go).CanvasRect().rect;
  }

  Runtime rt;
  std::vector<std::string> errors;
  Log::SinkHandle sink;
  GameObject* canvas = nullptr;
};

}  // namespace uitest
