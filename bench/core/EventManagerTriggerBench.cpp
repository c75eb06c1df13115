/*
 * Measures what one event trigger costs with 1, 10 and 100 listening components, each subscribed
 * to the shared event manager before timing starts.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "core/EventManager.h"

namespace {

struct BenchEvent : GameEvent {
    int value = 0;
};

struct Sink : engine::Component {
    int64_t sum = 0;
    void OnBench(const BenchEvent& e) { sum += e.value; }
};

void BM_Trigger(benchmark::State& state) {
    engine::Engine e;
    auto* bus = EventManager::Instance();
    std::vector<Sink*> sinks;
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = e.CreateObject("sink")->AddComponent<Sink>();
        bus->AddListener(s, &Sink::OnBench);
        sinks.push_back(s);
    }
    BenchEvent ev;
    for (auto _ : state) {
        ev.value++;
        bus->Trigger(ev);
    }
    benchmark::DoNotOptimize(sinks.front()->sum);
    // Counts triggers, not deliveries: with 100 listeners an iteration is still one item, though
    // it makes 100 calls.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Trigger)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
