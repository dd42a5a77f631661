// Headless fast-forward of a fully built factory: every building unlocked with three lines
// and three workers per manager, the tutorial done, orders going out. Measures one frame of
// 1/60 s of game time of the whole game on the factory map, and prints simulated game seconds
// per wall-clock second (run it pinned to one core: taskset -c 0) and the frame's share of
// 16.7 ms, an upper bound of the world's share (the rest of the game is in it too).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "FactoryBenchGame.h"

namespace {

double fullSeconds = 0;

void RunFrames(benchmark::State& state, bool factory, double& perFrame) {
  bench::FactoryBenchGame g(factory, "sw_world_bench_" + std::to_string(factory));
  long frames = 0;
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    g.game->Step(bench::kFrame);
    ++frames;
  }
  perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / std::max(1L, frames);
  state.counters["sim_s_per_wall_s"] = bench::kFrame / perFrame;
}

void BM_FullFactoryFrame(benchmark::State& state) { RunFrames(state, true, fullSeconds); }

BENCHMARK(BM_FullFactoryFrame)->Unit(benchmark::kMicrosecond)->Iterations(100000);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (fullSeconds > 0) {
    std::printf("full factory: %.1f us per frame, %.0f simulated s per wall s\n", fullSeconds * 1e6, bench::kFrame / fullSeconds);
    std::printf("share of a 16.7 ms frame: %.2f%%\n", fullSeconds / bench::kFrame * 100.0);
  }
  return 0;
}
