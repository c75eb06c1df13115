/*
 * Works through the lab creature task in its fixed order: both cables are dragged to their
 * sockets, which unlocks the two sliders, and each slider is then moved to its target. A matched
 * slider lights its LED and locks with its reading frozen, and the second match completes the
 * task. The slider targets are drawn at random when the widget is shown, so the tests seed the
 * generator first and read the targets from the sliders. Further tests cover the target ranges,
 * input that has to be ignored, and the rounding of the two readings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/labcreature/LabCreatureTaskWidget.h"
#include "minigames/labcreature/LabCreatureTemplates.h"
#include "tests/minigames/PieceBench.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
constexpr const char* kDone = "Sounds/SFX/SFX_MinigameStepDone";

struct LabCreatureFixture : ::testing::Test {
    taskbench::TaskBench bench{LabCreatureTemplates::Register};
    LabCreatureTaskWidget* w = nullptr;

    void Open(uint64_t seed) {
        // The seed has to be set before the widget opens, because the targets are drawn during the
        // opening.
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<LabCreatureTaskWidget>(LabCreatureTemplates::kName);
        ASSERT_NE(w, nullptr);
        bench.StepFor(0.1f);
    }
    int Heard(const char* clip) const {
        int n = 0;
        for (const auto& p : bench.audio->started) n += p.clip == clip;
        return n;
    }
    int SparkSounds() const {
        int n = 0;
        // rfind with position 0 can match at the start only, so this counts clips that begin with
        // the prefix, whatever follows it.
        for (const auto& p : bench.audio->started) n += p.clip.rfind("Sounds/SFX/SFX_ElectricSpark", 0) == 0;
        return n;
    }
    void Plug(const char* cable) {
        // The socket is found by name: Cable_1 goes to Cable_1_Target.
        bench.Drag(bench.CentreOf(cable), bench.CentreOf(std::string(cable) + "_Target"), 20);
    }
    // Drags the slider's handle to the height of its target mark plus `off` (0..1 of the track) and lets go.
    void SetSlider(HUDFocusableSlider& s, float off = 0) {
        auto* track = s.GetGameObject().GetComponent<ui::RectTransform>();
        const Vector2 c = taskbench::TaskBench::CentreOf(*track);
        const float h = track->GetRect().height;
        // Value 0 is the bottom end of the track. With the centre at 300, a height of 400 and a
        // target of 0.25, the handle goes to 300 - 200 + 100 = 200.
        const float y = c.y - h / 2 + h * (s.targetValue + off);
        // The slider starts at 0, so the press lands just above the bottom end, where the handle
        // is.
        bench.Press({c.x, c.y - h / 2 + 5});
        for (int i = 1; i <= 10; ++i)
            bench.MoveTo({c.x, c.y - h / 2 + 5 + (y - (c.y - h / 2 + 5)) * static_cast<float>(i) / 10});
        bench.Release({c.x, y});
    }
    bool LedOn(const engine::Ref<engine::GameObject>& led) { return led->ActiveSelf(); }
};

TEST_F(LabCreatureFixture, PluggingBothCablesThenMatchingBothSlidersCompletes) {
    for (uint64_t seed : {5u, 13u}) {
        SCOPED_TRACE(seed);
        // The bench lives through both seeds, so its counters and sounds are cleared to let the
        // second round expect the same numbers.
        bench.completed = bench.closed = 0;
        bench.audio->started.clear();
        Open(seed);
        EXPECT_EQ(w->temperatureText->GetText(), "0.0°C");
        EXPECT_EQ(w->phText->GetText(), "0.0pH");
        EXPECT_FALSE(LedOn(w->temperatureLedOn));
        EXPECT_FALSE(w->topCableElectricVFX->ActiveSelf());
        if (seed == 5) {
            EXPECT_FALSE(bench.Screenshot("LabCreatureTaskWidget").empty());
        }

        Plug("Cable_1");
        ASSERT_EQ(w->connectedCables.size(), 1u);
        EXPECT_TRUE(w->topCableElectricVFX->ActiveSelf());
        EXPECT_FALSE(w->draggeableTopCable->GetCanDrag());
        EXPECT_EQ(SparkSounds(), 1);
        // One cable has power but the sliders stay locked; the second cable unlocks both of them
        // together.
        EXPECT_FALSE(w->temperatureSlider->Enabled()) << "locked until both are plugged";
        Plug("Cable_2");
        ASSERT_EQ(w->connectedCables.size(), 2u);
        EXPECT_TRUE(w->bottomCableElectricVFX->ActiveSelf());
        EXPECT_TRUE(w->temperatureSlider->Enabled());
        EXPECT_TRUE(w->phSlider->Enabled());

        SetSlider(*w->temperatureSlider);
        // The match is not checked right after the release but waited for, since the LED may light
        // some frames later.
        ASSERT_TRUE(bench.StepUntil([&] { return LedOn(w->temperatureLedOn); }, 10));
        // Rounded for the range check, because the float product can land a hair below the whole
        // number. The text is compared with the truncated value, as the widget shows it.
        const int t = static_cast<int>(std::lround(w->temperatureSlider->targetValue * 100));
        EXPECT_EQ(w->temperatureText->GetText(),
                  std::to_string(static_cast<int>(w->temperatureSlider->targetValue * 100)) + "°C");
        EXPECT_GE(t, 10);
        EXPECT_LE(t, 99);
        EXPECT_EQ(Heard(kDone), 1);
        EXPECT_EQ(bench.completed, 0) << "one slider is not enough";
        // Kept to show that moving the second slider does not change the reading of the finished
        // one.
        const std::string frozen = w->temperatureText->GetText();
        EXPECT_FALSE(w->temperatureSlider->Enabled());

        SetSlider(*w->phSlider);
        ASSERT_TRUE(bench.StepUntil([&] { return LedOn(w->phLedOn); }, 10));
        EXPECT_EQ(w->phText->GetText(), LabCreatureTaskWidget::PHReading(w->phSlider->targetValue, 9.9f));
        EXPECT_EQ(bench.completed, 1);
        EXPECT_EQ(w->temperatureText->GetText(), frozen);
        if (seed == 5) {
            EXPECT_FALSE(bench.Screenshot("LabCreatureTaskWidgetDone").empty());
        }
        // The widget has to be gone before the next seed opens a new one.
        ASSERT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 30));
        EXPECT_EQ(bench.closed, 1);
    }
}

TEST_F(LabCreatureFixture, TargetsStayInTheirRanges) {
    Open(1);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        bench.e.GetRandom().Seed(seed);
        // Hiding and showing draws new targets from the fresh seed, so forty draws need only one
        // opened widget.
        w->Hide(true);
        w->Show(false);
        const float t = w->temperatureSlider->targetValue * 100;
        EXPECT_NEAR(t, std::round(t), 1e-3) << "whole degrees";
        EXPECT_GE(std::lround(t), 10);
        EXPECT_LE(std::lround(t), 99);
        // The pH scale ends at 9.9, so a reading of at least 1 means a target of at least about
        // 0.101 of the track.
        const float p = w->phSlider->targetValue * 9.9f;
        EXPECT_GE(p, 1 - 1e-4);
        EXPECT_LE(p, 9.9f + 1e-4);
    }
}

TEST_F(LabCreatureFixture, SlidersIgnoreThePointerBeforeBothCablesArePlugged) {
    Open(2);
    int changes = 0;
    // The listener is added to the slider itself, so even a change that the widget did not react
    // to would be counted.
    w->temperatureSlider->onSliderValueChange.push_back([&](float) { ++changes; });
    SetSlider(*w->temperatureSlider, 0.2f);
    Plug("Cable_1");
    SetSlider(*w->temperatureSlider, 0.2f);
    bench.StepFor(2);
    EXPECT_EQ(changes, 0);
    EXPECT_FLOAT_EQ(w->temperatureSlider->sliderReference->Value(), 0);
    EXPECT_EQ(w->temperatureText->GetText(), "0.0°C");
    EXPECT_FALSE(LedOn(w->temperatureLedOn));
}

TEST_F(LabCreatureFixture, ACableReachingItsSocketAgainIsIgnored) {
    Open(3);
    Plug("Cable_1");
    const auto haptics = bench.haptics->played.size();
    // A plugged cable can no longer be dragged, so the handler is called directly to make the
    // socket report it twice.
    w->OnTopCableSnapPositionReached(*w->draggeableTopCable.Get());
    EXPECT_EQ(w->connectedCables.size(), 1u);
    EXPECT_EQ(SparkSounds(), 1);
    EXPECT_EQ(bench.haptics->played.size(), haptics);
}

TEST_F(LabCreatureFixture, WithoutCableSoundsPluggingIsSilentAndGivesNoHaptic) {
    Open(4);
    // With no clips left the cables still connect, but spark sound and haptic are both left out.
    w->cableConnectedSound.clear();
    // Taken before plugging, so haptics from the opening do not matter.
    const auto haptics = piecebench::Count(bench.haptics->played, haptics::HapticType::LightImpact);
    Plug("Cable_1");
    Plug("Cable_2");
    EXPECT_EQ(w->connectedCables.size(), 2u);
    EXPECT_EQ(SparkSounds(), 0);
    EXPECT_EQ(piecebench::Count(bench.haptics->played, haptics::HapticType::LightImpact), haptics);
}

TEST(LabCreatureReadings, TemperatureIsTruncatedAndPHHasOneDecimalWithHalvesToEven) {
    struct Case {
        float v;
        const char* temperature;  // of 100
        const char* ph;           // of 10
    };
    const Case cases[] = {
        {0, "0°C", "0.0pH"},        {0.125f, "12°C", "1.2pH"}, {0.375f, "37°C", "3.8pH"},
        {0.999f, "99°C", "10.0pH"}, {1, "100°C", "10.0pH"},    {0.5f, "50°C", "5.0pH"},
    };
    for (const Case& c : cases) {
        // 0.999 of 100 is 99.9 and is cut to 99, while 0.999 of 10 is 9.99 and rounds to 10.0. The
        // halves are exact in binary: 1.25 goes to the even digit 1.2, and 3.75 to 3.8.
        EXPECT_EQ(LabCreatureTaskWidget::TemperatureReading(c.v, 100), c.temperature) << c.v;
        EXPECT_EQ(LabCreatureTaskWidget::PHReading(c.v, 10), c.ph) << c.v;
    }
}

}  // namespace
