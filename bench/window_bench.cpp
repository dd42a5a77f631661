// The game's thread in the window, at 60 frames a second with the whole built factory in view
// (needs an X display with OpenGL, e.g. Xvfb and Mesa): one frame of game step, draw list and
// drawing on the GPU, the same drawn by the software path (the world rasterised on the CPU and
// uploaded), and a hidden window (nothing drawn, the game steps on). "CPU" is the game thread's
// own time (the GL driver's threads are not in it); cpu_share is that per 16.7 ms frame.
// BM_GpuWindowFrameCrowded adds 3000 shapes and 200 labelled billboards to every frame, for how
// the drawing's own cost grows with a busier map.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FactoryBenchGame.h"
#include "core/Game.h"
#include "core/GameEntry.h"
#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "engine/render/Window.h"
#include "world/CameraManager.h"

namespace {

using bench::kFrame;

struct WindowBench {
  WindowBench() {
    dir = std::filesystem::temp_directory_path() / "sw_window_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    GameOptions options;
    options.saveDir = dir;
    options.assetsDir = SW_SOURCE_ASSETS;
    options.scene = "Factory";
    silence = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    bench::WriteFullyBuiltSave(dir);
    std::string error;
    game = Game::Start(options, error);
    for (int i = 0; i < 60 * 20; ++i) game->Step(kFrame);
    // The whole map in view.
    if (CameraManager* camera = CameraManager::InstanceOrNull()) {
      camera->BigSize();
      camera->SetOrthographicSize(90);
      camera->SetPosition(engine::Camera::MapPositionFor({-10, 0, 10}));
      game->Step(kFrame);
    }
    gpuWindow = engine::Window::Create({.iconPath = {}, .openGL = true, .msaaSamples = std::getenv("SW_BENCH_MSAA") ? std::atoi(std::getenv("SW_BENCH_MSAA")) : 4, .fpsCap = 60});
    softWindow = engine::Window::Create({.iconPath = {}, .fpsCap = 60});  // as the window drew before
    if (gpuWindow && gpuWindow->usesOpenGL())
      gpu = std::make_unique<engine::GlRenderer>(*gpuWindow, fonts, engine::GlRendererOptions{});
    if (softWindow) soft = std::make_unique<engine::SdlRenderer>(*softWindow, fonts, engine::SdlRendererOptions{});
  }

  // One window frame as the game's loop runs it (with `extra` drawn too).
  void Frame(engine::Window& window, engine::Renderer* renderer, const engine::DrawList* extra = nullptr) {
    engine::InputQueue input;
    window.PumpEvents(input);
    game->Step(kFrame);
    if (renderer && window.visible()) {
      engine::View::Get().Build(frame);
      if (extra) {
        frame.shapes.insert(frame.shapes.end(), extra->shapes.begin(), extra->shapes.end());
        frame.billboards.insert(frame.billboards.end(), extra->billboards.begin(), extra->billboards.end());
      }
      renderer->Render(engine::View::Get().camera, frame);
      window.Present();
    } else {
      window.Idle(10);
    }
  }

  // Crates and posts over the whole map, and signs with a level and a bar over some of them.
  static engine::DrawList Crowd() {
    engine::DrawList crowd;
    for (int i = 0; i < 3000; ++i) {
      const glm::vec3 at(-60.0f + static_cast<float>(i % 60) * 2.0f, 0.5f, -50.0f + static_cast<float>(i / 60) * 2.0f);
      const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(0.8f));
      crowd.AddShape(i % 3 ? engine::ShapeKind::Box : engine::ShapeKind::Cylinder, model,
                     engine::Color::RGBA8(static_cast<std::uint8_t>(90 + i % 120), 120, 80));
    }
    engine::TextStyle style;
    style.fontSize = 40;
    style.alignment = engine::TextAnchor::MiddleCenter;
    style.wrap = false;
    for (int i = 0; i < 200; ++i) {
      engine::Billboard b;
      b.position = {-60.0f + static_cast<float>(i % 20) * 6.0f, 3.0f, -50.0f + static_cast<float>(i / 20) * 10.0f};
      b.scale = 0.02f;
      b.items.emplace_back(engine::RoundedRect{{-110, -40, 220, 80}, engine::Color::RGBA8(0x5a, 0x34, 0x1e, 220), 20});
      b.items.emplace_back(engine::TextRun{"Crate Lv." + std::to_string(i), {-110, -40, 220, 56}, engine::Color::White(), style});
      b.items.emplace_back(engine::RoundedRect{{-90, 18, 180 * static_cast<float>(i % 10) / 10.0f, 14}, engine::Color::RGBA8(0x7c, 0xd9, 0x4a), 6});
      crowd.billboards.push_back(std::move(b));
    }
    return crowd;
  }

