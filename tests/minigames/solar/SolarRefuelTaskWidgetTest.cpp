/*
 * Checks the solar panel game by dragging the panel with a simulated pointer or by setting its
 * position directly. Each test starts from a freshly opened widget. The panel's left offset
 * decides the direction of the fill: near zero the bar rises, elsewhere it drains at the same
 * speed, and a full bar completes the task. The remaining tests cover the panel's own movement:
 * the drift when nobody holds it, the limits of a drag and the reset on reopening.
 */
#include <gtest/gtest.h>

#include "minigames/pieces/SolarRefuelTaskWidget.h"
#include "minigames/solar/SolarRefuelTemplates.h"
#include "tasks/pieces/UIOutline.h"
#include "tasks/TaskSound.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct SolarRefuel : ::testing::Test {
    taskbench::TaskBench bench{SolarRefuelTemplates::Register};
    SolarRefuelTaskWidget* w = nullptr;
    HUDSolarPanel* panel = nullptr;
    void SetUp() override {
        w = bench.Open<SolarRefuelTaskWidget>("SolarRefuelTaskWidget");
        ASSERT_NE(w, nullptr);
        panel = w->solarPanel.Get();
        ASSERT_NE(panel, nullptr);
        bench.Step();
    }
    float PanelX() const { return panel->GetTransform().Position().x; }
    // Zero means that the panel is lined up with the sun. This is the value the alignment zone is
    // measured on, unlike PanelX, which is a screen position.
    float OffsetX() const { return panel->GetRectTransform()->OffsetMin().x; }
    // Grabs the panel and drags its centre to screen x, keeping the pointer down.
    Vector2 GrabTo(float x) {
        const Vector2 from = bench.CentreOf("SolarPanel");
        bench.Press(from);
        const Vector2 to{x, from.y};
        for (int i = 1; i <= 10; ++i) bench.MoveTo(from + (to - from) * (i / 10.0f));
        return to;
    }
    // Counts looped starts of the clip since the bench was made, not sounds that are playing now.
    int Loops(const std::string& clip) const {
        int n = 0;
        for (const auto& p : bench.audio->started) n += p.clip == clip && p.loop;
        return n;
    }
};

TEST_F(SolarRefuel, HoldingThePanelUnderTheSunFillsTheBarAndCompletes) {
    EXPECT_FALSE(bench.Screenshot("SolarRefuelTaskWidget").empty());
    EXPECT_GT(OffsetX(), 60) << "starts away from the sun";
    const float sunX = bench.CentreOf("Sun").x;
    const Vector2 held = GrabTo(sunX);
    EXPECT_NEAR(OffsetX(), 0, 2);
    bench.Step();
    EXPECT_EQ(w->fillMultiplier, 1);
    EXPECT_GE(Loops("Sounds/SFX/SFX_SolarPanelFill"), 1);
    EXPECT_TRUE(bench.Find("SunParticles")->ActiveSelf()) << "glows while filling";
    // At 0.3 per second the bar stands near 0.9 after 3 s and is full after about 3.33 s, so
    // completion must come within the following second and not before.
    bench.StepFor(3.0f);
    EXPECT_EQ(bench.completed, 0) << "a full bar takes 1 / 0.3 s";
    EXPECT_TRUE(bench.StepUntil([&] { return bench.completed == 1; }, 1.0f));
    EXPECT_TRUE(w->alreadyFilled);
    EXPECT_FLOAT_EQ(w->fill.Get()->FillAmount(), 1);
    bench.StepFor(0.2f);
    EXPECT_EQ(bench.completed, 1) << "completes once";
    // No more dragging after the bar is full.
    const float x = PanelX();
    // The pointer is still down here, so an unmoved panel shows that the drag itself was switched
    // off, not that it had ended.
    bench.MoveTo({held.x - 200, held.y});
    EXPECT_FLOAT_EQ(PanelX(), x);
    bench.Release({held.x - 200, held.y});
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 2));
    EXPECT_EQ(bench.closed, 1);
}

