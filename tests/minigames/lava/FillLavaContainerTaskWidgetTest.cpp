/*
 * Takes the lava jar through its cycle: place it, hold the fill button until it is full, start the
 * scan, wait, and take the jar out. The wait is measured from a start time kept in the bench's
 * state and not in the widget, so it goes on while the widget is closed, and a reopening picks up
 * the remaining seconds or goes straight to the picking state. Placing and filling are different:
 * a reopening during them starts over with a reset jar. Completion is reported when the jar has
 * moved out, and the state then returns to placing.
 */
#include <gtest/gtest.h>

#include "minigames/lava/FillLavaContainerTaskWidget.h"
#include "minigames/lava/LavaTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using State = FillLavaContainerTaskWidget::TaskState;

struct LavaFixture : ::testing::Test {
    taskbench::TaskBench bench{LavaTemplates::Register};
    FillLavaContainerTaskWidget* w = nullptr;
    void SetUp() override {
        w = bench.Open<FillLavaContainerTaskWidget>("FillLavaContainerTaskWidget");
        ASSERT_NE(w, nullptr);
        // A wait of 5 s is the base for the timer texts below; tests that need another length
        // change it before they start the scan.
        bench.state->hasGlobalWaitTime = true;
        bench.state->globalWaitTime = 5;
        bench.Step();
    }
    bool Shown(const char* name) const { return bench.Find(name)->ActiveSelf(); }
    ui::Button* Fill() const { return w->fillButton->GetButtonReference(); }
    // The picture's fill amount runs from 0.235 for an empty jar to 0.765 for a full one, not from
    // 0 to 1.
    float Lava() const { return w->containerToFill->containerFill->FillAmount(); }
    // Filling takes about 3 s of holding, so 3.3 s fills the jar with some margin and 1.5 s fills
    // half of it.
    void HoldFill(float seconds) {
        bench.Press(bench.CentreOf("FillButton"));
        bench.StepFor(seconds);
        bench.Release(bench.CentreOf("FillButton"));
    }
    void FillAndScan() {
        // The fill button does not react until the jar has been placed by this click.
        bench.Click(bench.CentreOf("ContainerToFill"));
        HoldFill(3.3f);
        ASSERT_TRUE(w->scanButton->interactable);
        bench.Click(bench.CentreOf("ScanButton"));
        ASSERT_EQ(w->currentState, State::Scanning);
    }
    void Reopen() {
        w->Hide(true);
        w->Show(false);
        bench.Step();
    }
};

TEST_F(LavaFixture, PlaceFillScanWaitAndTakeTheJar) {
    EXPECT_TRUE(Shown("FillButton"));
    EXPECT_FALSE(Fill()->interactable);
    EXPECT_TRUE(Shown("ScanButton"));
    EXPECT_FALSE(w->scanButton->interactable);
    EXPECT_FALSE(Shown("SelectButton"));
    EXPECT_FALSE(Shown("Timer"));
    EXPECT_FALSE(Shown("ComeBack"));
    EXPECT_FALSE(Shown("ContainerLedOn"));
    for (auto& p : w->propContainers) {
        EXPECT_TRUE(p.propContainer->containerOn->ActiveSelf());
        EXPECT_TRUE(p.ledOn->ActiveSelf());
    }
    EXPECT_FALSE(bench.Screenshot("FillLavaContainerTaskWidget").empty());

    bench.Click(bench.CentreOf("ContainerToFill"));
    EXPECT_TRUE(Fill()->interactable);
    HoldFill(3.3f);
    EXPECT_TRUE(bench.Played(FillLavaContainerTaskWidget::kPressSound));
    EXPECT_FLOAT_EQ(Lava(), 0.765f);
    EXPECT_FALSE(Fill()->interactable);
    EXPECT_TRUE(w->scanButton->interactable);
    bench.Screenshot("FillLavaContainerTaskWidget_Full");

    // Read before the click, which itself takes some frames; the start time is therefore compared
    // with a tolerance.
    const float pressedAt = bench.e.GetTime().GameTime();
    bench.Click(bench.CentreOf("ScanButton"));
    EXPECT_EQ(w->currentState, State::Scanning);
    EXPECT_NEAR(bench.state->globalWaitStartedAt, pressedAt, 0.1f) << "the click's frames";
    EXPECT_FALSE(Shown("FillButton"));
    EXPECT_FALSE(Shown("ScanButton"));
    EXPECT_TRUE(Shown("Timer"));
    EXPECT_TRUE(Shown("ComeBack"));
    EXPECT_TRUE(w->scaner->scanLaserImage->GetGameObject().ActiveSelf());
    bench.StepFor(0.5f);
    // 4.5 s are left and the timer drops the fraction, so it shows 4.
    EXPECT_EQ(w->timer->GetText(), "4");
    bench.Screenshot("FillLavaContainerTaskWidget_Scanning");

    ASSERT_TRUE(bench.StepUntil([&] { return w->currentState == State::PickingContainer; }, 10));
    EXPECT_TRUE(Shown("SelectButton"));
    EXPECT_TRUE(w->selectButton->interactable);
    EXPECT_FALSE(Shown("Timer"));
    EXPECT_FALSE(Shown("ComeBack"));
    EXPECT_TRUE(Shown("ContainerLedOn"));
    for (auto& p : w->propContainers) {
        EXPECT_TRUE(p.propContainer->containerOff->ActiveSelf());
        EXPECT_FALSE(p.ledOn->ActiveSelf());
    }
    EXPECT_TRUE(bench.Played(FillLavaContainerTaskWidget::kScanDoneSound));

    bench.Click(bench.CentreOf("SelectButton"));
    EXPECT_TRUE(bench.Played(FillLavaContainerTaskWidget::kSuctionSound));
    ASSERT_TRUE(bench.StepUntil([&] { return bench.completed > 0; }, 5));
    // The state is back at the first step as soon as completion is reported, ready for another
    // round.
    EXPECT_EQ(w->currentState, State::PlacingContainer);
    // The jar leaves downwards by the full height of the widget, measured from its initial
    // position.
    const float height = w->rectTransform->GetRect().height;
    EXPECT_NEAR(w->containerToFill->rectTransform->AnchoredPosition().y,
                w->containerToFill->GetInitialAnchoredPosition().y - height, 1);
}

