/*
 * Takes a sample-testing minigame through its stages: the test button fills five tubes and starts
 * a long wait, after which one tube turns anomalous and picking it completes the task. The wait is
 * kept in the bench's task state and runs on while the widget is closed, whereas the filling stops
 * on closing. The chosen tube stays in the widget across visits. Tubes are redrawn from marked
 * states on a later step and change colour gradually, so colour checks first let time pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/localization/LocalizationService.h"
#include "minigames/medsample/MedSampleTaskWidget.h"
#include "minigames/medsample/MedSampleTemplates.h"
#include "minigames/pieces/HUDMedSample.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Color;
constexpr const char* kSuccess = "Sounds/SFX/SFX_KeypadSuccess";
constexpr const char* kWrong = "Sounds/SFX/SFX_KeypadInput";
constexpr const char* kFill = "Sounds/SFX/SFX_MinigameRocketPowerEmptyLoop";
constexpr const char* kDone = "Sounds/SFX/SFX_MinigameStepDone";
constexpr const char* kSuck = "Sounds/SFX/SFX_SortWasteSuck1";
constexpr float kWait = 30;  // the packaged step's wait

// Compares all four channels, alpha included, with a small tolerance, because the colours are the
// result of float interpolation.
bool Same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

struct MedSampleFixture : ::testing::Test {
    taskbench::TaskBench bench{MedSampleTemplates::Register};
    MedSampleTaskWidget* w = nullptr;

    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<MedSampleTaskWidget>(MedSampleTemplates::kName);
        ASSERT_NE(w, nullptr);
        // The wait has to be set up before the test button is pressed, since that press starts it.
        bench.state->hasGlobalWaitTime = true;
        bench.state->globalWaitTime = kWait;
        bench.Step();
    }
    // Leaves the random seed alone; a test that wants another sequence sets the seed first.
    void Reopen() {
        w->Hide(true);
        w->Show(false);
        bench.Step();
    }
    HUDMedSample& Tube(size_t i) { return *w->samples.at(i).Get(); }
    Color Liquid(size_t i) { return Tube(i).fillImage->color; }
    std::string Text() { return w->stateEntry->GetText(); }
    int Heard(const char* clip) const {
        int n = 0;
        for (const auto& p : bench.audio->started) n += p.clip == clip;
        return n;
    }
    // Not the opposite of ButtonsOff: if only some of the buttons are enabled, both return false.
    // Each therefore makes a statement about all tubes.
    bool ButtonsOn() {
        for (auto& b : w->samplesButton)
            if (!b->interactable) return false;
        return true;
    }
    bool ButtonsOff() {
        for (auto& b : w->samplesButton)
            if (b->interactable) return false;
        return true;
    }
    void PressTube(size_t i) {
        bench.Click(
            taskbench::TaskBench::CentreOf(*w->samplesButton.at(i)->GetGameObject().GetComponent<ui::RectTransform>()));
    }
};

TEST_F(MedSampleFixture, TestFillWaitAndPickTheAnomalyCompletes) {
    for (uint64_t seed : {2u, 9u}) {
        SCOPED_TRACE(seed);
        bench.completed = bench.closed = 0;
        bench.audio->started.clear();
        Open(seed);
        ASSERT_EQ(w->samples.size(), 5u);
        EXPECT_EQ(Text(), TranslateOrKey("minigame_med_sample_start", std::string("#FF9600")));
        // The equality above would also hold if both sides lacked the colour, so this checks that
        // the argument really appears in the text.
        EXPECT_NE(Text().find("#FF9600"), std::string::npos) << "the packaged text shows the test colour: " << Text();
        EXPECT_TRUE(ButtonsOff());
        EXPECT_TRUE(w->testButton->interactable);
        EXPECT_FALSE(w->selectedPlant->ActiveSelf());
        for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(Same(Liquid(i), Tube(i).emptyColor));
        if (seed == 2) {
            EXPECT_FALSE(bench.Screenshot("MedSampleTaskWidget").empty());
        }

        bench.Click(bench.CentreOf("TestButton"));
        EXPECT_EQ(w->currentState, HUDMedSampleFlags::Filled);
        EXPECT_TRUE(w->isWaiting);
        EXPECT_FALSE(w->testButton->interactable);
        EXPECT_EQ(Heard(kSuccess), 1);
        // The tubes fill one after another, 0.55 s apart, then the step-done sound after 1.75 s.
        bench.StepFor(0.2f);
        EXPECT_EQ(Heard(kFill), 0);
        bench.StepFor(0.15f);
        EXPECT_EQ(Heard(kFill), 1);
        EXPECT_TRUE(Tube(0).smokeVFX->ActiveSelf()) << "smoke while filling";
        // Five fills 0.55 s apart span four gaps, or 2.2 s, well inside the limit of 5 s.
        ASSERT_TRUE(bench.StepUntil([&] { return Heard(kFill) == 5; }, 5));
        EXPECT_EQ(Heard(kDone), 0);
        ASSERT_TRUE(bench.StepUntil([&] { return Heard(kDone) == 1; }, 3));
        // Gives the last colour change time to finish; one is still under way half a second after
        // it starts.
        bench.StepFor(2.1f);
        for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(Same(Liquid(i), Tube(i).filledColor)) << i;
        if (seed == 2) {
            EXPECT_FALSE(bench.Screenshot("MedSampleTaskWidgetWaiting").empty());
        }
        PressTube(0);
        EXPECT_EQ(Heard(kWrong), 0) << "tubes do nothing during the wait";
        // The full wait is a sufficient limit, as several seconds of it have already passed during
        // the filling.
        ASSERT_TRUE(bench.StepUntil([&] { return w->currentState == HUDMedSampleFlags::Anomalous; }, kWait));
        EXPECT_EQ(Text(), TranslateOrKey("minigame_med_sample_select", std::string("#FF00CA")));
        EXPECT_NE(Text().find("#FF00CA"), std::string::npos) << Text();
        EXPECT_NE(Text().find("#FF00CA"), std::string::npos)
            << "the packaged text shows the anomaly colour: " << Text();
        EXPECT_TRUE(ButtonsOn());
        ASSERT_GE(w->anomalyIndex, 0);
        ASSERT_LT(w->anomalyIndex, 5);
        const size_t anomaly = static_cast<size_t>(w->anomalyIndex);
        bench.StepFor(2.1f);
        EXPECT_TRUE(Same(Liquid(anomaly), Tube(anomaly).anomalyColor));
        if (seed == 2) {
            EXPECT_FALSE(bench.Screenshot("MedSampleTaskWidgetAnomaly").empty());
        }
        // A wrong tube: the wrong-input sound and a failure haptic only.
        const size_t wrong = (anomaly + 1) % 5;
        const auto haptics = bench.haptics->played.size();
        PressTube(wrong);
        EXPECT_EQ(Heard(kWrong), 1);
        EXPECT_EQ(bench.haptics->played.size(), haptics + 1);
        EXPECT_EQ(bench.haptics->played.back(), haptics::HapticType::Failure);
        EXPECT_EQ(bench.completed, 0);
        EXPECT_EQ(w->anomalyIndex, static_cast<int>(anomaly));
        // The anomalous tube: removed, the plant shown, the step completes and the widget closes.
        const auto rest = Tube(anomaly).imageRect->AnchoredPosition();
        const float height = Tube(anomaly).imageRect->GetRect().height;
        PressTube(anomaly);
        EXPECT_EQ(Heard(kSuccess), 2);
        EXPECT_EQ(bench.completed, 1);
        EXPECT_TRUE(w->selectedPlant->ActiveSelf());
        EXPECT_TRUE(ButtonsOff());
        // Minus one stands for no anomaly, the same value as before one is chosen.
        EXPECT_EQ(w->anomalyIndex, -1);
        EXPECT_TRUE(w->autoHideOnCompleted);
        bench.StepFor(0.35f);
        EXPECT_EQ(Heard(kSuck), 1);
        // The image ends two of its own heights below its resting point: with a height of 100 it
        // moves down by 200.
        EXPECT_NEAR(Tube(anomaly).imageRect->AnchoredPosition().y, rest.y - 2 * height, 1e-2);
        ASSERT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 30));
        EXPECT_EQ(bench.closed, 1);
    }
}

TEST_F(MedSampleFixture, ASecondTestPressDoesNothing) {
    Open(1);
    bench.Click(bench.CentreOf("TestButton"));
    // A second press that was accepted would restart the wait, so the recorded start time must
    // stay the same as well as the number of sounds.
    const float started = bench.state->globalWaitStartedAt;
    bench.StepFor(1);
    w->OnTriggerFillSamples();  // as the template's binding would, even with the button off
    EXPECT_EQ(Heard(kSuccess), 1);
    EXPECT_FLOAT_EQ(bench.state->globalWaitStartedAt, started);
}

TEST_F(MedSampleFixture, ClosingWhileFillingStopsItAndReopeningShowsFilledTubesAndTheCountdown) {
    Open(4);
    bench.Click(bench.CentreOf("TestButton"));
    bench.StepFor(0.6f);
    const int fills = Heard(kFill);
    EXPECT_GE(fills, 1);
    w->Hide(true);
    // Five seconds exceed the rest of the filling, so an unchanged count shows that it was
    // stopped, not merely slow. The wait keeps running meanwhile.
    bench.StepFor(5);
    EXPECT_EQ(Heard(kFill), fills) << "the filling stopped";
    EXPECT_EQ(Heard(kDone), 0);
    w->Show(false);
    bench.Step();
    bench.Step();
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(Same(Liquid(i), Tube(i).filledColor)) << i;
    EXPECT_FALSE(Tube(0).smokeVFX->ActiveSelf());
    bench.StepFor(1);
    EXPECT_EQ(Heard(kFill), fills) << "no filling on reopening";
    // Whole seconds left, rounded down.
    const float left = bench.state->GetRemainingGlobalWaitTime();
    const std::string seconds = std::to_string(static_cast<int>(std::floor(left)));
    EXPECT_NE(Text().find(seconds), std::string::npos) << "the countdown shows " << seconds << ": " << Text();
    EXPECT_EQ(Text(), TranslateOrKey("minigame_med_sample_come_back", static_cast<int>(std::floor(left))));
    // Of the 30 seconds, 0.6, 5 and 1 have been stepped through, plus a few single frames, which
    // leaves a little under 23.4. The range shows that the time spent closed was counted.
    EXPECT_GT(left, 20);
    EXPECT_LT(left, 24);
    EXPECT_TRUE(ButtonsOff());
}

TEST_F(MedSampleFixture, TheAnomalyIsChosenOnceAndKeptAcrossVisits) {
    Open(8);
    bench.Click(bench.CentreOf("TestButton"));
    bench.StepFor(3);
    w->Hide(true);
    // The wait runs out while the widget is closed; the anomaly is chosen at the next opening.
    bench.StepFor(kWait);
    EXPECT_EQ(w->anomalyIndex, -1);
    w->Show(false);
    EXPECT_EQ(w->currentState, HUDMedSampleFlags::Anomalous);
    const int chosen = w->anomalyIndex;
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(Text(), TranslateOrKey("minigame_med_sample_select", std::string("#FF00CA")));
    EXPECT_NE(Text().find("#FF00CA"), std::string::npos) << Text();
    // A new seed before each opening would very likely give a different tube if the widget drew
    // again, so an unchanged index shows that the choice is kept.
    for (uint64_t seed : {100u, 200u, 300u}) {
        bench.e.GetRandom().Seed(seed);
        Reopen();
        EXPECT_EQ(w->anomalyIndex, chosen);
        EXPECT_TRUE(ButtonsOn());
    }
    bench.StepFor(2.1f);
    EXPECT_TRUE(Same(Liquid(static_cast<size_t>(chosen)), Tube(static_cast<size_t>(chosen)).anomalyColor));
}

TEST_F(MedSampleFixture, ATubeRedrawsTheLastMarkedStateAndARemovedTubeComesBackWhenFilled) {
    Open(3);
    auto& t = Tube(0);
    const auto rest = t.imageRect->AnchoredPosition();
    struct Case {
        std::vector<HUDMedSampleFlags> marks;
        Color expected;  // colour once any tween ended
        bool smoke;
    };
    // The cases run in order on one tube, so each starts from the look the previous one left.
    // Marks are collected until the next step and then applied in a fixed order, whatever order
    // they were made in: Anomalous marked before Empty still ends up anomalous. Smoke remains only
    // after the animated fill, and the case after it has to clear it.
    const Case cases[] = {
        {{HUDMedSampleFlags::Filled}, t.filledColor, false},
        {{HUDMedSampleFlags::Empty}, t.emptyColor, false},
        {{HUDMedSampleFlags::FilledAnimated}, t.filledColor, true},
        {{HUDMedSampleFlags::Anomalous, HUDMedSampleFlags::Empty}, t.anomalyColor, false},  // table order, last wins
        {{HUDMedSampleFlags::Filled, HUDMedSampleFlags::Empty}, t.filledColor, false},
    };
    for (const Case& c : cases) {
        for (auto f : c.marks) t.MarkDirty(f);
        bench.Step();
        bench.StepFor(2.1f);
        EXPECT_TRUE(Same(t.fillImage->color, c.expected));
        EXPECT_EQ(t.smokeVFX->ActiveSelf(), c.smoke);
    }
    // Removed slides the liquid out; Filled later puts it back with the filled colour.
    t.MarkDirty(HUDMedSampleFlags::Removed);
    bench.StepFor(0.5f);
    EXPECT_LT(t.imageRect->AnchoredPosition().y, rest.y - 1);
    t.MarkDirty(HUDMedSampleFlags::Filled);
    bench.Step();
    // A single step is enough to bring the image back to its exact resting height; it does not
    // slide back up.
    EXPECT_FLOAT_EQ(t.imageRect->AnchoredPosition().y, rest.y);
    EXPECT_TRUE(Same(t.fillImage->color, t.filledColor));
    // A colour tween under way is completed when a new colour is set.
    t.SetFillImageColor(t.anomalyColor, true);
    bench.StepFor(0.5f);
    EXPECT_FALSE(Same(t.fillImage->color, t.anomalyColor));
    t.SetFillImageColor(t.emptyColor, true);
    // Checked without a step in between: the second call has already moved the first change to its
    // final colour, which is where the new one starts.
    EXPECT_TRUE(Same(t.fillImage->color, t.anomalyColor));
    bench.StepFor(2.1f);
    EXPECT_TRUE(Same(t.fillImage->color, t.emptyColor));
}

}  // namespace