TEST_F(SolarRefuel, AlignmentZoneIsStrictAndMisalignmentDrainsAtTheSameRate) {
    auto* rt = panel->GetRectTransform();
    const Vector2 size = rt->SizeDelta();
    // Offset-min x = anchored x - half width with the centred pivot.
    struct Case {
        float offset;
        // The zone is open at both ends: an offset of exactly 60 or -60 drains, while 59.9 to
        // either side fills.
        int multiplier;
    } cases[] = {{60, -1}, {-60, -1}, {59.9f, 1}, {-59.9f, 1}, {0, 1}, {200, -1}};
    panel->SetCanDrag(false);  // no drift while probing
    for (const auto& c : cases) {
        // Turns the wanted offset back into an anchored position. For a panel 200 wide, an offset
        // of 60 needs an anchored x of 160.
        rt->SetAnchoredPosition({c.offset + size.x / 2, rt->AnchoredPosition().y});
        bench.Step();
        EXPECT_EQ(w->fillMultiplier, c.multiplier) << c.offset;
    }
    w->targetFillValue = 0;
    rt->SetAnchoredPosition({size.x / 2, rt->AnchoredPosition().y});
    // One second aligned adds 0.3. Half a second at an offset of 300 then takes 0.15 away, and two
    // more seconds would take 0.6, so the value has to be held at zero.
    bench.StepFor(1.0f);
    EXPECT_NEAR(w->targetFillValue, 0.3f, 0.02f);
    rt->SetAnchoredPosition({size.x / 2 + 300, rt->AnchoredPosition().y});
    bench.StepFor(0.5f);
    EXPECT_NEAR(w->targetFillValue, 0.15f, 0.02f);
    bench.StepFor(2.0f);
    EXPECT_FLOAT_EQ(w->targetFillValue, 0) << "stops at empty";
    auto& m = *panel->images[0].Get()->Material();
    EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kThickness), 2.25f) << "outlined while not filling";
    EXPECT_TRUE(m.IsKeywordEnabled(UIOutline::kOff));
}

TEST_F(SolarRefuel, LeftAloneThePanelDriftsToTheLowerBoundAndStopsThere) {
    // The bounds are a range stored in a vector: x is the lower limit and y the upper one.
    const float lower = panel->GetMovementBounds().x;
    bench.Step();
    EXPECT_GE(Loops("Sounds/SFX/SFX_AlignSolarPanelMinigameLoop"), 1);
    EXPECT_LT(PanelX(), bench.CentreOf("MaxPosition").x);
    // Coming within one unit counts as arrived, because the test below expects the panel to stay
    // strictly above the bound, never on it.
    ASSERT_TRUE(bench.StepUntil([&] { return PanelX() - lower < 1; }, 60));
    bench.StepFor(1.0f);
    EXPECT_GT(PanelX(), lower) << "never crosses the bound";
    EXPECT_FALSE(TaskSound::IsPlaying(panel->movingAudioSource)) << "the drift sound stops";
}

TEST_F(SolarRefuel, DragOutsideTheBoundsKeepsTheLastPlaceAndReopeningResets) {
    const Vector2 from = bench.CentreOf("SolarPanel");
    const float upper = panel->GetMovementBounds().y;
    bench.Press(from);
    bench.MoveTo({from.x - 50, from.y});
    bench.MoveTo({upper - 20, from.y});
    EXPECT_NEAR(PanelX(), upper - 20, 0.01f);
    // A place beyond the bound is refused, not clamped: the panel stays at upper - 20, the last
    // place accepted, and does not move on to the bound.
    bench.MoveTo({upper + 100, from.y});
    EXPECT_NEAR(PanelX(), upper - 20, 0.01f) << "never jumps to the bound";
    bench.Release({upper + 100, from.y});
    // Half full, so that a fill value carried over to the next opening would show.
    w->targetFillValue = 0.5f;
    w->Hide(true);
    bench.Step();
    w->Show(true);
    bench.Step();
    // A small tolerance is needed because one frame has run since the reset, in which the bar may
    // have begun to fill and the panel to drift.
    EXPECT_LT(w->targetFillValue, 0.01f);
    EXPECT_NEAR(PanelX(), from.x, 1.0f) << "back at its first place";
}

}  // namespace
