#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace {

struct Ticker : engine::Component {
  float acc = 0.0f;
  void OnUpdate() override { acc += 1.0f; }
};

// One frame of 10,000 components with a per-frame hook (each on its own object).
void BM_FrameOf10kComponents(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < 10000; ++i) e.CreateObject("t")->AddComponent<Ticker>();
  e.Step(0.0f);  // first frame runs the start hooks
  for (auto _ : state) e.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOf10kComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
