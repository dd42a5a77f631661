// The UI's share of a frame: laying out and building the draw list of a full page of about
// 200 widgets (a header, a scroll list of 20 rows, a tab bar) over a world of 2,000 shapes.
// The world part stands in for the world's draw pass: it reads 2,000 objects' matrices into
// the list's shapes, as the world code will. Figures: µs per frame and the share of a 60 Hz
// frame (16.7 ms) in the "frame_share" counter.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr double kFrameMicros = 1e6 / 60.0;

GameObject* Node(GameObject* parent, const char* name, glm::vec2 amin, glm::vec2 amax, glm::vec2 pos, glm::vec2 size) {
  GameObject* go = GameObject::Create(name, &parent->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(amin, amax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return go;
}

Text* Label(GameObject* parent, const char* name, const char* text, glm::vec2 pos, glm::vec2 size) {
  auto* t = Node(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size)->AddComponent<Text>();
  t->text = text;
  t->alignment = TextAnchor::MiddleLeft;
  t->raycastTarget = false;
  return t;
}

// Builds the page; answers the number of widgets (graphics and controls).
int BuildPage(GameObject* canvas) {
  int widgets = 0;
  GameObject* page = Node(canvas, "UIPage_Bench", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  page->AddComponent<Image>()->color = Color{0, 0, 0, 0.5f};
  GameObject* content = Node(page, "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 1700});
  content->AddComponent<Image>();
  content->AddComponent<CanvasGroup>();
  widgets += 2;
  Label(content, "Text_Title", "研究中心 <color=#FFD400>Research</color>", {0, 780}, {800, 80});
  auto* close = Node(content, "Btn_Close", {1, 1}, {1, 1}, {-60, -60}, {100, 100});
  close->AddComponent<Image>();
  close->AddComponent<Button>();
  widgets += 3;

  GameObject* view = Node(content, "Scroll View", {0, 0}, {1, 1}, {0, -40}, {-40, -280});
  view->AddComponent<Image>();
  GameObject* list = Node(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0});
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->spacing = 12;
  group->padding = {10, 10, 10, 10};
  group->childControlWidth = true;
  group->childForceExpandHeight = false;
  list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = list->GetComponent<RectTransform>();
  scroll->horizontal = false;
  widgets += 2;
  for (int i = 0; i < 20; ++i) {
    GameObject* row = Node(list, "UI_ResearchItem", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 180});
    row->AddComponent<Image>();
    auto* icon = Node(row, "Image_Icon", {0, 0.5f}, {0, 0.5f}, {100, 0}, {140, 140})->AddComponent<Image>();
    icon->type = ImageType::Filled;
    icon->fillMethod = FillMethod::Radial360;
    icon->SetFillAmount(0.6f);
    Label(row, "Text_Name", "巧克力工厂 Lv.12", {-50, 40}, {400, 60});
    Label(row, "Text_Desc", "Revenue +15% for every chocolate box carried", {-50, -30}, {400, 60})->fontSize = 28;
    auto* slider = Node(row, "Slider_Progress", {0.5f, 0}, {0.5f, 0}, {0, 20}, {500, 20})->AddComponent<Slider>();
    slider->SetValue(0.3f);
    GameObject* btn = Node(row, "Btn_Research", {1, 0.5f}, {1, 0.5f}, {-110, 0}, {180, 90});
    btn->AddComponent<Image>();
    btn->AddComponent<Button>();
    Label(btn, "Text_Price", "1.2K", {0, 0}, {160, 80});
    widgets += 9;
  }
  GameObject* tabs = Node(content, "Tabs", {0, 0}, {1, 0}, {0, 90}, {0, 140});
  auto* tabGroup = tabs->AddComponent<ToggleGroup>();
  auto* h = tabs->AddComponent<HorizontalLayoutGroup>();
  h->childControlWidth = h->childControlHeight = true;
  h->spacing = 10;
  for (int i = 0; i < 4; ++i) {
    GameObject* tab = Node(tabs, "Toggle_Tab", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 120});
    tab->AddComponent<Image>();
    tab->AddComponent<Toggle>()->SetGroup(tabGroup);
    Label(tab, "Text", "Tab", {0, 0}, {180, 100});
    widgets += 3;
  }
  return widgets;
}

void BuildWorld(int count) {
  GameObject* map = GameObject::Create("Map");
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Shape", &map->transform());
    go->transform().SetLocalPosition({static_cast<float>(i % 50) * 2.0f, 0, static_cast<float>(i / 50) * 2.0f});
  }
}

// The world's pass: every shape's matrix into the list.
void AddWorld(DrawList& list, GameObject& map) {
  for (Transform* t : map.transform().children())
    list.AddShape(ShapeKind::Box, t->localToWorldMatrix(), Color::White());
}

struct Fixture {
  Runtime rt;
  GameObject* canvas = nullptr;
  GameObject* map = nullptr;
  int widgets = 0;
  Fixture(bool withWorld) {
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    widgets = BuildPage(canvas);
    if (withWorld) {
      BuildWorld(2000);
      map = rt.scene().Find("Map");
    }
    rt.Step(0.016);
  }
};

// Runs f and answers how long it took, in µs.
template <typename F>
double Micros(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void Report(benchmark::State& state, double totalMicros, std::size_t items) {
  double perFrame = totalMicros / static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = perFrame;
  state.counters["frame_share"] = perFrame / kFrameMicros;
  state.counters["items"] = static_cast<double>(items);
}

void BM_UIPageLayoutAndDrawList(benchmark::State& state) {
  Fixture f(false);
  DrawList list;
  double total = 0;
  for (auto _ : state) {
    total += Micros([&] {
      list.Clear();
      UISystem::Get().BuildDrawList(list);
    });
    benchmark::DoNotOptimize(list.canvas.data());
  }
  Report(state, total, list.canvas.size());
  state.counters["widgets"] = f.widgets;
}
BENCHMARK(BM_UIPageLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_UIPageLayoutOnly(benchmark::State& state) {
  Fixture f(false);
  double total = 0;
  for (auto _ : state) {
    total += Micros([&] {
      UISystem::Get().Layout();
    });
  }
  Report(state, total, 0);
}
BENCHMARK(BM_UIPageLayoutOnly)->Unit(benchmark::kMicrosecond);

void BM_UIHitTest(benchmark::State& state) {
  Fixture f(false);
  double total = 0;
  for (auto _ : state) {
    total += Micros([&] {
      benchmark::DoNotOptimize(UISystem::Get().Raycast({900, 700}));
    });
  }
  Report(state, total, 0);
}
BENCHMARK(BM_UIHitTest)->Unit(benchmark::kMicrosecond);

// A whole frame's draw list: the 2,000-shape world, then the page over it, and the runtime's
// own step (which lays the UI out at the end of the frame).
void BM_FrameWorldAndPage(benchmark::State& state) {
  Fixture f(true);
  DrawList list;
  double total = 0;
  for (auto _ : state) {
    total += Micros([&] {
      f.rt.Step(1.0 / 60.0);
      list.Clear();
      AddWorld(list, *f.map);
      UISystem::Get().BuildDrawList(list);
    });
    benchmark::DoNotOptimize(list.shapes.data());
  }
  Report(state, total, list.shapes.size() + list.canvas.size());
}
BENCHMARK(BM_FrameWorldAndPage)->Unit(benchmark::kMicrosecond);

}  // namespace
