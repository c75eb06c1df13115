#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tasks/pattern/PatternBaseTaskWidget.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

Vector2 ButtonAt(taskbench::TaskBench& bench, int id) { return bench.CentreOf("Button" + std::to_string(id + 1)); }

std::vector<LightIndicatorState> Lights(const PatternBaseTaskWidget& w) {
    std::vector<LightIndicatorState> out;
    for (auto& l : w.lightIndicatorManager->lightIndicators) out.push_back(l->lightState);
    return out;
}

TEST(PatternTaskWidget, RightPressesLightGreenAndAWrongOneReplaysTheSequence) {
    using L = LightIndicatorState;
    taskbench::TaskBench bench;
    auto* w = bench.Open<PatternTaskWidget>("PatternTaskWidget");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->simonSaysPatterns.size(), 4u);
    for (const auto& p : w->simonSaysPatterns) EXPECT_TRUE(p.GetId() >= 0 && p.GetId() < 4);
    bench.StepFor(1.5f);
    EXPECT_FALSE(bench.Screenshot("PatternTaskWidget").empty());
    bench.Click(ButtonAt(bench, w->simonSaysPatterns[0].GetId()));
    EXPECT_EQ(w->currentPositionInPattern, 0) << "presses during the display are ignored";
    ASSERT_TRUE(bench.StepUntil([&] { return w->canCheckPattern; }, 30));

    bench.Click(ButtonAt(bench, w->simonSaysPatterns[0].GetId()));
    bench.Click(ButtonAt(bench, w->simonSaysPatterns[1].GetId()));
    EXPECT_EQ(Lights(*w), (std::vector<L>{L::Success, L::Success, L::Off, L::Off}));
    bench.Click(ButtonAt(bench, (w->simonSaysPatterns[2].GetId() + 1) % 4));  // wrong third press
    EXPECT_EQ(Lights(*w), (std::vector<L>{L::Success, L::Success, L::Error, L::Off}));
    EXPECT_FALSE(w->canCheckPattern);
    bench.Click(ButtonAt(bench, w->simonSaysPatterns[0].GetId()));
    EXPECT_EQ(w->currentPositionInPattern, 2) << "ignored until the replay ends";
    bench.StepFor(0.25f);
    EXPECT_EQ(Lights(*w), (std::vector<L>{L::Off, L::Off, L::Off, L::Off}));
    EXPECT_EQ(w->currentPositionInPattern, 0);
    ASSERT_TRUE(bench.StepUntil([&] { return w->canCheckPattern; }, 30));
    for (int i = 0; i < 4; ++i) bench.Click(ButtonAt(bench, w->simonSaysPatterns[static_cast<size_t>(i)].GetId()));
    EXPECT_EQ(bench.completed, 1);
    EXPECT_TRUE(w->isCompleted);
}

TEST(PatternTextWidget, StagesGrowAndAWrongPressReplaysOnlyTheCurrentStage) {
    taskbench::TaskBench bench;
    auto* w = bench.Open<PatternTextWidget>("PatternTextWidget");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->idToPattern.size(), 4u);
    const auto& full = w->simonSaysPattern;
    auto press = [&](size_t i) { bench.Click(ButtonAt(bench, full[i].GetId())); };
    ASSERT_TRUE(bench.StepUntil([&] { return w->canCheckPattern; }, 30));
    press(0);
    EXPECT_EQ(w->currentPattern, 2);
    EXPECT_FALSE(w->canCheckPattern) << "the next stage is shown first";
    ASSERT_TRUE(bench.StepUntil([&] { return w->canCheckPattern; }, 30));
    press(0);
    bench.Click(ButtonAt(bench, (full[1].GetId() + 1) % 4));  // wrong in stage 2
    EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_Wrong"));
    EXPECT_EQ(w->currentPattern, 2) << "stage 2 again";
    EXPECT_TRUE(w->patternToIsCompleted[0]) << "done stages stay done";
    ASSERT_TRUE(bench.StepUntil([&] { return w->canCheckPattern; }, 30));
    press(0);
    press(1);
    ASSERT_TRUE(bench.StepUntil([&] { return w->canCheckPattern; }, 30));
    EXPECT_FALSE(bench.Screenshot("PatternTextWidget").empty());
    for (size_t i = 0; i < 3; ++i) press(i);
    ASSERT_TRUE(bench.StepUntil([&] { return w->canCheckPattern; }, 30));
    for (size_t i = 0; i < 4; ++i) press(i);
    EXPECT_EQ(bench.completed, 1);
}

}  // namespace
