/*
 * Checks the easing functions, then tweens and sequences on a timeline driven by hand, without an
 * engine. The fixture makes its own manager current, the tweens and sequences built in a test are
 * advanced by it, and the test moves time with Step, Update or Goto. Each tween writes through its
 * setter into a local float, which is compared with a value worked out by hand. These floats are
 * captured by reference, so a tween must be finished or killed before its float goes out of scope
 * if the manager is still to be updated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/Tweens.h"

using namespace tween;

namespace {

// A manager made current for one test, driven by hand.
class TweenTimelineTest : public ::testing::Test {
protected:
    // The free functions, such as NewSequence, Kill and KillAll, take no manager and work on the
    // current one, so it has to be set before a test builds anything.
    void SetUp() override { TweenManager::SetCurrent(&manager); }
    // The current pointer is cleared here because the manager is a member and dies with the
    // fixture right after.
    void TearDown() override { TweenManager::SetCurrent(nullptr); }

    // Builds a tween that reads and writes v through lambdas. The linear ease makes expected
    // values plain proportions of time. The returned pointer may be dropped: the manager keeps a
    // running tween alive.
    std::shared_ptr<ValueTween<float>> FloatTo(float& v, float end, float duration) {
        auto t = To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
    // Gives scaled and unscaled time the same advance. Tests that need the two clocks to differ
    // call Update directly.
    void Step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) manager.Update(dt, dt);
    }

    TweenManager manager;
};

TEST(EaseTest, EndpointsMidpointsAndNames) {
    // Walks the enum by number, so an ease added between Linear and InOutBounce is covered too: it
    // must start at 0, end at 1 and survive the trip through its name.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-5f);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // An Out curve is its In curve turned round, 1 - In(1 - t): at half time InCubic gives 0.125
    // and OutCubic 0.875. The Back curves leave the range from 0 to 1 on purpose, so results must
    // not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
    // Flash: the overshoot is the flash count; an odd count ends at 1, an even one at 0.
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f, 3.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f, 2.0f), 0.0f, 1e-5f);
    // Two flashes are one way up and one way down, so the peak of 1 lies at half time.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f, 2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::OutFlash, 1.0f, 2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::InFlash, 0.0f, 4.0f), 0.0f, 1e-5f);
    // An unknown name gives an empty optional, not some default ease.
    EXPECT_FALSE(EaseFromName("OutWobble").has_value());
    EXPECT_EQ(EaseFromName("InOutFlash"), Ease::InOutFlash);
}

// A scale sequence: leading delay 0.3, tween delay 0.2, duration 0.5, no loop.
TEST_F(TweenTimelineTest, DelayedTweenInsideDelayedSequence) {
    // Starting at 7, unlike both ends, shows that From writes its value before the first update.
    float scale = 7.0f;
    auto seq = NewSequence();
    seq->SetDelay(0.3f);
    auto t = FloatTo(scale, 1.0f, 0.5f);
    t->From(0.0f).SetDelay(0.2f);
    seq->Append(t);
    int completed = 0;
    seq->OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(scale, 0.0f);  // the from-value is applied when built
    EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
    struct Sample {
        float time;
        float expected;
    };
    // Times here are absolute. The tween starts at 0.3 + 0.2 = 0.5 s, so at 0.6 s it has done 0.1
    // of 0.5 s and stands at 0.2. The sample at 1.5 s checks that completion is not reported
    // twice.
    const Sample samples[] = {{0.1f, 0}, {0.3f, 0}, {0.5f, 0}, {0.6f, 0.2f}, {0.75f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.0f}};
    float now = 0.0f;
    for (const auto& s : samples) {
        Step(s.time - now);
        now = s.time;
        SCOPED_TRACE(s.time);
        EXPECT_NEAR(scale, s.expected, 1e-4f);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(seq->IsActive());
}

// The looping form: interval prepended, tween joined at 0, endless.
TEST_F(TweenTimelineTest, LoopingSequenceCycleIsTheLongerSpan) {
    struct Case {
        float initialDelay, loopDuration, tweenDelay, duration, cycle;
    };
    // A sequence's delay is part of its cycle. In the first case 0.3 + 1.0 = 1.3 outlasts the
    // tween's 0.2 + 0.5 = 0.7; in the second the tween's 0.5 + 1.0 = 1.5 outlasts the interval of
    // 0.2.
    const Case cases[] = {{0.3f, 1.0f, 0.2f, 0.5f, 1.3f}, {0.0f, 0.2f, 0.5f, 1.0f, 1.5f}};
    for (const auto& c : cases) {
        float v = 0.0f;
        auto seq = NewSequence();
        seq->SetDelay(c.initialDelay);
        auto t = FloatTo(v, 1.0f, c.duration);
        t->From(0.0f).SetDelay(c.tweenDelay);
        // After a prepend the next Join is placed at 0, so the tween runs alongside the interval
        // and not after it.
        seq->PrependInterval(c.loopDuration).Join(t).SetLoops(-1);
        // Passing false asks for the length of a single cycle, which is finite even though the
        // sequence loops without end.
        EXPECT_FLOAT_EQ(seq->Duration(false), c.cycle);
        // In each cycle the tween runs from tweenDelay to tweenDelay + duration.
        for (int cycle = 0; cycle < 3; ++cycle) {
            float base = c.cycle * cycle;
            seq->Goto(base + c.tweenDelay + c.duration * 0.5f);
            EXPECT_NEAR(v, 0.5f, 1e-3f) << cycle;
        }
        seq->Kill();
    }
}

TEST_F(TweenTimelineTest, LoopTypes) {
    struct Case {
        LoopType type;
        std::vector<std::pair<float, float>> samples;
    };
    // At exactly 1.0 the value is still the end of the first loop, not the start of the second. At
    // 1.25 Yoyo is on its way back, at 0.75, while Incremental adds each loop to the last, so 2.25
    // s gives 2.25.
    const Case cases[] = {
        {LoopType::Restart, {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.25f, 0.25f}, {2.5f, 0.5f}}},
        {LoopType::Yoyo, {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.25f, 0.75f}, {2.0f, 0.0f}, {2.5f, 0.5f}}},
        {LoopType::Incremental, {{0.5f, 0.5f}, {1.5f, 1.5f}, {2.25f, 2.25f}}},
    };
    for (const auto& c : cases) {
        float v = 0.0f;
        auto t = FloatTo(v, 1.0f, 1.0f);
        t->SetLoops(-1, c.type);
        float now = 0.0f;
        for (auto [time, expected] : c.samples) {
            Step(time - now);
            now = time;
            EXPECT_NEAR(v, expected, 1e-4f) << static_cast<int>(c.type) << " at " << time;
        }
        // The tween is endless and writes to v, which ends with this pass of the loop, so it must
        // be killed before the next pass updates the manager.
        t->Kill();
    }
    // A finite yoyo of 2 loops ends back at the start and completes.
    float v = 0.0f;
    int completed = 0;
    auto t = FloatTo(v, 1.0f, 1.0f);
    t->SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // This runs 2.5 s against a total of 2 s. OnComplete must fire once for the whole tween, not
    // once per loop.
    Step(0.5f, 5);
    EXPECT_NEAR(v, 0.0f, 1e-5f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTimelineTest, SequenceAppendJoinInsertAndCallbacks) {
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> log;
    auto seq = NewSequence();
    seq->Append(FloatTo(a, 1.0f, 1.0f));         // [0, 1]
    seq->Append(FloatTo(b, 1.0f, 1.0f));         // [1, 2]
    seq->Join(FloatTo(c, 1.0f, 0.5f));           // [1, 1.5]: joins the last placed
    seq->Insert(0.25f, FloatTo(d, 1.0f, 0.5f));  // [0.25, 0.75]
    // The step from 1.25 to 1.75 passes over 1.5, yet the callback must see c as it is at 1.5, at
    // its end value of 1. Items that end at a callback's time are therefore applied before it
    // runs.
    seq->InsertCallback(1.5f, [&] { log.push_back("mid@" + std::to_string(c)); });
    seq->AppendCallback([&] { log.push_back("end"); });
    seq->OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 2.0f);
    struct Sample {
        float time;
        float a, b, c, d;
    };
    const Sample samples[] = {
        {0.25f, 0.25f, 0, 0, 0},    {0.5f, 0.5f, 0, 0, 0.5f}, {1.0f, 1, 0, 0, 1},
        {1.25f, 1, 0.25f, 0.5f, 1}, {1.75f, 1, 0.75f, 1, 1},  {2.0f, 1, 1, 1, 1},
    };
    float now = 0;
    for (const auto& s : samples) {
        Step(s.time - now);
        now = s.time;
        SCOPED_TRACE(s.time);
        EXPECT_NEAR(a, s.a, 1e-4f);
        EXPECT_NEAR(b, s.b, 1e-4f);
        EXPECT_NEAR(c, s.c, 1e-4f);
        EXPECT_NEAR(d, s.d, 1e-4f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"mid@1.000000", "end", "complete"}));
}

TEST_F(TweenTimelineTest, PrependPushesItemsAndNextJoinStartsAtZero) {
    float a = 0, b = 0, p = 0;
    auto seq = NewSequence();
    seq->Append(FloatTo(a, 1.0f, 1.0f));
    seq->PrependInterval(0.5f);            // a now [0.5, 1.5]
    seq->Join(FloatTo(b, 1.0f, 0.5f));     // [0, 0.5]
    seq->Prepend(FloatTo(p, 1.0f, 1.0f));  // p [0, 1], everything else +1
    // The last prepend moves b to [1, 1.5] and a to [1.5, 2.5]. The three jumps below then land
    // half way through p, b and a in turn.
    EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
    seq->Goto(0.5f);
    EXPECT_NEAR(p, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    seq->Goto(1.25f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    EXPECT_NEAR(a, 0.0f, 1e-4f);
    seq->Goto(2.0f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
}

TEST_F(TweenTimelineTest, SequenceEaseShapesWholeTimelineAndRestartRewinds) {
    float v = 0.0f;
    auto seq = NewSequence();
    seq->Append(FloatTo(v, 1.0f, 1.0f));
    seq->Append(FloatTo(v, 3.0f, 1.0f));  // starts from whatever v holds at 1.0
    // The ease bends the progress of the whole sequence: 1.0 of 2.0 s is half, InQuad makes that
    // 0.25, and 0.25 of 2.0 s is 0.5 s, half way through the first tween.
    seq->SetEase(Ease::InQuad);
    seq->Goto(1.0f);  // eased: timeline at 0.5
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    seq->Goto(2.0f);
    EXPECT_NEAR(v, 3.0f, 1e-4f);
    seq->Kill();

    float w = 0.0f;
    auto loop = NewSequence();
    loop->Append(FloatTo(w, 1.0f, 1.0f));
    loop->Append(FloatTo(w, 3.0f, 1.0f));
    loop->SetLoops(-1);
    Step(0.5f, 4);  // 2.0: end of cycle 0
    EXPECT_NEAR(w, 3.0f, 1e-4f);
    Step(0.5f);  // 0.5 into cycle 1: rewound, not from 3
    EXPECT_NEAR(w, 0.5f, 1e-4f);
    Step(1.0f);  // 1.5: second tween again from 1
    // From 1, half way to 3 is 2. A start value left over from the end of the previous cycle would
    // give 3 instead.
    EXPECT_NEAR(w, 2.0f, 1e-4f);
}

TEST_F(TweenTimelineTest, KillWithAndWithoutCompletion) {
    struct Case {
        bool endless;
        bool complete;
        float expected;
        int completes;
    };
    // Every case is killed at 1 s of 2 s, when v is 5. An endless tween has no final value to jump
    // to, so asking for completion changes nothing there.
    const Case cases[] = {
        {false, true, 10.0f, 1},  // finite: jumps to its end and completes
        {false, false, 5.0f, 0},  // stays where it is
        {true, true, 5.0f, 0},    // endless: stays where it is, no completion
        {true, false, 5.0f, 0},
    };
    for (const auto& c : cases) {
        float v = 0.0f;
        int completes = 0, kills = 0;
        auto t = FloatTo(v, 10.0f, 2.0f);
        if (c.endless) t->SetLoops(-1, LoopType::Yoyo);
        t->OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Step(1.0f);
        t->Kill(c.complete);
        SCOPED_TRACE(testing::Message() << c.endless << c.complete);
        EXPECT_NEAR(v, c.expected, 1e-4f);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t->IsActive());
        // A dead tween ignores everything.
        t->OnKill([&] { kills += 100; });
        t->Kill(true);
        Step(1.0f);
        // A callback accepted after death and then run would have raised the count to 101.
        EXPECT_EQ(kills, 1);
        EXPECT_NEAR(v, c.expected, 1e-4f);
    }
    // A finished tween ran complete then kill once; killing it afterwards does nothing.
    float v = 0;
    std::vector<std::string> log;
    auto t = FloatTo(v, 1.0f, 0.5f);
    t->OnComplete([&] { log.push_back("complete"); }).OnKill([&] { log.push_back("kill"); });
    Step(1.0f);
    t->Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
    // Kill with completion of a sequence still in its delay applies every end value.
    float x = 0;
    auto seq = NewSequence();
    seq->SetDelay(1.0f);
    seq->Append(FloatTo(x, 4.0f, 1.0f));
    // The tween has not started yet, so completion has to run through the whole timeline and not
    // just stop the delay.
    seq->Kill(true);
    EXPECT_FLOAT_EQ(x, 4.0f);
}

TEST_F(TweenTimelineTest, ByTargetOperations) {
    int targetA = 0, targetB = 0;
    float a1 = 0, a2 = 0, b = 0, free = 0;
    FloatTo(a1, 1.0f, 1.0f)->SetTarget(&targetA);
    auto endless = FloatTo(a2, 1.0f, 1.0f);
    endless->SetLoops(-1).SetTarget(&targetA);
    FloatTo(b, 1.0f, 1.0f)->SetTarget(&targetB);
    FloatTo(free, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_TRUE(manager.IsTweening(&targetA));
    EXPECT_EQ(manager.Complete(&targetB), 1);
    EXPECT_FLOAT_EQ(b, 1.0f);
    // Both tweens on this target count as killed, but only the finite one reaches its end; the
    // endless one stays at 0.5.
    EXPECT_EQ(Kill(&targetA, true), 2);
    EXPECT_FLOAT_EQ(a1, 1.0f);
    EXPECT_NEAR(a2, 0.5f, 1e-4f);
    EXPECT_FALSE(manager.IsTweening(&targetA));
    Step(0.25f);
    EXPECT_NEAR(free, 0.75f, 1e-4f);
    EXPECT_NEAR(a2, 0.5f, 1e-4f);
    // Only the tween without a target is left, since b was finished by Complete and the other two
    // were killed.
    EXPECT_EQ(KillAll(), 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTimelineTest, DelayedCallsAndTimeChoice) {
    std::vector<std::string> log;
    auto real = DelayedCall(1.0f, [&] { log.push_back("real"); });
    // The last argument, false, puts this call on scaled time; without it a delayed call runs on
    // unscaled time, as the first one shows.
    auto game = DelayedCall(
        1.0f, [&] { log.push_back("game"); }, false);
    EXPECT_TRUE(real->IsDelayedCall());
    manager.Update(0.0f, 1.0f);  // paused game time, real time runs
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    auto dropped = DelayedCall(5.0f, [&] { log.push_back("dropped"); });
    auto forced = DelayedCall(5.0f, [&] { log.push_back("forced"); });
    dropped->Kill();
    // Completing runs the callback at once, so "forced" is logged before the next update brings
    // "game". The killed call never logs.
    forced->Complete();
    manager.Update(1.0f, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "forced", "game"}));
    // A float tween on unscaled time ignores a zero time scale.
    float v = 0;
    FloatTo(v, 1.0f, 1.0f)->SetUpdate(true);
    manager.Update(0.0f, 0.5f);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
}

TEST_F(TweenTimelineTest, ChangesFromInsideCallbacks) {
    float v = 0, w = 0;
    std::shared_ptr<ValueTween<float>> second;
    auto first = FloatTo(v, 1.0f, 0.5f);
    first->OnComplete([&] { second = FloatTo(w, 1.0f, 1.0f); });
    Step(0.5f);
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(w, 0.0f);  // created during the update: advanced from the next one
    Step(0.5f);
    EXPECT_NEAR(w, 0.5f, 1e-4f);
    // Killing a tween from its own update callback stops it at once.
    float u = 0;
    std::shared_ptr<ValueTween<float>> self;
    self = FloatTo(u, 1.0f, 1.0f);
    int updates = 0;
    self->OnUpdate([&] {
        ++updates;
        self->Kill();
    });
    Step(0.25f, 3);
    EXPECT_EQ(updates, 1);
    EXPECT_NEAR(u, 0.25f, 1e-4f);
    // Custom curve and relative end.
    float r = 2.0f;
    auto rel = FloatTo(r, 3.0f, 1.0f);
    // With SetRelative the end is the start plus 3, so 5. At half time the cubic curve gives 0.125
    // of that distance.
    rel->SetRelative().SetEase([](float t) { return t * t * t; });
    Step(0.5f);
    EXPECT_NEAR(r, 2.0f + 3.0f * 0.125f, 1e-4f);
}

// A finished sequence leaves every item on its own end value, whatever float rounding of the
// items' start times and lengths does to the sequence's total.
TEST_F(TweenTimelineTest, AFinishedSequenceLeavesItsItemsOnTheirEndValues) {
    for (int i = 0; i < 200; ++i) {
        // Holds from 0.1 s to about 0.44 s give 200 different sums of start and length, each
        // rounding in its own way. The longest sequence takes about 0.75 s, well inside the 120
        // frames allowed below.
        const float hold = 0.1f + 0.00173f * static_cast<float>(i);
        SCOPED_TRACE(hold);
        float v = -60;
        bool done = false;
        auto up = FloatTo(v, 120, 0.15f);
        up->SetEase(Ease::OutExpo);
        auto down = FloatTo(v, -60, 0.15f);
        down->SetEase(Ease::OutExpo);
        down->SetDelay(hold);
        auto seq = NewSequence();
        seq->Append(up).Append(down);
        seq->OnComplete([&] { done = true; });
        for (int frame = 0; frame < 120 && !done; ++frame) Step(1.0f / 60);
        // Completion is checked first because v also starts at -60: a sequence that never ran
        // would pass the value check alone.
        ASSERT_TRUE(done);
        EXPECT_FLOAT_EQ(v, -60);
    }
}

}  // namespace
