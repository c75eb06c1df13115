#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Mathf.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/sliders/HUDCircleSlider.h"
#include "tasks/sliders/HUDCircularSlider.h"
#include "tasks/sliders/HUDFocusableSlider.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
constexpr const char* kBoard = "SlidersBoardTaskWidget";

class SlidersBoard : public LocalTaskWidget {};

// A wheel on the left, a knob with its light mask in the middle, a vertical slider on the right.
void RegisterBoard(engine::Engine& e) {
    e.RegisterTemplate(std::string("Prefabs/Tasks/") + kBoard, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        auto& wheel = FilledRect(panel, "Wheel", {-350, 0}, {240, 240}, {0.55f, 0.45f, 0.3f, 1});
        FilledRect(wheel.GetGameObject().GetTransform(), "Spoke", {0, 80}, {20, 80}, {0.3f, 0.2f, 0.1f, 1});
        auto* circle = wheel.GetGameObject().AddComponent<HUDCircleSlider>();
        circle->fillFactor = 0.5f;
        auto& dial = Centred(panel, "Dial", {0, 0}, {260, 260});
        FilledRect(dial, "SliderLightMask", {0, 0}, {260, 260}, {0.3f, 0.8f, 1, 0.6f}).raycastTarget = false;
        FilledRect(dial, "Slider", {0, 0}, {220, 220}, {0.2f, 0.25f, 0.35f, 1})
            .GetGameObject()
            .AddComponent<ui::Knob>();
        auto& marker = Centred(dial, "Marker", {0, 0}, {10, 10});
        auto* circular = dial.GetGameObject().AddComponent<HUDCircularSlider>();
        circular->valueChangeSound = "Sounds/SFX/SFX_Knob";
        circular->targetObjectTransform = engine::Ref<engine::Transform>(&marker);
        auto& track = FilledRect(panel, "Focus", {350, 0}, {60, 400}, {0.15f, 0.15f, 0.2f, 1});
        auto& area = Centred(track.GetGameObject().GetTransform(), "Handle Slide Area", {0, 0}, {60, 400});
        auto& handle = FilledRect(area, "Handle", {0, 0}, {80, 30}, {0.9f, 0.9f, 0.9f, 1});
        handle.raycastTarget = false;
        auto& target = FilledRect(area, "Target", {0, 0}, {90, 6}, {0.3f, 0.9f, 0.3f, 1});
        target.raycastTarget = false;
        auto* targetRect = target.GetGameObject().GetComponent<ui::RectTransform>();
        targetRect->SetAnchors({0.5f, 0}, {0.5f, 0});
        auto* slider = track.GetGameObject().AddComponent<ui::Slider>();
        slider->direction = ui::Slider::Direction::BottomToTop;
        slider->handleRect = engine::Ref<ui::RectTransform>(handle.GetGameObject().GetComponent<ui::RectTransform>());
        auto* focus = track.GetGameObject().AddComponent<HUDFocusableSlider>();
        focus->focusThreshold = 0.1f;
        root.AddComponent<SlidersBoard>();
    });
}

struct SlidersFixture : ::testing::Test {
    taskbench::TaskBench bench{RegisterBoard};
    void SetUp() override {
        ASSERT_NE(bench.Open(kBoard), nullptr);
        bench.Step();
    }
    // Moves the pressed pointer around centre from angle a0 to a1 (degrees, counter-clockwise
    // positive) in steps frames.
    void Circle(Vector2 centre, float radius, float a0, float a1, int steps) {
        auto at = [&](float a) {
            const float r = a * engine::Mathf::Deg2Rad;
            return centre + Vector2{std::cos(r), std::sin(r)} * radius;
        };
        bench.Press(at(a0));
        for (int i = 1; i <= steps; ++i)
            bench.MoveTo(at(a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)));
        bench.Release(at(a1));
    }
};

