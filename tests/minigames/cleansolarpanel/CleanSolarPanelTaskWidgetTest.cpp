/*
 * Tests the solar panel game, where plugging in a cable enables a button and holding that button
 * fills a progress bar. Each test builds its own CleanSolarPanel helper, which opens the widget
 * either as a normal task or as a repair, and PlugCable has to come before any press that should
 * count. A full bar completes the normal task and closes the widget, while in a repair it is
 * reported as held and the widget stays open until it is hidden.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/cleansolarpanel/CleanSolarPanelTaskWidget.h"
#include "minigames/cleansolarpanel/CleanSolarPanelTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

constexpr const char* kStepDone = "Sounds/SFX/SFX_MinigameStepDone";
constexpr const char* kPush = "Sounds/SFX/SFX_PushButton";
constexpr const char* kLoop = "Sounds/SFX/SFX_SolarPanelCleanLoop";

struct CleanSolarPanel {
    taskbench::TaskBench bench{CleanSolarPanelTemplates::Register};
    CleanSolarPanelTaskWidget* w = nullptr;
    // The repair flag picks how the bench opens the widget, and with it whether a full bar raises
    // completed or held. gtest's ASSERT macros cannot be used in a constructor, so a test that
    // wants to stop on a null w has to check it itself.
    explicit CleanSolarPanel(bool repair = false) {
        w = repair ? bench.OpenRepair<CleanSolarPanelTaskWidget>("CleanSolarPanelTaskWidget")
                   : bench.Open<CleanSolarPanelTaskWidget>("CleanSolarPanelTaskWidget");
        bench.Step();
    }
    // Counts exact clip names. The std::string wrapper makes the comparison go by text rather than
    // by pointer.
    int Count(const char* clip) const {
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), std::string(clip)));
    }
    float Fill() const { return w->progressBarImage->FillAmount(); }
    void PlugCable() {
        const engine::Vector2 socket = bench.CentreOf("Socket");
        bench.Drag(bench.CentreOf("Cable"), socket + engine::Vector2{0, 0}, 15);
        bench.Step();
    }
    engine::Vector2 Button() const { return bench.CentreOf("CleanButton"); }
};

TEST(CleanSolarPanel, PluggingTheCableThenHoldingTheButtonFillsTheBarAndCompletes) {
    CleanSolarPanel c;
    ASSERT_NE(c.w, nullptr);
    ASSERT_NE(c.w->powerCable.Get(), nullptr);
    EXPECT_FALSE(c.bench.Screenshot("CleanSolarPanelTaskWidget").empty());
    EXPECT_FALSE(c.w->cleanerButton->interactable);
    EXPECT_FALSE(c.bench.Find("CanCleanImage")->ActiveSelf());
    c.PlugCable();
    ASSERT_TRUE(c.w->canClean);
    EXPECT_TRUE(c.w->cleanerButton->interactable);
    EXPECT_TRUE(c.bench.Find("CanCleanImage")->ActiveSelf());
    // Sibling index 0 is drawn first in the UI, so the plugged cable lies beneath its later
    // siblings. The reopening test expects index 3 again.
    EXPECT_EQ(c.bench.Find("CableArea")->GetTransform().GetSiblingIndex(), 0) << "behind the machine";
    // Either of the two plug sounds is accepted, so the test does not depend on which one is
    // played.
    const bool plug = c.bench.Played("Sounds/SFX/Minigames/Spaceship/SFX_ReactorKeysCablePlug1") ||
                      c.bench.Played("Sounds/SFX/Minigames/Spaceship/SFX_ReactorKeysCablePlug2");
    EXPECT_TRUE(plug);
    // The cable goes on moving after it is plugged in, so time is stepped for 1.1 seconds before
    // its resting place of (0, 27) is read.
    c.bench.StepFor(1.1f);
    const auto sunk = c.w->powerCable->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(sunk.x, 0, 0.5f);
    EXPECT_NEAR(sunk.y, 27, 0.5f);
    c.bench.Press(c.Button());
    EXPECT_TRUE(c.bench.Played(kPush));
    EXPECT_TRUE(c.w->fillingAudioSource);
    c.bench.StepFor(0.5f);
    // Half a second gives half a bar, so a full one takes about 1 second. The wait of up to 1
    // second below therefore leaves ample room for the remaining half.
    EXPECT_NEAR(c.Fill(), 0.5f, 0.05f);
    c.bench.Screenshot("CleanSolarPanelTaskWidget_Cleaning");
    EXPECT_TRUE(c.bench.StepUntil([&] { return c.bench.completed == 1; }, 1));
    c.bench.Release(c.Button());
    EXPECT_TRUE(c.w->completed);
    EXPECT_EQ(c.bench.held, 0);
    EXPECT_EQ(c.Count(kStepDone), 2) << "once by the game, once by the held report";
    EXPECT_FALSE(c.w->cleanerButton->interactable);
    EXPECT_FALSE(c.w->fillingAudioSource);
    EXPECT_TRUE(c.bench.StepUntil([&] { return c.bench.closed == 1; }, 2));
}

TEST(CleanSolarPanel, TheButtonDoesNothingBeforeTheCableIsPlugged) {
    CleanSolarPanel c;
    // Taking the number of sounds before the press lets the check below prove that the disabled
    // button adds none, whatever was played while opening.
    const size_t sounds = c.bench.SoundsPlayed().size();
    c.bench.Press(c.Button());
    c.bench.StepFor(1.5f);
    c.bench.Release(c.Button());
    EXPECT_EQ(c.Fill(), 0);
    EXPECT_EQ(c.bench.SoundsPlayed().size(), sounds);
    EXPECT_EQ(c.bench.completed, 0);
}

TEST(CleanSolarPanel, ReleasingDrainsAtTheSameRate) {
    CleanSolarPanel c;
    c.PlugCable();
    ASSERT_TRUE(c.w->canClean);
    c.bench.Press(c.Button());
    c.bench.StepFor(0.6f);
    c.bench.Release(c.Button());
    c.bench.StepFor(0.2f);
    // 0.6 seconds of filling less 0.2 seconds of draining leaves 0.4, which holds only if both run
    // at the same speed.
    EXPECT_NEAR(c.Fill(), 0.4f, 0.05f);
    EXPECT_FALSE(c.w->fillingAudioSource) << "no draining loop is set";
    c.bench.Press(c.Button());
    // From 0.4, another 0.5 seconds brings the bar to about 0.9, so it must not be complete yet.
    // The last 0.1 then fits well within the 0.25 seconds allowed next.
    c.bench.StepFor(0.5f);
    EXPECT_EQ(c.bench.completed, 0);
    EXPECT_TRUE(c.bench.StepUntil([&] { return c.bench.completed == 1; }, 0.25f)) << "another 0.6 s";
    c.bench.Release(c.Button());
    // After completion presses and releases are ignored and no loop plays.
    const int pushes = c.Count(kPush), loops = c.Count(kLoop);
    c.bench.Press(c.Button());
    c.bench.StepFor(0.3f);
    c.bench.Release(c.Button());
    EXPECT_EQ(c.Count(kPush), pushes);
    EXPECT_EQ(c.Count(kLoop), loops);
}

TEST(CleanSolarPanel, OpenedByARepairTheFullBarHoldsAndReopeningStartsOver) {
    CleanSolarPanel c(/*repair=*/true);
    c.PlugCable();
    c.bench.Press(c.Button());
    ASSERT_TRUE(c.bench.StepUntil([&] { return c.bench.held == 1; }, 2));
    c.bench.Release(c.Button());
    EXPECT_EQ(c.bench.completed, 0);
    // Letting go and waiting a second shows that a held bar neither completes the task nor closes
    // the widget by itself.
    c.bench.StepFor(1);
    EXPECT_TRUE(c.w->IsVisible());
    // Hiding is what gives up the hold: released goes to 1 here, before the widget is shown again
    // and has to start from an empty bar and an unplugged cable.
    c.w->Hide(false);
    EXPECT_EQ(c.bench.released, 1);
    c.w->Show(false);
    c.bench.Step();
    EXPECT_FALSE(c.w->canClean);
    EXPECT_FALSE(c.w->completed);
    EXPECT_FALSE(c.w->cleanerButton->interactable);
    EXPECT_EQ(c.Fill(), 0);
    EXPECT_FALSE(c.w->powerCable->IsCompleted());
    EXPECT_EQ(c.bench.Find("CableArea")->GetTransform().GetSiblingIndex(), 3) << "above the machine";
}

}  // namespace
