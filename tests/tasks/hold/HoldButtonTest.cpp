#include <gtest/gtest.h>

#include <string>

#include "tasks/hold/HoldButtonXTimesTaskWidget.h"
#include "tasks/hold/HoldTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct HoldFixture : ::testing::Test {
  taskbench::TaskBench bench;
  HoldButtonTaskWidget* w = nullptr;
  Vector2 button;
  void Open(bool inverted = false, float time = 1) {
    w = bench.Open<HoldButtonTaskWidget>("HoldButtonTaskWidget");
    ASSERT_NE(w, nullptr);
    w->requieredTime = time;
    w->invertProgresBar = inverted;
    w->endMovmentSound = "SFX_HoldStop";
    w->Hide(true);
    w->Show(false);
    bench.Step();
    button = bench.CentreOf("Button");
  }
  float Fill() const { return w->progressBarImage->FillAmount(); }
};

TEST_F(HoldFixture, HoldingFillsReleasingDrainsAndAFullBarCompletes) {
  Open(false, 2);
  EXPECT_FLOAT_EQ(Fill(), 0);
  bench.Press(button);
  bench.StepFor(1.0f);
  EXPECT_NEAR(w->progressValue, 0.5f, 0.03f);
  EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_PushButton"));
  EXPECT_FALSE(bench.Screenshot("HoldButtonTaskWidget").empty());
  bench.Release(button);
  EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_HoldStop"));
  bench.StepFor(0.5f);
  EXPECT_NEAR(w->progressValue, 0.25f, 0.03f) << "drains at the same rate";
  bench.Press(button);
  bench.StepFor(0.5f);
  EXPECT_NEAR(w->progressValue, 0.5f, 0.03f) << "resumes where it was";
  EXPECT_EQ(bench.completed, 0);
  bench.StepFor(1.1f);
  EXPECT_EQ(bench.completed, 1);
  EXPECT_TRUE(w->completed);
  EXPECT_FALSE(w->button->interactable);
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_MinigameStepDone"));

  bench.audio->started.clear();
  bench.Release(button);
  bench.StepFor(0.2f);
  EXPECT_FALSE(bench.Played("Sounds/SFX/SFX_HoldStop")) << "no end sound after completion";
  EXPECT_FLOAT_EQ(Fill(), 1) << "the bar stays full";
  bench.StepFor(0.6f);
  EXPECT_FALSE(w->IsVisible()) << "closed after the contract's delay";
}

TEST_F(HoldFixture, ARequiredTimeOfOneFillsInAboutASecond) {
  Open(false, 1);
  bench.Press(button);
  bench.StepFor(0.9f);
  EXPECT_EQ(bench.completed, 0);
  bench.StepFor(0.15f);
  EXPECT_EQ(bench.completed, 1);
}

TEST_F(HoldFixture, AnInvertedBarEmptiesWhileHeldAndRefillsWhenReleased) {
  Open(true, 1);
  EXPECT_FLOAT_EQ(w->progressValue, 1);
  bench.Press(button);
  bench.StepFor(0.5f);
  EXPECT_NEAR(w->progressValue, 0.5f, 0.03f);
  bench.Release(button);
  bench.StepFor(0.25f);
  EXPECT_NEAR(w->progressValue, 0.75f, 0.03f);
  bench.Press(button);
  bench.StepFor(0.9f);
  EXPECT_EQ(bench.completed, 1) << "an empty bar completes";
}

TEST(HoldButtonXTimesTaskWidget, ThreeFillsCloseTheClampsAndTheRocketFliesBeforeCompleting) {
  taskbench::TaskBench bench;
  auto* w = bench.Open<HoldButtonXTimesTaskWidget>("HoldButtonXTimesTaskWidget");
  ASSERT_NE(w, nullptr);
  bench.StepFor(0.8f);
  EXPECT_EQ(w->timesRemaningText->GetText(), "x3");
  const Vector2 button = bench.CentreOf("Button");
  const char* points[] = {"Sounds/SFX/SFX_5pts", "Sounds/SFX/SFX_10pts", "Sounds/SFX/SFX_20pts"};
  for (int fill = 1; fill <= 3; ++fill) {
    bench.Press(button);
    bench.StepFor(1.6f);
    EXPECT_EQ(w->timesFilled, fill);
    EXPECT_TRUE(bench.Played(points[fill - 1])) << fill;
    EXPECT_EQ(w->timesRemaningText->GetText(), "x" + std::to_string(3 - fill));
    auto* clamp = w->connections[fill - 1]->connectionExtent.Get();
    bench.StepFor(0.6f);
    EXPECT_EQ(clamp->AnchoredPosition(), (Vector2{60, 0})) << "clamp " << fill << " closed";
    if (fill < 3) {
      EXPECT_FLOAT_EQ(w->progressValue, 0) << "holding on does not start the next fill";
      if (fill == 1) EXPECT_FALSE(bench.Screenshot("HoldButtonXTimesTaskWidget").empty());
    }
    bench.Release(button);
  }
  EXPECT_TRUE(w->completed);
  EXPECT_EQ(bench.completed, 0) << "only after the fly-out";
  EXPECT_TRUE(bench.StepUntil([&] { return bench.completed == 1; }, 30));
  EXPECT_TRUE(bench.Played("Sounds/SFX/Minigames/Tokio/SFX_FlappyShipSuccess"));
  EXPECT_NEAR(w->rocketRectTransform->AnchoredPosition().x, -1000, 1);
}

}  // namespace
