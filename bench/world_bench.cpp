// Headless fast-forward of a fully built factory: every building unlocked with three lines
// and three workers per manager, the tutorial done, orders going out. Measures one frame of
// 1/60 s of game time of the whole game on the factory map, and prints simulated game seconds
// per wall-clock second (run it pinned to one core: taskset -c 0) and the frame's share of
// 16.7 ms, an upper bound of the world's share (the rest of the game is in it too).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Game.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/UserData.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/DateTime.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
double fullSeconds = 0;

struct BenchGame {
  explicit BenchGame(bool factory) {
    dir = std::filesystem::temp_directory_path() / ("sw_world_bench_" + std::to_string(factory));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    options.saveDir = dir;
    options.assetsDir = SW_SOURCE_ASSETS;
    options.runtime.clockStart = engine::DateTime::FromParts(2026, 12, 30, 10, 0, 0);
    if (factory) options.scene = "Factory";
    silence = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    {
      // The save is written before the start, so that the map starts fully built.
      std::string openError;
      auto store = engine::KeyValueStore::Open(dir, openError);
      store->SetInt(std::string(UserData::GuideID) + "新手引导", 1);
      store->SetInt("CompleteGuide", 1);
      const char* names[] = {"可可果工厂", "巧克力工厂", "糖浆工厂", "可乐工厂", "鸡蛋农场", "蛋糕工厂",
                             "冰块工厂", "冰激凌工厂", "甜品中转站", "飞艇装货区", "金库"};
      for (const char* n : names) {
        store->SetInt(std::string(UserData::BuildingLevel) + n, 1);
        store->SetInt(std::string(UserData::ConveyorBeltNum) + n, 3);
        store->SetInt(std::string(UserData::EmployeeNum) + "采集员工" + n, 3);
        store->SetInt(std::string(UserData::EmployeeNum) + "搬运员工" + n, 3);
      }
      store->Close();
    }
    std::string error;
    game = Game::Start(options, error);
    // Past the loading page, with the chains running.
    for (int i = 0; i < 60 * 60; ++i) game->Step(kFrame);
  }
  ~BenchGame() {
    // Left running: tearing a game down and starting another in one process is not what
    // this measures (and the ad stand-in does not survive it yet).
    game.release();
  }
  std::filesystem::path dir;
  GameOptions options;
  std::unique_ptr<Game> game;
  engine::Log::SinkHandle silence;
};

void RunFrames(benchmark::State& state, bool factory, double& perFrame) {
  BenchGame g(factory);
  long frames = 0;
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    g.game->Step(kFrame);
    ++frames;
  }
  perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / std::max(1L, frames);
  state.counters["sim_s_per_wall_s"] = kFrame / perFrame;
}

void BM_FullFactoryFrame(benchmark::State& state) { RunFrames(state, true, fullSeconds); }

BENCHMARK(BM_FullFactoryFrame)->Unit(benchmark::kMicrosecond)->Iterations(100000);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (fullSeconds > 0) {
    std::printf("full factory: %.1f us per frame, %.0f simulated s per wall s\n", fullSeconds * 1e6, kFrame / fullSeconds);
    std::printf("share of a 16.7 ms frame: %.2f%%\n", fullSeconds / kFrame * 100.0);
  }
  return 0;
}