TEST_F(SlidersFixture, TheWheelTurnsOnlyWhenCircledClockwiseAndByFrameTime) {
    auto* wheel = bench.Find("Wheel")->GetComponent<HUDCircleSlider>();
    std::vector<float> heard;
    wheel->OnWheelRotate.AddListener([&](float v) { heard.push_back(v); });
    wheel->SetCanDrag(true);
    wheel->ResetCircleSlider();
    const Vector2 centre = bench.CentreOf("Wheel");
    Circle(centre, 100, -90, 270, 36);  // counter-clockwise, from the bottom
    // Only the first move may count: it is judged against the last drag event before the gesture.
    EXPECT_LE(heard.size(), 1u);
    heard.clear();
    wheel->ResetCircleSlider();

    Circle(centre, 100, 90, -270, 36);  // clockwise, one turn in 36 frames of 1/60 s
    ASSERT_GE(heard.size(), 30u);
    const float turned = 50.0f / 60.0f * static_cast<float>(heard.size());
    EXPECT_NEAR(std::fmod(90 - wheel->GetTransform().EulerAngles().z + 360, 360), turned, 0.05f)
        << "at most 50 degrees per second however fast the finger";
    EXPECT_NEAR(wheel->normalizedValue, 0.5f / 60.0f * static_cast<float>(heard.size()), 1e-4);
    EXPECT_FALSE(bench.Screenshot("TaskSliders").empty());

    wheel->SetCanDrag(false);
    heard.clear();
    Circle(centre, 100, 90, -270, 12);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SlidersFixture, TheKnobReportsEveryChangeAtOrPastItsTarget) {
    auto* dial = bench.Find("Dial")->GetComponent<HUDCircularSlider>();
    dial->OnSetup();
    dial->SetTargetAngle(90);
    dial->SetInitialAngle(0);
    dial->ResetSlider();
    int reached = 0;
    dial->onValueReached.push_back([&](HUDCircularSlider&) { ++reached; });
    struct Step {
        float angle;
        bool reaches;
    };
    const Step steps[] = {{45, false}, {88.5f, false}, {89.5f, true}, {90, true}, {120, true}};
    int expected = 0;
    for (const auto& s : steps) {
        dial->knob->SetAngle(s.angle);
        expected += s.reaches;
        EXPECT_EQ(reached, expected) << s.angle;
        EXPECT_NEAR(dial->sliderLightMask->FillAmount(), 1 - s.angle / 360, 1e-4);
    }
    EXPECT_FALSE(dial->targetObjectTransform->GetGameObject().ActiveSelf()) << "the marker hides";
    EXPECT_TRUE(dial->GetReachedTargetValue());
    int sounds = 0;
    for (const auto& p : bench.audio->started) sounds += p.clip == "Sounds/SFX/SFX_Knob";
    EXPECT_EQ(sounds, 1) << "the turning sound never overlaps itself";

    dial->ResetSlider();
    reached = 0;
    const Vector2 centre = bench.CentreOf("Dial");
    Circle(centre, 90, 90, -90, 30);  // half a turn clockwise by the pointer
    EXPECT_GT(reached, 0);
    dial->FreezeSlider();
    EXPECT_TRUE(dial->knob->blocked);
}

TEST_F(SlidersFixture, AFocusableSliderSnapsOntoANearTargetAfterRestingAndNotOntoAFarOne) {
    auto* focus = bench.Find("Focus")->GetComponent<HUDFocusableSlider>();
    focus->SetTargetValue(0.5f);
    EXPECT_NEAR(focus->targetRect->AnchoredPosition().y, 200, 1e-3);
    struct Case {
        float pressAt;  // fraction of the track
        bool snaps;
    };
    const Case cases[] = {{0.55f, true}, {0.7f, false}};
    for (const auto& c : cases) {
        focus->ResetFocusableSlider();
        std::vector<float> focused;
        focus->onSliderFocused = {[&](float v) { focused.push_back(v); }};
        const Vector2 bottom = bench.CentreOf("Focus") - Vector2{0, 200};
        bench.Press(bottom + Vector2{0, 400 * c.pressAt});
        bench.Release(bottom + Vector2{0, 400 * c.pressAt});
        EXPECT_NEAR(focus->currentValue, c.pressAt, 0.01f);
        bench.StepFor(0.9f);
        EXPECT_TRUE(focused.empty()) << "not before timeToFocus";
        bench.StepFor(0.2f);
        if (c.snaps) {
            EXPECT_EQ(focused, std::vector<float>{0.5f});
            EXPECT_FLOAT_EQ(focus->sliderReference->Value(), 0.5f);
        } else {
            EXPECT_TRUE(focused.empty());
            EXPECT_NEAR(focus->sliderReference->Value(), c.pressAt, 0.01f);
        }
    }
    focus->EnableSlider(false);
    EXPECT_FALSE(focus->sliderReference->Enabled());
}

}  // namespace
