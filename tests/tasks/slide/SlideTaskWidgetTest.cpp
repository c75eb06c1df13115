#include <gtest/gtest.h>

#include "tasks/slide/SlideTaskWidget.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct SlideFixture : ::testing::Test {
    taskbench::TaskBench bench;
    SlideTaskWidget* w = nullptr;
    HUDCardSlide* card = nullptr;
    void SetUp() override {
        w = bench.Open<SlideTaskWidget>("SlideTaskWidget");
        ASSERT_NE(w, nullptr);
        card = w->slideElement.Get();
        bench.Step();
        bench.Step();
    }
    Vector2 CardAt() const {
        auto p = card->GetTransform().Position();
        return {p.x, p.y};
    }
    // Taps the resting card and waits for it to reach the track.
    void SendToTrack() {
        bench.Click(CardAt());
        EXPECT_EQ(card->lastState, HUDCardSlideFlags::Slide);
        bench.StepFor(0.65f);
        ASSERT_EQ(card->lastState, HUDCardSlideFlags::Sliding);
    }
    // Swipes from the track's start to a fraction of it in `seconds`, rests there, and lifts.
    void Swipe(float fraction, float seconds, float rest = 0) {
        const auto s = card->SlideStart(), e = card->SlideEnd();
        const Vector2 from{s.x, s.y}, to{s.x + (e.x - s.x) * fraction, s.y};
        bench.Press(from);
        const int moves = 10;
        for (int i = 1; i <= moves; ++i) {
            bench.MoveTo(from + (to - from) * (static_cast<float>(i) / moves));
            bench.StepFor(seconds / moves - 1.0f / 60);
        }
        bench.StepFor(rest);
        bench.Release(to);
    }
    int Failures() const {
        int n = 0;
        for (auto h : bench.haptics->played) n += h == haptics::HapticType::Failure;
        return n;
    }
};

TEST_F(SlideFixture, ATapSendsTheCardToTheTrackAndAGoodSwipeThenTheButtonCompletes) {
    EXPECT_FALSE(bench.Screenshot("SlideTaskWidget").empty());
    SendToTrack();
    EXPECT_NEAR(CardAt().x, card->SlideStart().x, 0.5f);
    Swipe(1.0f, 0.8f);
    EXPECT_FALSE(card->canDrag) << "a good swipe freezes the card at the end";
    EXPECT_NEAR(w->deltaTime, 0.8f, 0.1f);
    EXPECT_NEAR(CardAt().x, card->SlideEnd().x, 0.5f);
    EXPECT_EQ(bench.completed, 0) << "the final step is the mini-game's";
    bench.Click(bench.CentreOf("Button"));
    EXPECT_EQ(bench.completed, 1);
    bench.StepFor(0.75f);
    EXPECT_FALSE(w->IsVisible());
}

TEST_F(SlideFixture, SwipesOutsideTheWindowOrShortOfTheEndFailAndGlideBack) {
    struct Case {
        const char* name;
        float fraction, seconds, rest;
    };
    const Case cases[] = {
        {"too fast", 1.0f, 0.15f, 0},
        {"lifted before the end", 0.7f, 0.8f, 0},
        {"resting at the end too long", 1.0f, 0.6f, 1.2f},
    };
    SendToTrack();
    int failures = 0;
    for (const auto& c : cases) {
        Swipe(c.fraction, c.seconds, c.rest);
        EXPECT_EQ(Failures(), ++failures) << c.name;
        EXPECT_TRUE(card->canDrag) << c.name;
        bench.StepFor(1.25f);
        EXPECT_NEAR(CardAt().x, card->SlideStart().x, 0.5f) << c.name << ": back at the start";
        EXPECT_EQ(card->FillAmount(), 0) << c.name;
    }
}

TEST_F(SlideFixture, DraggingOffTheTrackFollowsTheProjectionOfTheFinger) {
    SendToTrack();
    const auto s = card->SlideStart(), e = card->SlideEnd();
    bench.Press({s.x, s.y});
    bench.MoveTo({s.x + (e.x - s.x) * 0.5f, s.y + 300});
    EXPECT_NEAR(card->FillAmount(), 0.5f, 0.01f);
    EXPECT_NEAR(CardAt().y, s.y, 0.5f);
    bench.MoveTo({e.x + 500, s.y - 200});
    EXPECT_FLOAT_EQ(card->FillAmount(), 1);
    bench.Release({e.x + 500, s.y - 200});
}

}  // namespace
