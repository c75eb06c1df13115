#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/pieces/SpinToMatch.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Knob.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/pieces/UIOutline.h"
#include "tests/minigames/spin/SpinTestInput.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

// A bare knob game: range and randomness set per test.
SpinRange gRange{0, 10};
bool gRandom = false;

void RegisterBareKnob(engine::Engine& e) {
    e.RegisterTemplate("Prefabs/Tasks/BareSpinToMatch", [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        auto& dial = FilledRect(panel, "Slider", {0, 0}, {300, 300}, {0.3f, 0.3f, 0.4f, 1});
        dial.GetGameObject().AddComponent<ui::Knob>();
        FilledRect(dial.GetGameObject().GetTransform(), "Handler", {0, 130}, {50, 50}, {1, 0.8f, 0.3f, 1})
            .raycastTarget = false;
        Label(panel, "StartValue", {-300, 250}, {200, 50}, 32, engine::Color::White(), "");
        Label(panel, "CurrentValue", {0, 250}, {200, 50}, 32, engine::Color::White(), "");
        Label(panel, "RequiredValue", {300, 250}, {200, 50}, 32, engine::Color::White(), "");
        auto* w = root.AddComponent<SpinToMatch>();
        w->minMaxValues = gRange;
        w->generateRandom = gRandom;
        w->valueChangeSound = "SFX_Knob";
    });
}

struct BareKnob {
    taskbench::TaskBench bench{RegisterBareKnob};
    SpinToMatch* w = nullptr;
    ui::Knob* knob = nullptr;
    explicit BareKnob(uint64_t seed = 1) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<SpinToMatch>("BareSpinToMatch");
        if (w) knob = w->sliderControl.Get();
        bench.Step();
    }
    std::string Text(const char* name) const {
        auto* g = bench.Find(name);
        auto* t = g ? g->GetComponent<ui::Text>() : nullptr;
        return t ? t->GetText() : "?";
    }
    // Puts the knob in the middle of value v of a 0..10 range.
    void TurnTo(int v) {
        knob->SetAngle((static_cast<float>(v) + 0.5f) * 36.0f);
        bench.Step();
    }
};

TEST(SpinToMatch, WithoutRandomTheKnobStartsAtTheMinimumAndTheMaximumMinusOneIsRequired) {
    gRange = {0, 10};
    gRandom = false;
    BareKnob k;
    ASSERT_NE(k.w, nullptr);
    ASSERT_NE(k.knob, nullptr);
    EXPECT_EQ(k.w->currentValue, 0);
    EXPECT_EQ(k.w->requiredValue, 9);
    EXPECT_EQ(k.Text("StartValue"), "0");
    EXPECT_EQ(k.Text("CurrentValue"), "0");
    EXPECT_EQ(k.Text("RequiredValue"), "9");
    EXPECT_FALSE(k.knob->blocked);
    // The handle is highlighted while the knob can be turned.
    auto& m = k.w->handlerImage->GetMaterialInstance();
    EXPECT_TRUE(m.IsKeywordEnabled(UIOutline::kOn));
    EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kThickness), 2.5f);
    EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kHighlight), 0.135f);
    EXPECT_FALSE(k.bench.Screenshot("SpinToMatch").empty());
}

TEST(SpinToMatch, OnlyTheChangeAfterSittingOnTheRequiredValueCompletesAndTextsTrailByOne) {
    gRange = {0, 10};
    gRandom = false;
    BareKnob k;
    ASSERT_NE(k.knob, nullptr);
    struct Turn {
        int to;
        int completedAfter;
        const char* current;  // what the texts show: the value held before the change
    };
    // Values next to the required 9 complete nothing: there is no tolerance.
    const Turn turns[] = {{3, 0, "0"}, {8, 0, "3"}, {7, 0, "8"}, {9, 0, "7"}, {8, 1, "9"}};
    for (const Turn& t : turns) {
        k.TurnTo(t.to);
        EXPECT_EQ(k.bench.completed, t.completedAfter) << t.to;
        EXPECT_EQ(k.Text("CurrentValue"), t.current) << t.to;
        EXPECT_EQ(k.Text("StartValue"), t.current) << t.to;
    }
    EXPECT_TRUE(k.w->completed);
    EXPECT_TRUE(k.knob->blocked);
    EXPECT_TRUE(k.bench.Played("Sounds/SFX/SFX_MinigameStepDone"));
    EXPECT_TRUE(k.bench.Played("Sounds/SFX/SFX_Knob"));
    auto& m = k.w->handlerImage->GetMaterialInstance();
    EXPECT_TRUE(m.IsKeywordEnabled(UIOutline::kOff));
    EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kThickness), 0);
    // Blocked: further turning reports nothing more.
    k.TurnTo(2);
    EXPECT_EQ(k.bench.completed, 1);
    k.bench.StepFor(0.7f);
    EXPECT_FALSE(k.w->IsVisible());
}

TEST(SpinToMatch, DraggingTheKnobByPointerReachesTheRequiredValue) {
    gRange = {0, 10};
    gRandom = false;
    BareKnob k;
    const Vector2 c = k.bench.CentreOf("Slider");
    k.bench.Press(spintest::OnCircle(c, 120, 0));
    // Clockwise to the middle of 9 (342 degrees), then back into 8.
    spintest::Circle(k.bench, c, 120, 0, 342);
    EXPECT_EQ(k.w->currentValue, 9);
    EXPECT_EQ(k.bench.completed, 0);
    spintest::Circle(k.bench, c, 120, 342, -30);
    k.bench.Release(spintest::OnCircle(c, 120, 312));
    EXPECT_EQ(k.bench.completed, 1);
    EXPECT_EQ(k.Text("CurrentValue"), "9");
    // One light haptic per change of value.
    EXPECT_GE(k.bench.haptics->played.size(), 10u);
}

TEST(SpinToMatch, RandomStartValuesAreNotShiftedByTheMinimum) {
    gRange = {5, 9};  // four values: one per quarter turn
    gRandom = true;
    bool sawBelow = false;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        BareKnob k(seed);
        ASSERT_NE(k.w, nullptr);
        EXPECT_GE(k.w->requiredValue, 5) << seed;
        EXPECT_LT(k.w->requiredValue, 9) << seed;
        // The knob is turned to the drawn start value, a remainder of the range's size (0 to 3),
        // and reports it as a place in the range; at 0 it does not move, reports nothing, and the
        // value stays below the minimum.
        const float quarters = k.knob->Angle() / 90.0f;
        const int start = static_cast<int>(std::lround(quarters));
        EXPECT_NEAR(quarters, start, 1e-3f) << seed;
        EXPECT_GE(start, 0) << seed;
        EXPECT_LT(start, 4) << seed;
        const int shown = start == 0 ? 0 : 5 + start;
        sawBelow = sawBelow || shown < 5;
        EXPECT_EQ(k.w->currentValue, shown) << seed;
        EXPECT_EQ(k.Text("StartValue"), std::to_string(shown)) << seed;
        EXPECT_EQ(k.bench.completed, 0) << seed;
    }
    EXPECT_TRUE(sawBelow);
}

}  // namespace
