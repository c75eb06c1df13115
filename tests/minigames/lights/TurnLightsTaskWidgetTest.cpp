/*
 * Clicks the four switches of a light minigame and checks their state, look and sound and the
 * moment the task completes. Each showing of the widget shuffles which single switch starts lit,
 * so the random seed is set before opening and the tests look the lit switch up. A click flips a
 * switch either way, and the task completes and closes on the flip that leaves all four on. The
 * bench's record of sounds carries over from one opening to the next, so a test that counts from
 * zero has to empty it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "minigames/lights/LightsTemplates.h"
#include "minigames/lights/TurnLightsTaskWidget.h"
#include "tasks/pieces/UIOutline.h"
#include "tests/minigames/PieceBench.h"
#include "tests/support/TaskBench.h"

namespace {

constexpr const char* kSwitch = "Sounds/SFX/Minigames/Mansion/SFX_LightSwitch";
constexpr const char* kStep = "Sounds/SFX/Minigames/Mansion/SFX_StepCompleteHaunted";

struct LightsFixture : ::testing::Test {
    taskbench::TaskBench bench{LightsTemplates::Register};
    TurnLightsTaskWidget* w = nullptr;
    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<TurnLightsTaskWidget>("TurnLightsTaskWidget");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->switches.size(), 4u);
        bench.Step();
    }
    HUDLightSwitch& S(size_t i) { return *w->switches[i]; }
    void Tap(size_t i) {
        bench.Click(taskbench::TaskBench::CentreOf(*S(i).GetGameObject().GetComponent<ui::RectTransform>()));
    }
    // Returns a copy of the states, so a pattern taken earlier stays unchanged while switches are
    // flipped.
    std::vector<bool> Pattern() {
        std::vector<bool> out;
        for (size_t i = 0; i < 4; ++i) out.push_back(S(i).GetIsOn());
        return out;
    }
    int Count(const std::string& clip) const {
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), clip));
    }
    // Checks that everything drawn agrees with the switch's state. Lit means the on image and on
    // text, with the outline keyword disabled and thickness 0; unlit means the off image and off
    // text, with the outline enabled at 2.25. Both numbers are exact in a float, so plain equality
    // works.
    bool LooksRight(size_t i) {
        HUDLightSwitch& s = S(i);
        const auto& m = *s.image->Material();
        const bool on = s.GetIsOn();
        return s.image->sprite == (on ? s.onImage : s.offImage) && s.onText->ActiveSelf() == on &&
               s.offText->ActiveSelf() == !on && m.IsKeywordEnabled(UIOutline::kOn) == !on &&
               m.GetFloat(UIOutline::kThickness) == (on ? 0.0f : 2.25f);
    }
};

TEST_F(LightsFixture, TurningEveryLightOnCompletesAndClosesAtOnce) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        bench.completed = bench.closed = 0;
        Open(seed);
        auto start = Pattern();
        EXPECT_EQ(std::count(start.begin(), start.end(), true), 1) << "one of four starts on";
        EXPECT_EQ(w->switchesStatus, start) << "the shuffled pattern is kept";
        for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(LooksRight(i)) << i;
        EXPECT_EQ(Count(kSwitch), 0) << "the deal is silent";
        if (seed == 1) EXPECT_FALSE(bench.Screenshot("TurnLightsTaskWidget").empty());
        const int sounds = Count(kSwitch);
        int tapped = 0;
        for (size_t i = 0; i < 4; ++i) {
            // A tap on the lit switch would turn it off, so it is passed over; three taps remain
            // and the third must complete the task.
            if (S(i).GetIsOn()) continue;
            Tap(i);
            ++tapped;
            EXPECT_TRUE(S(i).GetIsOn());
            EXPECT_TRUE(LooksRight(i));
            EXPECT_EQ(Count(kSwitch), sounds + tapped);
            EXPECT_EQ(bench.completed, tapped == 3 ? 1 : 0);
        }
        EXPECT_EQ(Count(kStep), 1);
        EXPECT_FALSE(w->IsVisible()) << "no closing delay";
        EXPECT_EQ(bench.closed, 1);
        // Lets a further second pass to show that neither closing nor completion is reported
        // twice.
        bench.StepFor(1);
        EXPECT_EQ(bench.closed, 1);
        EXPECT_EQ(bench.completed, 1);
        // Without this the next seed's check that the deal is silent would count this round's
        // three flips.
        bench.audio->started.clear();
    }
}

TEST_F(LightsFixture, SwitchingOffNeverCompletesAndTheLastOnDoes) {
    Open(8);
    // The search has no bound of its own; it ends because every deal lights exactly one switch.
    size_t lit = 0;
    while (!S(lit).GetIsOn()) ++lit;
    Tap(lit);
    EXPECT_FALSE(S(lit).GetIsOn());
    EXPECT_TRUE(LooksRight(lit));
    EXPECT_EQ(Count(kSwitch), 1) << "every flip sounds";
    EXPECT_EQ(piecebench::Count(bench.haptics->played, haptics::HapticType::LightImpact), 1);
    for (size_t i = 0; i < 4; ++i)
        if (i != lit) Tap(i);
    EXPECT_EQ(bench.completed, 0) << "three on, one off";
    // Flips a lit switch off and on again, so the number lit goes from three to two and back while
    // the first one stays off. The remainder wraps the index: with switch 3 lit at the start, this
    // taps switch 0.
    Tap((lit + 1) % 4);
    Tap((lit + 1) % 4);
    EXPECT_EQ(bench.completed, 0);
    Tap(lit);
    EXPECT_EQ(bench.completed, 1);
    EXPECT_FALSE(w->IsVisible());
}

TEST_F(LightsFixture, EveryOpeningShufflesThePatternAgain) {
    Open(21);
    // Collects the distinct starting positions; over 16 openings all four must turn up.
    std::set<size_t> litAt;
    for (int round = 0; round < 16; ++round) {
        auto p = Pattern();
        ASSERT_EQ(std::count(p.begin(), p.end(), true), 1);
        litAt.insert(static_cast<size_t>(std::find(p.begin(), p.end(), true) - p.begin()));
        // An interrupted attempt: a switch flipped, then the widget closed.
        Tap(round % 4);
        w->Hide(true);
        w->Show(false);
        bench.Step();
    }
    EXPECT_EQ(litAt.size(), 4u) << "the lit switch moves between openings";
    // Each round flips one switch of a pattern with one lit, which leaves none or two on, so
    // completion is out of reach.
    EXPECT_EQ(bench.completed, 0);
}

}  // namespace
