/*
 * Tests the window cleaning game, where a pressed pointer over a pane adds scrub time until the
 * pane is clean, and the fourth clean pane completes the task. The helpers read a pane's dirt from
 * the alpha of its canvas group and count sounds from the bench's audio log. Scrub time belongs to
 * the single pane, while the looping sound belongs to the press, so the two are tested separately.
 * Open must run first in each test, because w is null until then.
 */
#include <gtest/gtest.h>

#include <string>

#include "minigames/cleanwindows/CleanWindowsTaskWidget.h"
#include "minigames/cleanwindows/CleanWindowsTemplates.h"
#include "minigames/cleanwindows/HUDCleanerTool.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
constexpr const char* kLoop = "Sounds/SFX/SFX_SortWasteLoop";
constexpr const char* kDone = "Sounds/SFX/SFX_MinigameStepDone";

struct CleanWindowsFixture : ::testing::Test {
    taskbench::TaskBench bench{CleanWindowsTemplates::Register};
    CleanWindowsTaskWidget* w = nullptr;

    void Open() {
        w = bench.Open<CleanWindowsTaskWidget>(CleanWindowsTemplates::kName);
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    // at() throws for an index that does not exist, so a wrong count of panes ends the test with
    // an error instead of reading past the array.
    HUDCleanableWindow& Pane(size_t i) { return *w->windows.at(i).Get(); }
    Vector2 PaneAt(size_t i) { return bench.CentreOf("Window" + std::to_string(i)); }
    float Dirt(size_t i) { return Pane(i).GetCanvasGroup()->alpha; }
    int Heard(const char* clip) const {
        int n = 0;
        for (const auto& p : bench.audio->started) n += p.clip == clip;
        return n;
    }
    // The pointer is tested first because cleaningAudio is null while nothing is pressed, and
    // calling IsPlaying through it would then fail.
    bool LoopPlaying() const { return w->cleaningAudio.Get() && w->cleaningAudio->IsPlaying(); }
};

TEST_F(CleanWindowsFixture, ScrubbingEveryPaneCompletes) {
    Open();
    ASSERT_EQ(w->windows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Dirt(i), 1);
    bench.MoveTo(PaneAt(0) + Vector2{40, 20});
    bench.Step();
    EXPECT_FALSE(bench.Screenshot("CleanWindowsTaskWidget").empty());
    // A single press serves all four panes: the pointer stays down while it moves from one to the
    // next, so the loop sound is started once.
    bench.Press(PaneAt(0));
    EXPECT_EQ(Heard(kLoop), 1);
    EXPECT_TRUE(LoopPlaying());
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        bench.MoveTo(PaneAt(i));
        bench.StepFor(0.75f);
        // The alpha falls from 1 towards 0.4 while scrubbing, so halfway it is 0.4 + 0.5 * 0.6 =
        // 0.7. It does not fade evenly to 0, but drops there from about 0.4 when the pane is
        // finished.
        EXPECT_NEAR(Dirt(i), 0.4f + 0.5f * 0.6f, 0.03f) << "half scrubbed";
        if (i == 1) {
            EXPECT_FALSE(bench.Screenshot("CleanWindowsTaskWidgetScrubbing").empty());
        }
        ASSERT_TRUE(bench.StepUntil([&] { return Pane(i).completed; }, 2));
        EXPECT_FLOAT_EQ(Dirt(i), 0);
        // A clean pane no longer catches the pointer. Reopening has to turn this on again, or the
        // pane could not be scrubbed in the next round.
        EXPECT_FALSE(Pane(i).GetCanvasGroup()->blocksRaycasts);
        EXPECT_EQ(w->completedWindows, static_cast<int>(i) + 1);
        EXPECT_EQ(Heard(kDone), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(bench.completed, 1);
    bench.Release(PaneAt(3));
    EXPECT_FALSE(LoopPlaying());
    ASSERT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 30));
    EXPECT_EQ(bench.closed, 1);
}

