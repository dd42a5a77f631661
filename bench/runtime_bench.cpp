// The per-frame cost of the scene runtime against plain loops, with 10,000 of each:
//   - components with an Update: a whole frame (Runtime::Step) and the Update pass alone,
//     against a plain loop making the same virtual Update calls on the same objects;
//   - routines waiting on WaitForSeconds far in the future;
//   - running tweens (transform local moves, and floats through a setter).
// At the end the program prints the ratios (runtime / plain loop) and microseconds per frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kCount = 10000;
constexpr double kFrame = 1.0 / 60.0;

class Ticker : public engine::Component {
 public:
  void Update() override { ticks_ += 1; }
  long ticks() const { return ticks_; }

 private:
  long ticks_ = 0;
};

class Waiter : public engine::Component {};

engine::Routine WaitLong() {
  for (;;) co_await engine::WaitForSeconds(1e9f);
}

struct TickerScene {
  engine::Runtime rt;
  std::vector<engine::Component*> components;
  TickerScene() {
    for (int i = 0; i < kCount; ++i) {
      auto* go = engine::GameObject::Create("t" + std::to_string(i));
      components.push_back(go->AddComponent<Ticker>());
    }
    rt.Step(kFrame);  // Start runs in the first frame
  }
};

void BM_ComponentFrame(benchmark::State& state) {
  TickerScene s;
  for (auto _ : state) s.rt.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ComponentFrame)->Unit(benchmark::kMicrosecond);

void BM_ComponentUpdatePass(benchmark::State& state) {
  TickerScene s;
  for (auto _ : state) s.rt.scene().RunUpdate();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ComponentUpdatePass)->Unit(benchmark::kMicrosecond);

// The baseline: the same objects, the same virtual call, nothing else.
void BM_PlainVirtualLoop(benchmark::State& state) {
  TickerScene s;
  for (auto _ : state) {
    for (engine::Component* c : s.components) c->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

void BM_WaitingRoutinesFrame(benchmark::State& state) {
  engine::Runtime rt;
  std::vector<Waiter*> owners;
  for (int i = 0; i < 100; ++i) owners.push_back(engine::GameObject::Create("w")->AddComponent<Waiter>());
  for (int i = 0; i < kCount; ++i) owners[static_cast<std::size_t>(i % 100)]->StartRoutine(WaitLong());
  rt.Step(kFrame);
  for (auto _ : state) rt.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_WaitingRoutinesFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  engine::Runtime rt;
  rt.Step(kFrame);
  for (auto _ : state) rt.Step(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_TransformTweensFrame(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < kCount; ++i) {
    engine::Transform& t = engine::GameObject::Create("m")->transform();
    engine::DoLocalMoveX(t, 100, 1e6f)->SetLoops(-1, engine::LoopType::Yoyo);
  }
  rt.Step(kFrame);
  for (auto _ : state) rt.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TransformTweensFrame)->Unit(benchmark::kMicrosecond);

void BM_FloatTweensFrame(benchmark::State& state) {
  engine::Runtime rt;
  std::vector<float> values(kCount, 0.0f);
  for (int i = 0; i < kCount; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1, 1e6f)
        ->SetEase(engine::Ease::InOutSine)->SetLoops(-1);
  }
  rt.Step(kFrame);
  for (auto _ : state) rt.Step(kFrame);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FloatTweensFrame)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the figures the targets are stated in.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions the median stands for the benchmark; otherwise its one run.
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const std::string& name = r.run_name.function_name;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (median) medians_.insert(name);
      if (median || (r.run_type == Run::RT_Iteration && !medians_.count(name)))
        microseconds_[name] = r.GetAdjustedRealTime();  // in the run's unit (µs)
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto get = [&](const char* name) {
      auto it = microseconds_.find(name);
      return it == microseconds_.end() ? -1.0 : it->second;
    };
    const double plain = get("BM_PlainVirtualLoop");
    const double frame = get("BM_ComponentFrame");
    const double pass = get("BM_ComponentUpdatePass");
    std::printf("\n10,000 components: frame / plain loop = %.2f, update pass / plain loop = %.2f (goal: at most 1.5)\n",
                plain > 0 ? frame / plain : -1.0, plain > 0 ? pass / plain : -1.0);
    std::printf("10,000 waiting routines: %.1f us per frame (empty frame %.2f us)\n",
                get("BM_WaitingRoutinesFrame"), get("BM_EmptyFrame"));
    std::printf("10,000 running tweens: %.1f us per frame (transform moves), %.1f us (floats)\n",
                get("BM_TransformTweensFrame"), get("BM_FloatTweensFrame"));
  }

 private:
  std::map<std::string, double> microseconds_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