  std::filesystem::path dir;
  std::unique_ptr<Game> game;
  engine::Log::SinkHandle silence;
  engine::FontLibrary fonts;
  std::unique_ptr<engine::Window> gpuWindow, softWindow;
  std::unique_ptr<engine::Renderer> gpu, soft;
  engine::DrawList frame;
};

WindowBench& Bench() {
  static WindowBench* b = new WindowBench();  // left running, as the world benchmark does
  return *b;
}

void BM_GpuWindowFrame(benchmark::State& state) {
  WindowBench& b = Bench();
  if (!b.gpu) return state.SkipWithError("no OpenGL 3.3 core window (needs an X display with Mesa)");
  b.gpuWindow->SetVisible(true);
  const engine::RenderStats& stats = static_cast<engine::GlRenderer&>(*b.gpu).stats();
  double rasterised = 0;
  for (auto _ : state) {
    b.Frame(*b.gpuWindow, b.gpu.get());
    rasterised += stats.textRunsRasterised;
  }
  state.counters["texts_rasterised"] = benchmark::Counter(rasterised, benchmark::Counter::kAvgIterations);
  state.counters["triangles"] = static_cast<double>(stats.worldTriangles);
  state.counters["draws"] = static_cast<double>(stats.drawCalls);
  state.counters["items"] = static_cast<double>(stats.canvasItems);
  state.counters["billboards"] = static_cast<double>(b.frame.billboards.size());
}

void BM_GpuWindowFrameCrowded(benchmark::State& state) {
  WindowBench& b = Bench();
  if (!b.gpu) return state.SkipWithError("no OpenGL 3.3 core window (needs an X display with Mesa)");
  b.gpuWindow->SetVisible(true);
  const engine::DrawList crowd = WindowBench::Crowd();
  for (auto _ : state) b.Frame(*b.gpuWindow, b.gpu.get(), &crowd);
  const engine::RenderStats& stats = static_cast<engine::GlRenderer&>(*b.gpu).stats();
  state.counters["triangles"] = static_cast<double>(stats.worldTriangles);
  state.counters["draws"] = static_cast<double>(stats.drawCalls);
  state.counters["billboards"] = static_cast<double>(b.frame.billboards.size());
}

void BM_SoftwareWindowFrame(benchmark::State& state) {
  WindowBench& b = Bench();
  if (!b.soft) return state.SkipWithError("no window");
  b.gpuWindow->SetVisible(false);
  for (auto _ : state) b.Frame(*b.softWindow, b.soft.get());
  state.counters["triangles"] = static_cast<double>(static_cast<engine::SdlRenderer&>(*b.soft).stats().worldTriangles);
}

void BM_HiddenWindowFrame(benchmark::State& state) {
  WindowBench& b = Bench();
  if (!b.gpuWindow) return state.SkipWithError("no window");
  b.gpuWindow->SetVisible(false);
  b.softWindow->SetVisible(false);
  for (auto _ : state) b.Frame(*b.gpuWindow, b.gpu.get());
}

}  // namespace

BENCHMARK(BM_GpuWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_GpuWindowFrameCrowded)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_SoftwareWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_HiddenWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3);
