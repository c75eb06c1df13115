/*
 * Checks the umbrella minigame, in which the player drags an umbrella over a vampire to shade him.
 * The umbrella's horizontal offset decides between sun and shade; this sets the fill multiplier to
 * -1 or 1, switches the burning effect and is passed to the OnFilling listeners. Holding the shade
 * long enough completes the step. The tests move the umbrella by pointer or set its offset
 * directly, then step a frame so that the widget evaluates it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/umbrella/DraculaUmbrellaTaskWidget.h"
#include "minigames/umbrella/UmbrellaTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

constexpr const char* kRelief = "Sounds/SFX/Minigames/Mansion/SFX_VampireOk";

struct Umbrella : ::testing::Test {
    taskbench::TaskBench bench{UmbrellaTemplates::Register};
    DraculaUmbrellaTaskWidget* w = nullptr;
    HUDSolarPanel* umbrella = nullptr;
    // Values received from OnFilling in order; the last entry is the state most recently reported.
    std::vector<bool> raised;
    void SetUp() override {
        w = bench.Open<DraculaUmbrellaTaskWidget>("DraculaUmbrellaTaskWidget");
        ASSERT_NE(w, nullptr);
        umbrella = w->solarPanel.Get();
        ASSERT_NE(umbrella, nullptr);
        // The listener is added after opening, so the step that follows is what gives the tests
        // their first reported state.
        w->OnFilling.Add([this](bool shaded) { raised.push_back(shaded); });
        bench.Step();
    }
    // Near 0 when the umbrella is centred over the vampire, and signed, so both sides can be
    // tested.
    float OffsetX() const { return umbrella->GetRectTransform()->OffsetMin().x; }
    int Reliefs() const {
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), std::string(kRelief)));
    }
    // Drags the umbrella's centre to screen x, keeping the pointer down.
    Vector2 GrabTo(float x) {
        const Vector2 from = bench.CentreOf("Umbrella");
        bench.Press(from);
        // Keeps the y of the grab point, so the drag is purely horizontal. The caller needs the
        // returned point to release the pointer later.
        const Vector2 to{x, from.y};
        for (int i = 1; i <= 10; ++i) bench.MoveTo(from + (to - from) * (i / 10.0f));
        return to;
    }
};

TEST_F(Umbrella, ShadingTheVampireFillsTheBarAndCompletes) {
    EXPECT_FALSE(bench.Screenshot("DraculaUmbrellaTaskWidget").empty());
    EXPECT_GT(OffsetX(), 60) << "starts in the sun";
    EXPECT_EQ(Reliefs(), 0);
    ASSERT_FALSE(raised.empty());
    EXPECT_FALSE(raised.back());
    EXPECT_TRUE(bench.Find("BurnVFX")->ActiveSelf()) << "burns in the sun";
    const Vector2 held = GrabTo(bench.CentreOf("Dracula").x);
    bench.Step();
    EXPECT_NEAR(OffsetX(), 0, 2);
    EXPECT_EQ(w->fillMultiplier, 1);
    EXPECT_TRUE(raised.back());
    EXPECT_EQ(Reliefs(), 1);
    EXPECT_FALSE(bench.Find("BurnVFX")->ActiveSelf());
    bench.Screenshot("DraculaUmbrellaTaskWidget_Shaded");
    EXPECT_TRUE(bench.StepUntil([&] { return bench.completed == 1; }, 10));
    EXPECT_TRUE(w->alreadyFilled);
    // The bar filled over many frames in the shade, yet the sound played only on entering it.
    EXPECT_EQ(Reliefs(), 1) << "once per entry into the shade";
    bench.Release(held);
}

TEST_F(Umbrella, TheThresholdItselfIsSun) {
    struct Case {
        float offset;
        int multiplier;
    };
    // Shade needs an offset strictly between -60 and 60: 59.5 fills, while exactly 60 on either
    // side already counts as sun.
    const Case cases[] = {{60, -1}, {-60, -1}, {59.5f, 1}, {-59.5f, 1}, {0, 1}, {200, -1}};
    auto* rt = umbrella->GetRectTransform();
    for (const auto& c : cases) {
        // Shifts by the difference to the wanted offset. Going from 60 to -60 moves the umbrella
        // by -120, whatever its anchored position is.
        rt->SetAnchoredPosition(rt->AnchoredPosition() + Vector2{c.offset - OffsetX(), 0});
        ASSERT_NEAR(OffsetX(), c.offset, 1e-3f);
        umbrella->canDrag = false;  // no drift during the frame
        bench.Step();
        umbrella->canDrag = true;
        EXPECT_EQ(w->fillMultiplier, c.multiplier) << c.offset;
        EXPECT_EQ(raised.back(), c.multiplier == 1) << c.offset;
    }
}

TEST_F(Umbrella, EveryEntryIntoTheShadePlaysTheReliefOnce) {
    const float vampire = bench.CentreOf("Dracula").x;
    const float sun = bench.CentreOf("Umbrella").x;
    Vector2 at = GrabTo(vampire);
    bench.StepFor(0.2f);
    // Carries the pointer back to the starting x in ten equal moves without releasing, so the
    // second entry happens within the same drag.
    for (int i = 0; i < 10; ++i) bench.MoveTo({at.x + (sun - vampire) * (i + 1) / 10.0f, at.y});
    bench.StepFor(0.2f);
    for (int i = 0; i < 10; ++i) bench.MoveTo({sun + (vampire - sun) * (i + 1) / 10.0f, at.y});
    bench.StepFor(0.2f);
    // One relief for the first entry and one for the return; leaving the shade adds none.
    EXPECT_EQ(Reliefs(), 2);
    bench.Release(at);
}

}  // namespace
