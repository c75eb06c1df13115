/*
 * Drives the data-transfer widget with simulated clicks and stepped time, checking that one press
 * runs a five-second transfer that fills the gauge, plays a loop and reports completion. The
 * fixture opens a widget for each test and reads progress from the gauge's material. Tests press,
 * step the bench, then compare the widget's flags with the bench's completed and closed counters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/datatransfer/DataTransferTaskWidget.h"
#include "minigames/datatransfer/DataTransferTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

constexpr const char* kLoop = "Sounds/SFX/SFX_DataTransferLoop";

struct DataTransfer : ::testing::Test {
    taskbench::TaskBench bench{DataTransferTemplates::Register};
    DataTransferTaskWidget* w = nullptr;
    void SetUp() override {
        w = bench.Open<DataTransferTaskWidget>("DataTransferTaskWidget");
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->transferFill.Get(), nullptr);
        bench.Step();
    }
    float Gauge() { return w->transferFill->GetMaterialInstance().GetFloat("_CompletionValue"); }
    void PressTransfer() { bench.Click(bench.CentreOf("TransferButton")); }
    // Counts loop starts recorded so far, not loops still playing, so a restart shows as a second
    // one even after the first has stopped.
    int Loops() const {
        int n = 0;
        for (const auto& p : bench.audio->started) n += p.clip == kLoop && p.loop;
        return n;
    }
    bool LoopRunning() const { return w->transferDataSFX && w->transferDataSFX->IsPlaying(); }
};

TEST_F(DataTransfer, OnePressFillsTheGaugeOverFiveSecondsAndCompletes) {
    EXPECT_EQ(Gauge(), 0);
    PressTransfer();
    EXPECT_TRUE(w->isTransfering);
    EXPECT_EQ(Loops(), 1);
    EXPECT_TRUE(LoopRunning());
    bench.StepFor(2.5f);
    EXPECT_NEAR(Gauge(), 0.5f, 0.02f);
    EXPECT_FALSE(bench.Screenshot("DataTransferTaskWidget").empty());
    // 2.5 + 2.4 gives 4.9 s, so the 0.2 s window below brackets the five-second mark.
    bench.StepFor(2.4f);
    EXPECT_EQ(bench.completed, 0) << "not before the full five seconds";
    EXPECT_TRUE(bench.StepUntil([&] { return bench.completed == 1; }, 0.2f));
    EXPECT_FLOAT_EQ(Gauge(), 1);
    EXPECT_TRUE(w->isCompleted);
    EXPECT_FALSE(w->isTransfering);
    EXPECT_FALSE(LoopRunning());
    EXPECT_TRUE(bench.StepUntil([&] { return bench.closed == 1; }, 1));
}

TEST_F(DataTransfer, ASecondPressDuringATransferDoesNotRestartIt) {
    PressTransfer();
    bench.StepFor(3);
    const float before = w->currentTransferTime;
    PressTransfer();
    EXPECT_GE(w->currentTransferTime, before);
    EXPECT_EQ(Loops(), 1);
    // About 2 s remain after the first 3; a restarted transfer would need 5 and miss this window.
    EXPECT_TRUE(bench.StepUntil([&] { return bench.completed == 1; }, 2.2f));
}

TEST_F(DataTransfer, APressAfterCompletionStartsANewTransferThatClosingCancels) {
    PressTransfer();
    ASSERT_TRUE(bench.StepUntil([&] { return bench.completed == 1; }, 6));
    PressTransfer();
    EXPECT_TRUE(w->isTransfering);
    EXPECT_FALSE(w->isCompleted);
    EXPECT_EQ(Loops(), 2);
    // The close that follows the first completion still arrives and cuts the second transfer
    // short, so completed stays at 1.
    EXPECT_TRUE(bench.StepUntil([&] { return bench.closed == 1; }, 1));
    EXPECT_FALSE(w->isTransfering);
    EXPECT_FALSE(LoopRunning());
    EXPECT_EQ(bench.completed, 1);
}

TEST_F(DataTransfer, ClosingJustBeforeTheEndCancelsAndTheNextTransferTakesTheFullTime) {
    PressTransfer();
    bench.StepFor(4.9f);
    w->Hide(false);
    EXPECT_FALSE(LoopRunning());
    EXPECT_EQ(bench.completed, 0);
    w->Show(false);
    bench.Step();
    EXPECT_EQ(Gauge(), 0);
    EXPECT_FALSE(w->isTransfering);
    // Six seconds outlast a whole transfer, so a remnant of the cancelled one would have completed
    // by now.
    bench.StepFor(6);
    EXPECT_EQ(bench.completed, 0) << "nothing runs until the button is pressed";
    PressTransfer();
    bench.StepFor(4.9f);
    EXPECT_EQ(bench.completed, 0);
    EXPECT_TRUE(bench.StepUntil([&] { return bench.completed == 1; }, 0.2f));
}

}  // namespace
