/*
 * Checks that work posted from other threads runs inside the engine's step at fixed points: frame
 * items before the update hooks, fixed-step items before the fixed hooks. Each test takes the
 * queue from an engine and posts to it, then steps the engine or drains the queue to see what ran.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

struct FixedCounter : engine::Component {
    std::vector<std::string>* out = nullptr;
    void OnFixedUpdate() override { out->push_back("fixed"); }
    void OnUpdate() override { out->push_back("update"); }
};

TEST(MainThreadQueue, PostsFromOtherThreadsRunAtTheirPoint) {
    engine::Engine e;
    std::vector<std::string> out;
    e.CreateObject("c")->AddComponent<FixedCounter>()->out = &out;
    auto q = e.MainThread();
    std::thread worker([&] {
        q->PostToFixedStep([&] { out.push_back("net"); });
        q->PostToFrame([&] { out.push_back("gateway"); });
    });
    worker.join();
    e.Step(0.01f);  // no fixed step in this frame: the fixed queue waits
    EXPECT_EQ(out, (std::vector<std::string>{"gateway", "update"}));
    out.clear();
    // The two 0.01 s frames add up to one 0.02 s fixed step, so the waiting item runs now, ahead
    // of the component's hook.
    e.Step(0.01f);
    EXPECT_EQ(out, (std::vector<std::string>{"net", "fixed", "update"}));
}

TEST(MainThreadQueue, ManyThreadsNothingLostAndThrowingItemLogged) {
    engine::LogCapture logs;
    engine::Engine e;
    auto q = e.MainThread();
    std::atomic<int> ran{0};
    int onMain = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                q->PostToFrame([&] {
                    // A plain int is enough because items run one after another on the thread that
                    // calls Step, not on the posters.
                    ++onMain;
                    ran++;
                });
        });
    q->PostToFrame([] { throw std::runtime_error("bad item"); });
    for (auto& t : threads) t.join();
    e.Step(0.01f);
    // 4 threads times 250 posts; the throwing item must not stop the rest.
    EXPECT_EQ(ran.load(), 1000);
    EXPECT_EQ(onMain, 1000);
    EXPECT_TRUE(logs.Contains("bad item"));
}

TEST(MainThreadQueue, PostingAfterTheEngineIsGoneIsDropped) {
    // The shared pointer keeps the queue alive past its engine.
    std::shared_ptr<engine::MainThreadQueue> q;
    int ran = 0;
    {
        engine::Engine e;
        q = e.MainThread();
    }
    q->PostToFrame([&] { ++ran; });
    EXPECT_EQ(q->DrainFrame(), 0u);
    EXPECT_EQ(ran, 0);
}

}  // namespace