TEST_F(LavaFixture, AHalfFillContinuesFromTheSameLevel) {
    bench.Click(bench.CentreOf("ContainerToFill"));
    HoldFill(1.5f);
    const float half = Lava();
    // Half of the way from 0.235 to 0.765 is 0.5; the tolerance allows for whole frames.
    EXPECT_NEAR(half, 0.235f + (0.765f - 0.235f) / 2, 0.02f);
    bench.StepFor(1);
    EXPECT_FLOAT_EQ(Lava(), half) << "nothing fills while released";
    EXPECT_FALSE(w->scanButton->interactable);
    // 1.5 s + 1.7 s = 3.2 s, enough for a full jar only if the first hold still counts.
    HoldFill(1.7f);
    EXPECT_FLOAT_EQ(Lava(), 0.765f);
    EXPECT_TRUE(w->scanButton->interactable);
}

TEST_F(LavaFixture, ReopeningDuringTheScanShowsTheRemainingSeconds) {
    FillAndScan();
    bench.StepFor(1.5f);
    w->Hide(true);
    bench.StepFor(1);
    w->Show(false);
    bench.Step();
    EXPECT_EQ(w->currentState, State::Scanning);
    // 1.5 s open and 1 s closed leave 2.5 s of the 5 s, shown as 2.
    EXPECT_EQ(w->timer->GetText(), "2");
    EXPECT_TRUE(Shown("Timer"));
    EXPECT_FALSE(Shown("FillButton"));
    EXPECT_TRUE(w->scaner->scanMovement != nullptr) << "the sweep runs again";
    // Reopened after the wait: the jar can be taken at once.
    w->Hide(true);
    // Now about 6.5 s have passed since the scan began, more than the wait of 5 s.
    bench.StepFor(4);
    EXPECT_EQ(w->currentState, State::Scanning) << "the state only moves while open";
    w->Show(false);
    // No frame is stepped after Show, so the opening itself has to move the state on.
    EXPECT_EQ(w->currentState, State::PickingContainer);
    EXPECT_TRUE(Shown("SelectButton"));
}

TEST_F(LavaFixture, TheTimerShowsZeroDuringTheLastSecond) {
    FillAndScan();
    // 0.8 s are left, which is cut to 0 although the scan is still running.
    bench.StepFor(4.2f);
    EXPECT_EQ(w->currentState, State::Scanning);
    EXPECT_EQ(w->timer->GetText(), "0");
}

TEST_F(LavaFixture, AWaitOfZeroEndsTheScanOnTheNextFrame) {
    bench.state->globalWaitTime = 0;
    bench.Click(bench.CentreOf("ContainerToFill"));
    HoldFill(3.3f);
    // Invoke runs the handler without stepping frames. A pointer click would step some, and the
    // scan could be over before its state is checked.
    w->scanButton->onClick.Invoke();  // the scan button's click
    EXPECT_EQ(w->currentState, State::Scanning);
    bench.Step();
    EXPECT_EQ(w->currentState, State::PickingContainer);
}

TEST_F(LavaFixture, ClosingDuringTheExitLeavesTheJarToTakeAgain) {
    bench.state->globalWaitTime = 0;
    bench.Click(bench.CentreOf("ContainerToFill"));
    HoldFill(3.3f);
    w->scanButton->onClick.Invoke();
    bench.Step();
    ASSERT_EQ(w->currentState, State::PickingContainer);
    w->selectButton->onClick.Invoke();
    // The exit animation has to be running here, or the close below would interrupt nothing.
    ASSERT_NE(w->movingOut, nullptr);
    w->Hide(true);
    bench.StepFor(1);
    EXPECT_EQ(bench.completed, 0);
    // The state changes at the end of the exit, so an interrupted one leaves the jar ready to be
    // taken again.
    EXPECT_EQ(w->currentState, State::PickingContainer);
    w->Show(false);
    bench.Step();
    EXPECT_TRUE(Shown("SelectButton"));
    bench.Click(bench.CentreOf("SelectButton"));
    EXPECT_TRUE(bench.StepUntil([&] { return bench.completed > 0; }, 5));
}

TEST_F(LavaFixture, EachOpeningWhilePlacingResetsTheJar) {
    bench.Click(bench.CentreOf("ContainerToFill"));
    // One second leaves the jar partly filled, so there is fill time for the reopening to clear.
    HoldFill(1);
    Reopen();
    EXPECT_FLOAT_EQ(w->containerToFill->currentFillTime, 0);
    // The jar has to be placed again, and until then the fill button stays off.
    EXPECT_TRUE(w->containerToFill->placeFlaskButton->interactable);
    EXPECT_FALSE(Fill()->interactable);
}

}  // namespace
