#include <gtest/gtest.h>

#include <string>

#include "tasks/sabotage/RitualSabotageTaskWidget.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct RitualFixture : ::testing::Test {
    taskbench::TaskBench bench;
    RitualSabotageTaskWidget* w = nullptr;
    void SetUp() override {
        w = bench.OpenRepair<RitualSabotageTaskWidget>("RitualSabotageTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    void DropHeads() {
        const Vector2 altar = bench.CentreOf("Altar");
        for (int i = 1; i <= 3; ++i) bench.Drag(bench.CentreOf("Head" + std::to_string(i)), altar, 8);
        bench.StepFor(0.35f);
    }
    void LightCandles() {
        for (int i = 1; i <= 4; ++i) bench.Click(bench.CentreOf("Candle" + std::to_string(i)));
    }
};

TEST_F(RitualFixture, HeadsCandlesThenTheStirIsHeldWhilePressed) {
    ASSERT_EQ(w->subTasks.size(), 3u);
    EXPECT_FALSE(bench.Screenshot("RitualSabotageTaskWidget").empty());
    const Vector2 stick = bench.CentreOf("Stick");
    bench.Press(stick);
    bench.Release(stick);
    EXPECT_EQ(bench.held, 0) << "the stick is inert until its step";

    const Vector2 home = bench.CentreOf("Head1");
    bench.Drag(home, home + Vector2{100, 0}, 6);  // far from the altar: glides home
    bench.StepFor(0.2f);
    EXPECT_NEAR(bench.CentreOf("Head1").x, home.x, 0.5f);
    DropHeads();
    EXPECT_EQ(w->currentSubTaskId, 1);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(bench.Find("Head" + std::to_string(i))->ActiveSelf()) << "faded out";
    LightCandles();
    bench.Click(bench.CentreOf("Candle1"));  // lit: nothing more
    EXPECT_EQ(w->currentSubTaskId, 2);
    EXPECT_TRUE(bench.Find("Flame")->ActiveSelf());

    bench.Press(stick);
    EXPECT_EQ(bench.held, 1);
    EXPECT_TRUE(w->stirTask->loopSource);
    bench.StepFor(0.5f);
    EXPECT_NEAR(w->stirTask->stickParent->EulerAngles().z, 45, 2) << "the pivot turns while held";
    bench.Release(stick);
    EXPECT_EQ(bench.released, 1);
    EXPECT_FALSE(w->stirTask->loopSource) << "the stir loop stops";
}

TEST_F(RitualFixture, ReopeningBringsTheHeadsBackAtFullAlpha) {
    DropHeads();
    ASSERT_EQ(w->currentSubTaskId, 1);
    w->Hide(false);
    w->Show(false);
    for (int i = 1; i <= 3; ++i) {
        auto* head = bench.Find("Head" + std::to_string(i));
        EXPECT_TRUE(head->ActiveSelf());
        EXPECT_FLOAT_EQ(head->GetComponent<ui::Image>()->color.a, 1);
    }
    DropHeads();
    EXPECT_EQ(w->currentSubTaskId, 1) << "all three heads count again";
}

}  // namespace
