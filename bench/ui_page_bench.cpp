// The game's own frame, where bench/ui_bench.cpp measures the widget kit on a stand-in page:
// the whole running game (services, the loading page built from its template through the page
// manager) over a world of 2,000 ShapeRenderers and 50 billboards, with the draw list built
// through View as the window loop builds it. Baseline in the same run: the world pass alone.
// A third case draws that frame with the software renderer at 540 × 960 (the headless
// screenshot's path). Figures: µs per frame and "frame_share" of a 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "core/Game.h"
#include "core/GameEntry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SceneShapes.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "ui/UIManager.h"
#include "ui/UIPage_Loading.h"

namespace {

constexpr double kFrameMicros = 1e6 / 60.0;

struct GameWorld {
  std::filesystem::path save;
  std::unique_ptr<Game> game;

  GameWorld() {
    save = std::filesystem::temp_directory_path() / ("sw_ui_page_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(save);
    GameOptions options;
    options.saveDir = save;
    DeviceFacts device;
    device.processorCount = 8;
    device.graphicsMemorySize = 4096;
    device.systemMemorySize = 8192;
    options.device = device;
    std::string error;
    game = Game::Start(options, error);
    if (!game) std::abort();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    engine::Camera pose = engine::Camera::MapView(engine::Camera::MapPositionFor({0, 0, 0}));
    cam->transform().SetPosition(pose.position);
    cam->transform().SetRotation(pose.rotation);
    cam->AddComponent<engine::CameraComponent>();
    for (int i = 0; i < 2000; ++i) {
      engine::GameObject* go = engine::GameObject::Create("Shape");
      go->transform().SetPosition({(i % 50) * 0.6f - 15.0f, 0.5f, (i / 50) * 0.6f - 12.0f});
      go->transform().SetLocalScale(glm::vec3(0.4f));
      auto* r = go->AddComponent<engine::ShapeRenderer>();
      r->kind = static_cast<engine::ShapeKind>(i % 4);
      r->color = engine::Color::RGBA8(static_cast<std::uint8_t>(i * 37), 160, static_cast<std::uint8_t>(i * 11));
    }
    for (int i = 0; i < 50; ++i) {
      engine::GameObject* go = engine::GameObject::Create("HeadTips");
      go->transform().SetPosition({(i % 10) * 3.0f - 15.0f, 2.0f, (i / 10) * 5.0f - 12.0f});
      go->AddComponent<engine::BillboardRenderer>()->SetLabel("+" + std::to_string(i) + "K", {160, 60},
                                                              engine::Color::White(), engine::Color::RGBA8(0, 0, 0, 160));
    }
    for (int i = 0; i < 60; ++i) game->Step(1.0 / 60);  // the loading page is up and filling
    // Held at that point, so that every measured frame shows it.
    if (UIManager* ui = GameEntry::UI())
      if (auto* loading = ui->GetUI<UIPage_Loading>()) loading->StopAllRoutines();
  }
  ~GameWorld() {
    game.reset();
    std::filesystem::remove_all(save);
  }
};

template <typename F>
double Micros(F f) {
  auto begin = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
}

void Report(benchmark::State& state, double total, std::size_t items) {
  const double perFrame = total / static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = perFrame;
  state.counters["frame_share"] = perFrame / kFrameMicros;
  state.counters["items"] = static_cast<double>(items);
}

void BM_WorldPassOnly(benchmark::State& state) {
  GameWorld w;
  engine::DrawList list;
  double total = 0;
  for (auto _ : state) {
    total += Micros([&] {
      list.Clear();
      engine::SceneRenderer::Get().Draw(list);
    });
    benchmark::DoNotOptimize(list.shapes.data());
  }
  Report(state, total, list.shapes.size());
}
BENCHMARK(BM_WorldPassOnly)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWithLoadingPage(benchmark::State& state) {
  GameWorld w;
  engine::DrawList list;
  double total = 0;
  for (auto _ : state) {
    total += Micros([&] {
      w.game->Step(1.0 / 60);
      engine::View::Get().Build(list);
    });
    benchmark::DoNotOptimize(list.canvas.data());
  }
  Report(state, total, list.shapes.size() + list.billboards.size() + list.canvas.size());
}
BENCHMARK(BM_GameFrameWithLoadingPage)->Unit(benchmark::kMicrosecond);

void BM_SoftwareRenderedFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GameWorld w;
  auto window = engine::Window::Create({.iconPath = {}, .width = 540, .height = 960, .hidden = true, .fpsCap = 0});
  if (!window) {
    state.SkipWithError("no window under the dummy driver");
    return;
  }
  engine::FontLibrary fonts;
  engine::SdlRenderer renderer(*window, fonts);
  engine::DrawList list;
  double total = 0;
  for (auto _ : state) {
    total += Micros([&] {
      w.game->Step(1.0 / 60);
      engine::View::Get().Build(list);
      renderer.Render(engine::View::Get().camera, list);
    });
  }
  Report(state, total, list.shapes.size() + list.billboards.size() + list.canvas.size());
}
BENCHMARK(BM_SoftwareRenderedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
