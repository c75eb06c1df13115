// The render thread: jobs run on one thread of its own, in the order asked, start first and stop
// last.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/render/RenderThread.h"

namespace {

TEST(RenderThreadTest, JobsRunInOrderOnTheThreadBetweenStartAndStop) {
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> ran;  // touched only on the thread, read once it is done
    std::vector<std::thread::id> on;
    {
        render::RenderThread thread(
            [&] {
                ran.push_back(0);
                on.push_back(std::this_thread::get_id());
            },
            [&] {
                ran.push_back(-1);
                on.push_back(std::this_thread::get_id());
            });
        for (int i = 1; i <= 50; ++i)
            thread.Post([&, i] {
                ran.push_back(i);
                on.push_back(std::this_thread::get_id());
            });
        // A call runs after what was posted before it and is done when it returns.
        size_t seen = 0;
        thread.Call([&] { seen = ran.size(); });
        EXPECT_EQ(seen, 51u);
        // Posted from the thread itself: runs at once, inside the job.
        thread.Call([&] {
            thread.Post([&] { ran.push_back(100); });
            ran.push_back(101);
        });
        for (int i = 0; i < 20; ++i) thread.Post([&, i] { ran.push_back(200 + i); });
        thread.Wait();
        EXPECT_EQ(ran.size(), 73u);
        // Left pending: run before the thread stops.
        for (int i = 0; i < 20; ++i) thread.Post([&, i] { ran.push_back(300 + i); });
    }
    std::vector<int> expected{0};
    for (int i = 1; i <= 50; ++i) expected.push_back(i);
    expected.push_back(100);
    expected.push_back(101);
    for (int i = 0; i < 20; ++i) expected.push_back(200 + i);
    for (int i = 0; i < 20; ++i) expected.push_back(300 + i);
    expected.push_back(-1);
    EXPECT_EQ(ran, expected);
    ASSERT_FALSE(on.empty());
    EXPECT_NE(on.front(), caller);
    for (const std::thread::id id : on) EXPECT_EQ(id, on.front());
}

}  // namespace
