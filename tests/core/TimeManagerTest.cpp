/*
 * Drives TimeManager and CoroutineManager through hand-stepped frames and checks when callbacks
 * run, how often, and what stopping does. The fixture owns an engine whose clock is a plain
 * variable, and a Phases component writes "update" and "end" into a shared log. Callbacks append
 * to the same log, so their place within the frame can be read from the order of entries. Game
 * time advances through Step() and StepFrames(), while the fake clock moves just when a test
 * changes it.
 */
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "core/CoroutineManager.h"
#include "core/TimeManager.h"
#include "platform/engine/Log.h"

namespace {

// Records the frame phases around the time service's callbacks.
struct Phases : engine::Component {
    std::vector<std::string>* out = nullptr;
    void OnUpdate() override { out->push_back("update"); }
    void OnEndOfFrame() override { out->push_back("end"); }
};

class TimeService : public ::testing::Test {
public:
    void SetUp() override {
        // Reads the member at each call, so work that adds to it appears to take time.
        e.SetClock([this] { return fakeNow; });
        tm = TimeManager::Instance();
        e.CreateObject("phases")->AddComponent<Phases>()->out = &log;
    }
    // Returns the entries so far and leaves the log empty, so consecutive frames can be checked
    // separately.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    engine::Engine e;
    double fakeNow = 100.0;
    std::vector<std::string> log;
    TimeManager* tm = nullptr;
};

TEST_F(TimeService, NothingRunsInsideTheCallAndEachWaitsForItsPoint) {
    struct Case {
        const char* name;
        std::function<engine::RoutineHandle(TimeService&)> start;
        std::vector<std::string> frame1;
    };
    // Expected orders: Defer runs after the updates but before the end-of-frame hook, and a
    // fixed-step callback runs before the updates because the 0.02 s frame includes a fixed step.
    std::vector<Case> cases = {
        {"Defer runs at the end of this frame",
         [](TimeService& t) { return t.tm->Defer([&t] { t.log.push_back("cb"); }); },
         {"update", "cb", "end"}},
        {"Delay(0) waits for the next frame",
         [](TimeService& t) { return t.tm->Delay([&t] { t.log.push_back("cb"); }, 0.0f); },
         {"update", "cb", "end"}},
        {"DeferFixedUpdate after the next fixed step",
         [](TimeService& t) { return t.tm->DeferFixedUpdate([&t] { t.log.push_back("cb"); }); },
         {"cb", "update", "end"}},
        {"DelayUntil checks from the next frame",
         [](TimeService& t) { return t.tm->DelayUntil([&t] { t.log.push_back("cb"); }, [] { return true; }); },
         {"update", "cb", "end"}},
        {"DelayUntil with a condition that owns state",
         [](TimeService& t) {
             // The local pointer is gone once this lambda returns, so the condition has to be
             // stored with its captured copy; a kept reference would dangle.
             auto owned = std::make_shared<int>(1);
             return t.tm->DelayUntil([&t] { t.log.push_back("cb"); }, [owned] { return *owned == 1; });
         },
         {"update", "cb", "end"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Take();
        c.start(*this);
        // The callback must not run inside the call that schedules it, even when its condition
        // already holds.
        EXPECT_TRUE(Take().empty());
        e.Step(0.02f);
        EXPECT_EQ(Take(), c.frame1);
        e.Step(0.02f);
        EXPECT_EQ(Take(), (std::vector<std::string>{"update", "end"}));  // once only
    }
}

TEST_F(TimeService, DeferFromInsideTheFrameStillRunsThisFrame) {
    struct Deferrer : engine::Component {
        TimeManager* tm;
        std::vector<std::string>* out;
        bool done = false;
        void OnUpdate() override {
            // Without this guard a new callback would be queued in each frame.
            if (done) return;
            done = true;
            tm->Defer([this] { out->push_back("deferred"); });
        }
    };
    auto* d = e.CreateObject("d")->AddComponent<Deferrer>();
    d->tm = tm;
    d->out = &log;
    e.Step(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"update", "deferred", "end"}));
}

TEST_F(TimeService, DelayCountsGameTimeAndStopPreventsTheCallback) {
    int fired = 0, stopped = 0;
    tm->Delay([&] { ++fired; }, 1.0f);
    auto h = tm->Delay([&] { ++stopped; }, 1.0f);
    // Both delays have 0.5 s left here, and one of them is then stopped.
    e.StepFrames(25, 0.02f);  // 0.5 s
    tm->Stop(h);
    e.SetTimeScale(0.5f);
    // 25 * 0.02 * 0.5 adds 0.25 s, for 0.75 s in total; unscaled time would have reached 1 s and
    // fired.
    e.StepFrames(25, 0.02f);  // 0.25 s game time
    EXPECT_EQ(fired, 0);
    // 26 * 0.01 brings the total to 1.01 s; the extra frame leaves room for rounding in the summed
    // float steps.
    e.StepFrames(26, 0.02f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(stopped, 0);
    tm->Stop(h);  // stopping again is harmless
    // An empty handle is accepted as well.
    tm->Stop({});
}

TEST_F(TimeService, ThrottledByCountSpreadsSlicesOverFrameEnds) {
    struct Case {
        int total, perFrame;
        std::vector<std::vector<int>> slices;  // in the call, then after each end of frame
    };
    // For 5 items at 2 per frame, 0 and 1 run in the call, 2 and 3 in the next frame, and 4 in the
    // one after. The trailing empty slices check that nothing runs after the last index; a zero or
    // negative total runs nothing.
    for (auto c : std::vector<Case>{{5, 2, {{0, 1}, {2, 3}, {4}}},
                                    {4, 2, {{0, 1}, {2, 3}, {}}},
                                    {3, 10, {{0, 1, 2}, {}}},
                                    {0, 2, {{}, {}}},
                                    {-1, 2, {{}, {}}}}) {
        SCOPED_TRACE(testing::Message() << c.total << "/" << c.perFrame);
        std::vector<int> got;
        auto h = tm->ProcessThrottledByCount(c.total, c.perFrame, [&](int i) { got.push_back(i); });
        EXPECT_EQ(got, c.slices[0]);
        for (size_t s = 1; s < c.slices.size(); ++s) {
            got.clear();
            e.Step(0.01f);
            EXPECT_EQ(got, c.slices[s]);
        }
        // The callback refers to a vector local to this pass, so the routine must be over before
        // the next one.
        EXPECT_FALSE(h.IsRunning());  // no yield after the last index
    }
}

TEST_F(TimeService, ThrottledByTimeUsesTheClock) {
    // every callback takes 10 ms of the fake clock
    std::vector<int> got;
    auto work = [&](int i) {
        got.push_back(i);
        fakeNow += 0.010;
    };
    tm->ProcessThrottledByTime(6, 0.025f, work);
    // The budget is checked after an item, so it can be overrun: 10 and 20 ms continue, 30 ms
    // stops.
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2}));  // 30 ms >= 25 ms after index 2
    e.Step(0.01f);
    // The budget starts afresh with each slice, which leaves room for three more items.
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    got.clear();
    // 50 items take 0.5 s of fake time, far below the budget.
    tm->ProcessThrottledByTime(50, 1000.0f, work);  // a huge budget runs all in the call
    EXPECT_EQ(got.size(), 50u);
}

