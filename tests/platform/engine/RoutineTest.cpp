/*
 * Pins down when coroutine routines run inside an engine frame and how they end. The tests attach
 * a component to an object, start a routine on it, step the engine by hand and compare a
 * transcript or counters. Starting runs the body at once up to its first suspension; later steps
 * resume it at the point its awaitable names. Stopping, nesting, exceptions and an inactive owner
 * are covered as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

using engine::Engine;

// A routine needs a component as its owner, and this is the smallest one.
struct Host : engine::Component {};

// Steps of a frame as seen by a routine: which hook point each resumption fell in.
struct Tracer : engine::Component {
    // Shared with the routine under test, so hooks and resumptions land in one list in the order
    // they happen. It must be set before the first step, since the hooks use it unchecked.
    std::vector<std::string>* out = nullptr;
    void OnUpdate() override { out->push_back("update"); }
    void OnEndOfFrame() override { out->push_back("endhook"); }
    void OnFixedUpdate() override { out->push_back("fixed"); }
};

TEST(Routines, EachAwaitableResumesAtItsPoint) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<engine::Routine(Lines&)> make;
        // A frame in which the routine does nothing reads fixed, update, endhook, so the place of
        // "R" shows both the frame and the point of resumption.
        Lines twoFrames;  // transcript of the two frames after the start
    };
    std::vector<Case> cases = {
        {"next frame",
         [](Lines& o) -> engine::Routine {
             co_await engine::NextFrame{};
             o.push_back("R");
         },
         {"fixed", "update", "R", "endhook", "fixed", "update", "endhook"}},
        {"end of frame",
         [](Lines& o) -> engine::Routine {
             // Resumes after the updates but ahead of the end-of-frame hooks, which is why the
             // transcript equals that of a NextFrame wait.
             co_await engine::EndOfFrame{};
             o.push_back("R");
         },
         {"fixed", "update", "R", "endhook", "fixed", "update", "endhook"}},
        {"fixed step",
         [](Lines& o) -> engine::Routine {
             // Falls between the fixed hook and the update, earlier in the frame than the other
             // awaitables here.
             co_await engine::NextFixedStep{};
             o.push_back("R");
         },
         {"fixed", "R", "update", "endhook", "fixed", "update", "endhook"}},
        {"zero seconds",
         [](Lines& o) -> engine::Routine {
             // A zero wait still suspends: the body goes on in the next frame's update phase, not
             // inside the starting call.
             co_await engine::Seconds{0};
             o.push_back("R");
         },
         {"fixed", "update", "R", "endhook", "fixed", "update", "endhook"}},
        {"two frames",
         [](Lines& o) -> engine::Routine {
             co_await engine::NextFrame{};
             // Begun while the first frame is resuming routines, this wait must not be satisfied
             // by that same frame, so "R" appears only in the second one.
             co_await engine::NextFrame{};
             o.push_back("R");
         },
         {"fixed", "update", "endhook", "fixed", "update", "R", "endhook"}},
        {"end of frame twice",
         [](Lines& o) -> engine::Routine {
             co_await engine::EndOfFrame{};
             co_await engine::EndOfFrame{};
             o.push_back("R");
         },
         {"fixed", "update", "endhook", "fixed", "update", "R", "endhook"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Lines out;
        auto* tr = e.CreateObject("t")->AddComponent<Tracer>();
        tr->out = &out;
        tr->StartRoutine(c.make(out));
        EXPECT_TRUE(out.empty());  // nothing after the first await runs inside the call
        e.StepFrames(2, 0.02f);    // one fixed step per frame
        EXPECT_EQ(out, c.twoFrames);
    }
}

TEST(Routines, SecondsScaledRealAndPredicate) {
    Engine e;
    auto* h = e.CreateObject("h")->AddComponent<Host>();
    int scaled = 0, real = 0, until = 0;
    bool flag = false;
    h->StartRoutine([](int& n) -> engine::Routine {
        // Counts game time: at scale 0.5 the first ten steps of 0.1 s add up to 0.5 s, and the
        // next ten reach 1.0 s.
        co_await engine::Seconds{1.0f};
        ++n;
    }(scaled));
    h->StartRoutine([](int& n) -> engine::Routine {
        // Ignores the time scale, so the first ten steps are enough.
        co_await engine::RealSeconds{1.0f};
        ++n;
    }(real));
    h->StartRoutine([](int& n, bool& f) -> engine::Routine {
        // The predicate refers to the test's own variable, so setting the flag later is seen the
        // next time the condition is polled.
        co_await engine::Until{[&f] { return f; }};
        ++n;
    }(until, flag));
    e.SetTimeScale(0.5f);
    e.StepFrames(10, 0.1f);  // 1 s real, 0.5 s game
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(until, 0);
    flag = true;
    e.StepFrames(10, 0.1f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(until, 1);
}

TEST(Routines, StopByHandleOwnerDestroyAndDeactivation) {
    struct Case {
        const char* name;
        std::function<void(Engine&, Host&, engine::RoutineHandle&)> stop;
    };
    std::vector<Case> cases = {
        {"handle", [](Engine&, Host& h, engine::RoutineHandle& r) { h.StopRoutine(r); }},
        {"all", [](Engine&, Host& h, engine::RoutineHandle&) { h.StopAllRoutines(); }},
        {"owner destroyed", [](Engine& e, Host& h, engine::RoutineHandle&) { e.Destroy(&h); }},
        {"object destroyed", [](Engine& e, Host& h, engine::RoutineHandle&) { e.Destroy(&h.GetGameObject()); }},
        {"object deactivated", [](Engine&, Host& h, engine::RoutineHandle&) { h.GetGameObject().SetActive(false); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        auto* h = e.CreateObject("h")->AddComponent<Host>();
        int ticks = 0;
        bool destroyedLocal = false;
        // A local of the routine whose destructor sets the flag. A stop that merely ceased to
        // resume the coroutine, without destroying its frame, would leave the flag false.
        struct Flag {
            bool* f;
            ~Flag() { *f = true; }
        };
        auto handle = h->StartRoutine([](int& n, bool& d) -> engine::Routine {
            Flag guard{&d};
            for (;;) {
                ++n;
                co_await engine::NextFrame{};
            }
        }(ticks, destroyedLocal));
        EXPECT_EQ(ticks, 1);  // ran to the first await
        e.Step(0.01f);
        EXPECT_EQ(ticks, 2);
        EXPECT_TRUE(handle.IsRunning());
        // No step comes between the stop and the checks, so each way of stopping has to take
        // effect at once, Destroy included. After the destroy cases h must not be used again,
        // while the handle must still answer.
        c.stop(e, *h, handle);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_TRUE(destroyedLocal);  // its frame is gone
        e.StepFrames(3, 0.01f);
        EXPECT_EQ(ticks, 2);
    }
}

TEST(Routines, NestedRoutineAndSelfStop) {
    Engine e;
    auto* h = e.CreateObject("h")->AddComponent<Host>();
    std::vector<int> order;
    auto child = [](std::vector<int>& o) -> engine::Routine {
        o.push_back(2);
        co_await engine::NextFrame{};
        o.push_back(3);
    };
    auto handle = h->StartRoutine([](std::vector<int>& o, auto child) -> engine::Routine {
        o.push_back(1);
        // Awaiting a routine runs the child straight to its own first await, hence {1, 2} before
        // any step. When the child finishes, the parent goes on in the same frame, so a single
        // step yields 3 and 4 together.
        co_await child(o);
        o.push_back(4);
    }(order, child));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    e.Step(0.01f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(e.RunningRoutineCount(), 0u);

    // Declared ahead of the routine so that its address can be passed in. It is assigned when
    // StartRoutine returns, which is why the body waits a frame before it reads *me.
    engine::RoutineHandle self;
    int after = 0;
    self = h->StartRoutine([](Host* host, engine::RoutineHandle* me, int& n) -> engine::Routine {
        co_await engine::NextFrame{};
        // The routine is stopped while its own body is still executing, so the frame must not be
        // freed under it. The await that follows is not resumed and n stays 0.
        host->StopRoutine(*me);
        co_await engine::NextFrame{};
        ++n;
    }(h, &self, after));
    e.StepFrames(3, 0.01f);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(self.IsRunning());
}

TEST(Routines, ExceptionEndsOnlyThatRoutine) {
    engine::LogCapture logs;
    Engine e;
    auto* h = e.CreateObject("h")->AddComponent<Host>();
    int other = 0;
    auto bad = h->StartRoutine([]() -> engine::Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("routine broke");
    }());
    h->StartRoutine([](int& n) -> engine::Routine {
        for (;;) {
            co_await engine::NextFrame{};
            ++n;
        }
    }(other));
    // The exception is thrown during the first step. It must not escape from the step or hold up
    // the second routine, which counts once in each of the two frames.
    e.StepFrames(2, 0.01f);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(logs.Contains("routine broke"));
    EXPECT_EQ(other, 2);

    // nested: the parent sees the child's exception
    bool caught = false;
    h->StartRoutine([](bool& c) -> engine::Routine {
        try {
            // The child's failure surfaces at this co_await, in the step that resumed the child,
            // so an ordinary try block around it catches it.
            co_await []() -> engine::Routine {
                co_await engine::NextFrame{};
                throw std::runtime_error("inner");
            }();
        } catch (const std::runtime_error&) {
            c = true;
        }
    }(caught));
    e.Step(0.01f);
    EXPECT_TRUE(caught);
}

TEST(Routines, InactiveOwnerStartsNothing) {
    engine::LogCapture logs;
    Engine e;
    auto* g = e.CreateObject("h");
    auto* h = g->AddComponent<Host>();
    g->SetActive(false);
    int n = 0;
    // The body has no await before the increment, so if it were started at all, n would already be
    // 1 when the call returns. The caller still gets a handle, one that is not running.
    auto handle = h->StartRoutine([](int& x) -> engine::Routine {
        ++x;
        co_return;
    }(n));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(logs.Contains("cannot start"));
}

}  // namespace
