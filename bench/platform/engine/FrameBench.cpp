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

struct Idle : engine::Component {};
struct Follower : engine::Component {
    float acc = 0.0f;
    void OnLateUpdate() override { acc += 1.0f; }
};

// One frame of 4,000 components shaped like a round's: a tenth with an update hook, a sixteenth
// with a late one, the rest without per-frame hooks, and a third on inactive objects.
void BM_FrameOfMostlyIdleComponents(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 400; ++i) {
        engine::GameObject* root = e.CreateObject("r");
        if (i % 3 == 0) root->SetActive(false);
        for (int k = 0; k < 9; ++k) {
            engine::GameObject* g = e.CreateObject("c", &root->GetTransform());
            if (k == 0)
                g->AddComponent<Ticker>();
            else if (k == 1 && i % 3 != 1)
                g->AddComponent<Follower>();
            else
                g->AddComponent<Idle>();
        }
        root->AddComponent<Idle>();
    }
    e.Step(0.0f);
    for (auto _ : state) e.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_FrameOfMostlyIdleComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