TEST_F(TimeService, RateLimitPerName) {
    struct Step {
        float advance;
        const char* name;
        bool expected;
    };
    // The limit is 2 s per name. "x" passes at 0 and is refused at 1.0, while "y" has its own
    // timer. At 2.02 "x" passes again, so the refusal at 1.0 did not restart the wait.
    for (auto s : std::vector<Step>{{0.0f, "x", true},
                                    {0.0f, "x", false},
                                    {1.0f, "x", false},
                                    {0.0f, "y", true},
                                    {1.02f, "x", true},
                                    {0.0f, "x", false}}) {
        SCOPED_TRACE(testing::Message() << s.advance << " " << s.name);
        // Adding 0.5 rounds to the nearest frame; a quotient just under 51 would otherwise be cut
        // to 50.
        int frames = static_cast<int>(s.advance / 0.02f + 0.5f);
        e.StepFrames(frames, 0.02f);
        EXPECT_EQ(tm->RateLimit(s.name, 2.0f), s.expected);
    }
}

TEST_F(TimeService, ThrowingCallbackEndsOnlyItsRoutine) {
    engine::LogCapture logs;
    int ok = 0;
    // Queued first, so the second callback proves that the exception does not stop the rest of the
    // same frame.
    tm->Defer([] { throw std::runtime_error("callback failed"); });
    tm->Defer([&] { ++ok; });
    e.Step(0.01f);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(logs.Contains("callback failed"));
    EXPECT_FALSE(tm->Defer(nullptr).IsRunning());  // an empty callback is skipped
}

TEST_F(TimeService, EnhancedCoroutine) {
    auto* cm = CoroutineManager::Instance();
    int steps = 0;
    // The coroutine keeps the reference across its suspension, so the counter must outlive the
    // routine. It adds one when first resumed and another a frame later.
    auto counted = [](int& n) -> engine::Routine {
        ++n;
        co_await engine::NextFrame{};
        ++n;
    };
    auto stoppedEarly = cm->StartEnhancedCoroutine(counted(steps));
    // Stopped before its first step, so even the first increment must not happen.
    stoppedEarly->Stop();
    e.StepFrames(3, 0.01f);
    EXPECT_EQ(steps, 0);  // never advanced
    EXPECT_FALSE(stoppedEarly->IsRunning());

    auto runs = cm->StartEnhancedCoroutine(counted(steps));
    EXPECT_EQ(steps, 0);  // first step one frame after creation
    EXPECT_TRUE(runs->IsRunning());
    e.Step(0.01f);
    EXPECT_EQ(steps, 1);
    e.Step(0.01f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(runs->IsRunning());  // finished by itself

    // The count stands at 2 here: the first step makes it 3, and stopping must prevent the
    // increment to 4.
    auto stopMid = cm->StartEnhancedCoroutine(counted(steps));
    e.Step(0.01f);
    cm->StopEnhancedCoroutine(stopMid.get());
    e.StepFrames(2, 0.01f);
    EXPECT_EQ(steps, 3);
}

}  // namespace
