/*
 * Plays the robot-filling task through its widget: hold the button until the bar is full, then tap
 * the connector that lights up. The fixture opens the widget from its registered template, and the
 * tests press, step time and check the bar, outlines, sounds and completion count. One test
 * follows the way to completion; the other checks taps made too early, a bar that drains after an
 * early release, and a widget that is hidden and shown again.
 */
#include <gtest/gtest.h>

#include "minigames/robot/FillRobotTaskWidget.h"
#include "minigames/robot/RobotTemplates.h"
#include "tasks/pieces/UIOutline.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Color;

constexpr const char* kStepDone = "Sounds/SFX/SFX_MinigameStepDone";

struct FillRobot : ::testing::Test {
    // The templates are registered as the bench is built, which has to happen before Open asks for
    // the widget by name.
    taskbench::TaskBench bench{RobotTemplates::Register};
    FillRobotTaskWidget* w = nullptr;
    void SetUp() override {
        w = bench.Open<FillRobotTaskWidget>("FillRobotTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    struct Outline {
        Color color;
        float thickness;
    };
    // Checks that hold for each outline in this task are kept here: only colour and thickness
    // vary. The off keyword is expected even for a lit outline of thickness 3, so the keyword does
    // not tell whether an outline is visible. A failed ASSERT leaves just this helper and the
    // calling test goes on.
    static void ExpectOutline(ui::Image* image, Outline want, const char* what) {
        ASSERT_NE(image, nullptr) << what;
        render::Material* m = image->Material().get();
        ASSERT_NE(m, nullptr) << what;
        EXPECT_EQ(m->GetColor(UIOutline::kColor), want.color) << what;
        EXPECT_FLOAT_EQ(m->GetFloat(UIOutline::kThickness), want.thickness) << what;
        EXPECT_FLOAT_EQ(m->GetFloat(UIOutline::kHighlight), 0) << what;
        EXPECT_FLOAT_EQ(m->GetFloat(UIOutline::kIntensity, 0), 1) << what;
        EXPECT_TRUE(m->IsKeywordEnabled(UIOutline::kOff)) << what;
        EXPECT_FALSE(m->IsKeywordEnabled(UIOutline::kOn)) << what;
    }
    int StepDones() const {
        int n = 0;
        for (const auto& c : bench.SoundsPlayed()) n += c == kStepDone;
        return n;
    }
};

TEST_F(FillRobot, HoldingFillsTheBarAndTappingTheLitConnectorCompletes) {
    EXPECT_FALSE(bench.Screenshot("FillRobotTaskWidget").empty());
    HUDClickableElement* plug = w->fuelConector.Get();
    EXPECT_EQ(plug->GetRequieredCliks(), 1);
    EXPECT_FALSE(plug->GetInteractable());
    ExpectOutline(w->robotImage.Get(), {w->fillStartColor, 3}, "robot at rest");
    ExpectOutline(w->fuelConectorImage.Get(), {Color::White(), 0}, "connector at rest");
    // With one shared material, lighting the connector would recolour the robot too.
    EXPECT_NE(w->robotImage.Get()->Material(), w->fuelConectorImage.Get()->Material()) << "private copies";

    const auto button = bench.CentreOf("Button");
    bench.Press(button);
    // The pointer stays down while time is stepped. The widget's completed flag means that the bar
    // is full; the bench's counter of the same name means that the whole task is done.
    ASSERT_TRUE(bench.StepUntil([&] { return w->completed; }, 3));
    EXPECT_FLOAT_EQ(w->progressBarImage.Get()->FillAmount(), 1);
    EXPECT_FALSE(w->button.Get()->interactable);
    EXPECT_TRUE(plug->GetInteractable());
    EXPECT_EQ(StepDones(), 1);
    ExpectOutline(w->fuelConectorImage.Get(), {{1, 0.92f, 0.016f, 1}, 3}, "connector lit");
    // The release comes after the bar is full, so it must not start the draining that an early
    // release does.
    bench.Release(button);
    bench.StepFor(0.5f);
    EXPECT_FLOAT_EQ(w->progressBarImage.Get()->FillAmount(), 1) << "a full bar does not drain";
    EXPECT_EQ(bench.completed, 0);
    bench.Screenshot("FillRobotTaskWidgetConnector");

    bench.Click(bench.CentreOf("FuelConector"));
    EXPECT_EQ(bench.completed, 1);
    EXPECT_EQ(StepDones(), 2) << "once when the bar filled and once when plugged";
    ExpectOutline(w->robotImage.Get(), {{0, 1, 0, 1}, 3}, "robot plugged");
    ExpectOutline(w->fuelConectorImage.Get(), {Color::White(), 0}, "connector plugged");
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 3));
    // Checked again after the widget has closed, so closing must not report the task a second
    // time.
    EXPECT_EQ(bench.completed, 1);
}

TEST_F(FillRobot, TheConnectorIgnoresTapsUntilTheBarIsFull) {
    bench.Click(bench.CentreOf("FuelConector"));
    // The count stays at 0, so early taps are not saved up and cannot complete the task once the
    // connector lights.
    EXPECT_EQ(w->fuelConector.Get()->clickCount, 0);
    const auto button = bench.CentreOf("Button");
    bench.Press(button);
    // Half a second fills only part of the bar, which leaves something to drain after the release.
    bench.StepFor(0.5f);
    bench.Release(button);
    bench.Click(bench.CentreOf("FuelConector"));
    EXPECT_EQ(w->fuelConector.Get()->clickCount, 0);
    EXPECT_FALSE(w->completed);
    ASSERT_TRUE(bench.StepUntil([&] { return w->progressValue <= 0; }, 3)) << "an early release drains the bar";
    EXPECT_EQ(bench.completed, 0);
    EXPECT_EQ(StepDones(), 0);

    // Reopening after a full bar puts the connector out again.
    bench.Press(button);
    ASSERT_TRUE(bench.StepUntil([&] { return w->completed; }, 3));
    bench.Release(button);
    // Hides and shows the same widget object, so all state left by the full bar has to be reset by
    // the widget itself.
    w->Hide(true);
    w->Show(false);
    bench.Step();
    EXPECT_FALSE(w->completed);
    EXPECT_FALSE(w->fuelConector.Get()->GetInteractable());
    EXPECT_TRUE(w->button.Get()->interactable);
    ExpectOutline(w->fuelConectorImage.Get(), {Color::White(), 0}, "connector reset");
    // The earlier full bar no longer counts: a tap on the connector after reopening must not
    // complete the task.
    bench.Click(bench.CentreOf("FuelConector"));
    EXPECT_EQ(bench.completed, 0);
}

}  // namespace