TEST_F(CleanWindowsFixture, ScrubTimeCountsOnlyWhileHeldOverThePaneAndIsKeptWhenLeaving) {
    Open();
    const Vector2 gap = bench.CentreOf("WindowFrame");  // between the panes
    struct Step {
        const char* what;
        Vector2 at;
        bool held;
        float seconds;
        float expected;  // scrub time afterwards
    };
    // The rows build on each other, as the time is never reset: 0 after hovering, 0.6 after
    // holding, still 0.6 in the gap, then 0.6 + 0.5 = 1.1. That stays below the roughly 1.5
    // seconds that clean a pane.
    const Step steps[] = {
        {"hovering, not held", PaneAt(0), false, 0.5f, 0},
        {"held over it", PaneAt(0), true, 0.6f, 0.6f},
        {"held off it", gap, true, 1.0f, 0.6f},
        {"held over it again", PaneAt(0), true, 0.5f, 1.1f},
    };
    bool pressed = false;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The button state changes only where a row differs from the one before. The hold thus
        // lasts through the last three rows, and the pointer leaves the pane and returns without a
        // new press.
        if (s.held && !pressed) {
            bench.Press(s.at);
            pressed = true;
        } else if (!s.held && pressed) {
            bench.Release(s.at);
            pressed = false;
        }
        bench.MoveTo(s.at);
        bench.StepFor(s.seconds);
        EXPECT_NEAR(Pane(0).dragTime, s.expected, 0.1f);
        EXPECT_FALSE(Pane(0).completed);
    }
    EXPECT_EQ(w->completedWindows, 0);
}

TEST_F(CleanWindowsFixture, ALongScrubReportsTheCleanPaneOnce) {
    Open();
    int cleaned = 0;
    // SetOnCleaned replaces the callback, so the old one is copied and called from the new one.
    // Without that the widget would not hear of the clean pane and completedWindows would stay 0.
    auto previous = Pane(2).onCleaned;
    Pane(2).SetOnCleaned([&, previous] {
        ++cleaned;
        previous();
    });
    bench.Press(PaneAt(2));
    // Six seconds is about four times what a pane needs, so a pane that went on reporting after it
    // was clean would be counted more than once.
    bench.StepFor(6);
    EXPECT_EQ(cleaned, 1);
    EXPECT_EQ(w->completedWindows, 1);
    EXPECT_EQ(Heard(kDone), 1);
    // Reopening makes every pane dirty again.
    bench.Release(PaneAt(2));
    w->Hide(true);
    w->Show(false);
    EXPECT_EQ(w->completedWindows, 0);
    EXPECT_FALSE(Pane(2).completed);
    EXPECT_FLOAT_EQ(Dirt(2), 1);
    EXPECT_TRUE(Pane(2).GetCanvasGroup()->blocksRaycasts);
}

TEST_F(CleanWindowsFixture, TheLoopRunsFromEveryPressToItsReleaseEvenOverNoPane) {
    Open();
    const Vector2 places[] = {{60, 60}, bench.CentreOf("WindowFrame"), PaneAt(1)};
    int starts = 0;
    for (const Vector2 p : places) {
        bench.Press(p);
        // The expected count rises by one per press, which shows that the sound is started anew
        // each time rather than left running from the press before.
        EXPECT_EQ(Heard(kLoop), ++starts);
        EXPECT_TRUE(LoopPlaying());
        bench.StepFor(0.3f);
        bench.Release(p);
        EXPECT_FALSE(LoopPlaying());
        EXPECT_EQ(w->cleaningAudio.Get(), nullptr);
    }
    // Closing while held stops the loop too.
    bench.Press(PaneAt(1));
    EXPECT_TRUE(LoopPlaying());
    w->Hide(true);
    EXPECT_EQ(w->cleaningAudio.Get(), nullptr);
}

TEST_F(CleanWindowsFixture, TheClothFollowsThePointerInsideTheFrameAndSqueezesWhilePressed) {
    Open();
    auto* cloth = bench.Find("Cloth")->GetComponent<HUDCleanerTool>();
    ASSERT_NE(cloth, nullptr);
    auto clothAt = [&] { return bench.CentreOf("Cloth"); };
    bench.MoveTo(PaneAt(3));
    EXPECT_NEAR((clothAt() - PaneAt(3)).Magnitude(), 0, 1.5f);
    const Vector2 inside = clothAt();
    bench.MoveTo({30, 30});  // outside the frame
    EXPECT_NEAR((clothAt() - inside).Magnitude(), 0, 1e-2) << "stays at its last place inside";
    bench.MoveTo(PaneAt(0));
    // The second round catches a squeeze that builds on the current scale: shrinking again without
    // a full return would give 0.9 * 0.9 = 0.81 instead of 0.9.
    for (int press = 0; press < 2; ++press) {
        bench.Press(PaneAt(0));
        bench.StepFor(0.3f);
        EXPECT_NEAR(cloth->GetTransform().LocalScale().x, 0.9f, 1e-3) << press;
        bench.Release(PaneAt(0));
        bench.StepFor(0.3f);
        EXPECT_NEAR(cloth->GetTransform().LocalScale().x, 1, 1e-3) << press;
    }
}

}  // namespace
