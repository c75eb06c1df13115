/*
 * Times one manager's update of 200 endless tweens that write into a shared float vector. The
 * manager is made current before the tweens are created and unset before it goes out of scope, so
 * no dangling pointer stays behind.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/Tweens.h"

using namespace tween;

// One frame of 200 running tweens: 150 plain float tweens, 50 inside 10 looping sequences.
static void BM_Advance200Tweens(benchmark::State& state) {
    TweenManager manager;
    TweenManager::SetCurrent(&manager);
    // Sized once: the tweens keep raw pointers into it, so it must not reallocate.
    std::vector<float> values(200, 0.0f);
    for (int i = 0; i < 150; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 2.0f)
            ->SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    for (int s = 0; s < 10; ++s) {
        auto seq = NewSequence();
        for (int j = 0; j < 5; ++j) {
            // Slots 150 to 199; s = 9, j = 4 gives 199.
            float* v = &values[static_cast<size_t>(150 + s * 5 + j)];
            auto t = To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 0.4f);
            if (j % 2 == 0)
                seq->Append(t);
            else
                seq->Join(t);
        }
        seq->SetLoops(-1, LoopType::Restart);
    }
    for (auto _ : state) {
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_Advance200Tweens);
