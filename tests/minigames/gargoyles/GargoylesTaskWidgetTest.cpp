/*
 * Plays the gargoyle game with simulated taps and drags: three taps break a gargoyle, which
 * unlocks its own lever, and turning that lever far enough wakes the gargoyle. The third one awake
 * completes the task. Gargoyles and levers are paired by index, so the helpers take one index for
 * both. The tests cover the full game in a mixed order, the random sound variants, input that must
 * be ignored, the lever's spring and limits, and the reset on reopening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "minigames/gargoyles/GargoylesTaskWidget.h"
#include "minigames/gargoyles/GargoylesTemplates.h"
#include "platform/engine/Mathf.h"
#include "tasks/pieces/UIOutline.h"
#include "tests/minigames/PieceBench.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

constexpr const char* kPulled = "Sounds/SFX/Minigames/Mansion/SFX_OldLever";
constexpr const char* kGrab = "Sounds/SFX/Minigames/Mansion/SFX_OldCrank";

struct GargoylesFixture : ::testing::Test {
    taskbench::TaskBench bench{GargoylesTemplates::Register};
    GargoylesTaskWidget* w = nullptr;
    void SetUp() override {
        bench.e.GetRandom().Seed(5);
        w = bench.Open<GargoylesTaskWidget>("GargoylesTaskWidget");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->gargoyles.size(), 3u);
        ASSERT_EQ(w->levers.size(), 3u);
        bench.Step();
    }
    HUDGargoyle& G(int i) { return *w->gargoyles[static_cast<size_t>(i)]; }
    HUDLever& L(int i) { return *w->levers[static_cast<size_t>(i)]->lever; }
    void Tap(int i) {
        bench.Click(taskbench::TaskBench::CentreOf(*G(i).GetGameObject().GetComponent<ui::RectTransform>()));
    }
    // Measures from 0 as a signed angle, so a rotation reported as 320 reads as -40 and can be
    // compared with the rest angle.
    float LeverZ(int i) { return engine::Mathf::DeltaAngle(0, L(i).GetTransform().EulerAngles().z); }
    // Gives the screen point at an angle around the pivot, with 0 straight up and positive angles
    // towards the left. At 90 degrees and radius 110 the point is 110 to the left of the pivot and
    // level with it.
    Vector2 OnLever(int i, float degrees, float radius = 110) {
        const auto p = L(i).GetTransform().Position();
        const float r = degrees * 3.14159265f / 180;
        return {p.x - radius * std::sin(r), p.y + radius * std::cos(r)};
    }
    // Presses on the handle at rest and turns the pointer around the pivot to `to` degrees.
    void TurnLever(int i, float to, bool release = true) {
        // Starts from the lever's own rest angle, so the press lands on the handle. This holds
        // only while the lever is at rest.
        const float from = L(i).initialRotation;
        bench.Press(OnLever(i, from));
        // Small steps keep the pointer on the arc. From -40 to 78 is 118 degrees, so each move
        // turns about 5 degrees instead of jumping across the pivot.
        const int steps = 24;
        for (int k = 1; k <= steps; ++k) bench.MoveTo(OnLever(i, from + (to - from) * k / steps));
        // With release false the pointer stays down, and the caller has to release it before the
        // next press.
        if (release) bench.Release(OnLever(i, to));
    }
    int Count(const std::string& clip) const {
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), clip));
    }
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        for (const auto& c : bench.SoundsPlayed()) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    // Checks both keywords, because switching the outline on must also switch the opposite keyword
    // off.
    static bool Outlined(ui::Image& image) {
        const auto& m = *image.Material();
        return m.IsKeywordEnabled(UIOutline::kOn) && !m.IsKeywordEnabled(UIOutline::kOff) &&
               m.GetFloat(UIOutline::kThickness) == 2.25f;
    }
    static bool NotOutlined(ui::Image& image) {
        const auto& m = *image.Material();
        return m.IsKeywordEnabled(UIOutline::kOff) && !m.IsKeywordEnabled(UIOutline::kOn) &&
               m.GetFloat(UIOutline::kThickness) == 0 && m.GetColor(UIOutline::kColor) == engine::Color::Black();
    }
};

TEST_F(GargoylesFixture, BreakingAndWakingEveryGargoyleInAnyOrderCompletes) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Outlined(*G(i).image)) << i;
        EXPECT_TRUE(NotOutlined(*L(i).image)) << i;
        EXPECT_EQ(G(i).image->sprite, G(i).sprites[0]) << i;
        EXPECT_NEAR(LeverZ(i), -40, 0.01f) << i;
    }
    // Outlines are switched on the material, so a shared one would change every gargoyle at once.
    EXPECT_NE(G(0).image->Material(), G(1).image->Material()) << "own outline copies";
    EXPECT_FALSE(bench.Screenshot("GargoylesTaskWidget").empty());

    // Neither ascending nor descending, so progress cannot depend on the index order.
    const int order[] = {2, 0, 1};
    int done = 0;
    for (int i : order) {
        SCOPED_TRACE(i);
        for (int tap = 1; tap <= 3; ++tap) {
            EXPECT_FALSE(L(i).canPull);
            Tap(i);
            EXPECT_EQ(G(i).taps, tap);
            // The sprite index equals the number of taps: 0 is whole stone and 3 is fully broken.
            EXPECT_EQ(G(i).image->sprite, G(i).sprites[static_cast<size_t>(tap)]);
            EXPECT_TRUE(G(i).destroyVFX->ActiveSelf());
        }
        EXPECT_FALSE(G(i).canDestroy);
        EXPECT_TRUE(NotOutlined(*G(i).image));
        EXPECT_TRUE(L(i).canPull);
        EXPECT_TRUE(Outlined(*L(i).image));
        // Gargoyles already awake are skipped, leaving those that are still stone, whose levers
        // must stay locked.
        for (int other = 0; other < 3; ++other)
            if (other != i && !G(other).onImage->ActiveSelf()) EXPECT_FALSE(L(other).canPull) << "only its own lever";
        if (done == 0) {
            bench.Step();
            bench.Screenshot("GargoylesTaskWidget_Broken");
        }
        // 78 lies past the pulling threshold, which the spring test places between 69 and 72.
        TurnLever(i, 78);
        EXPECT_FALSE(L(i).canPull);
        EXPECT_TRUE(NotOutlined(*L(i).image));
        EXPECT_TRUE(G(i).onImage->ActiveSelf());
        EXPECT_TRUE(G(i).turnedEyesVFX->ActiveSelf());
        EXPECT_FALSE(G(i).image->Enabled());
        EXPECT_TRUE(w->levers[static_cast<size_t>(i)]->onBase->ActiveSelf());
        EXPECT_EQ(w->turnedGargoyles, ++done);
        EXPECT_EQ(bench.completed, done == 3 ? 1 : 0);
    }
    EXPECT_EQ(CountPrefix("Sounds/SFX/Minigames/Mansion/SFX_GargoylePickAxe"), 9);
    // This shorter prefix also matches the nine pickaxe sounds, so they are subtracted to leave
    // the three wake-up sounds.
    EXPECT_EQ(CountPrefix("Sounds/SFX/Minigames/Mansion/SFX_Gargoyle") - 9, 3) << "one wake-up sound each";
    EXPECT_EQ(Count(kPulled), 3);
    EXPECT_EQ(piecebench::Count(bench.haptics->played, haptics::HapticType::MediumImpact), 9);
    EXPECT_EQ(piecebench::Count(bench.haptics->played, haptics::HapticType::LightImpact), 3);
    bench.Step();
    bench.Screenshot("GargoylesTaskWidget_Awake");
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 10));
    EXPECT_EQ(bench.closed, 1);
}

TEST_F(GargoylesFixture, SoundVariantsStayInTheirRanges) {
    bench.e.GetRandom().Seed(99);
    for (int round = 0; round < 8; ++round) {
        for (int i = 0; i < 3; ++i) {
            for (int t = 0; t < 3; ++t) Tap(i);
            TurnLever(i, 78);
        }
        // Closing and opening again turns the gargoyles back to stone, so every round contributes
        // nine taps and three pulls.
        w->Hide(true);
        w->Show(false);
        bench.Step();
    }
    int pick = 0, wake = 0;
    for (int v = 1; v <= 4; ++v) pick += Count("Sounds/SFX/Minigames/Mansion/SFX_GargoylePickAxe" + std::to_string(v));
    for (int v = 1; v <= 3; ++v) wake += Count("Sounds/SFX/Minigames/Mansion/SFX_Gargoyle" + std::to_string(v));
    // The sum over the permitted variants must equal the number of taps, 72. A pick outside 1 to 4
    // would leave it short.
    EXPECT_EQ(pick, 8 * 9);
    EXPECT_EQ(wake, 8 * 3);
    // The highest variant has to come up at least once, which shows that the upper end of the
    // range is included.
    EXPECT_GT(Count("Sounds/SFX/Minigames/Mansion/SFX_GargoylePickAxe4"), 0);
    EXPECT_GT(Count("Sounds/SFX/Minigames/Mansion/SFX_Gargoyle3"), 0);
    EXPECT_EQ(Count("Sounds/SFX/Minigames/Mansion/SFX_Gargoyle4"), 0);
}

TEST_F(GargoylesFixture, BrokenGargoylesAndLockedLeversIgnoreThePlayer) {
    // A lever whose gargoyle is still stone does not move and makes no sound.
    TurnLever(1, 78);
    // Gives a lever that had wrongly moved time to show it, and leaves the pointer idle before the
    // taps.
    bench.StepFor(0.2f);
    EXPECT_NEAR(LeverZ(1), -40, 0.01f);
    EXPECT_EQ(Count(kGrab), 0);
    EXPECT_EQ(w->turnedGargoyles, 0);

    for (int t = 0; t < 3; ++t) Tap(1);
    // Taken after the third tap, so any sound from the two extra taps would change the size.
    const size_t sounds = bench.SoundsPlayed().size();
    Tap(1);
    Tap(1);
    EXPECT_EQ(G(1).taps, 3) << "a broken gargoyle takes no more taps";
    EXPECT_EQ(bench.SoundsPlayed().size(), sounds);
    EXPECT_EQ(G(1).image->sprite, G(1).sprites[3]);
}

TEST_F(GargoylesFixture, ALeverSpringsBackBeforeItsThresholdAndStaysAfterIt) {
    for (int t = 0; t < 3; ++t) Tap(0);
    struct Case {
        const char* name;
        float to;
        float restsAt;
        bool pulled;
    };
    // The cases share one lever and run in order. The pulled case has to come last, because a
    // pulled lever locks and could not be turned again.
    const Case cases[] = {
        {"let go half way", 30, -40, false},
        {"let go just short of the threshold", 69, -40, false},
        {"past the threshold", 72, 72, true},
    };
    for (const Case& c : cases) {
        TurnLever(0, c.to, false);
        EXPECT_NEAR(LeverZ(0), c.to, 0.5f) << c.name << ": follows the finger";
        // Released where the drag ended, so the release itself adds no rotation.
        bench.Release(OnLever(0, c.to));
        bench.StepFor(0.05f);
        // Shortly after the release the lever must still be on its way, which tells a spring from
        // a jump. By 0.2 seconds in all it has to be at rest.
        if (!c.pulled) EXPECT_GT(std::fabs(LeverZ(0) - c.restsAt), 1) << c.name << ": still on its way back";
        bench.StepFor(0.15f);
        EXPECT_NEAR(LeverZ(0), c.restsAt, 0.5f) << c.name;
        EXPECT_EQ(G(0).onImage->ActiveSelf(), c.pulled) << c.name;
        EXPECT_EQ(Count(kPulled), c.pulled ? 1 : 0) << c.name;
    }
    // A lower bound, as each of the three drags grabs the handle but the exact number of grab
    // sounds is left open.
    EXPECT_GE(Count(kGrab), 3);
}

TEST_F(GargoylesFixture, DragsOutsideTheLeversSweepLeaveItWhereItWas) {
    for (int t = 0; t < 3; ++t) Tap(2);
    TurnLever(2, 20, false);
    // The lever's actual angle, about 20, is the reference, so the cases below can use a tight
    // tolerance.
    const float at = LeverZ(2);
    struct Case {
        const char* name;
        float degrees;
    };
    // The sweep runs from -40 at rest to 88 at the end, so -70, 108 and 180 all lie outside it.
    const Case outside[] = {{"beyond the rest angle", -70}, {"beyond the end angle", 88.0f + 20}, {"below", 180}};
    for (const Case& c : outside) {
        bench.MoveTo(OnLever(2, c.degrees));
        EXPECT_NEAR(LeverZ(2), at, 0.01f) << c.name;
    }
    // Goes back to 20, inside the sweep but short of the threshold, so letting go must not count
    // as a pull.
    bench.Release(OnLever(2, 20));
    EXPECT_EQ(Count(kPulled), 0);
}

TEST_F(GargoylesFixture, ReopeningAfterAPartialGameRestoresStoneAndLevers) {
    // Leaves each pair in a different state: the first awake, the second broken with its lever
    // unlocked, the third cracked by one tap. The reset has to undo all three.
    for (int t = 0; t < 3; ++t) Tap(0);
    TurnLever(0, 78);
    for (int t = 0; t < 3; ++t) Tap(1);
    Tap(2);
    w->Hide(true);
    w->Show(false);
    bench.Step();
    EXPECT_EQ(w->turnedGargoyles, 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(G(i).taps, 0);
        EXPECT_EQ(G(i).image->sprite, G(i).sprites[0]);
        EXPECT_TRUE(G(i).canDestroy);
        EXPECT_TRUE(Outlined(*G(i).image));
        EXPECT_TRUE(G(i).image->Enabled());
        EXPECT_FALSE(G(i).onImage->ActiveSelf());
        EXPECT_FALSE(G(i).turnedEyesVFX->ActiveSelf());
        EXPECT_FALSE(G(i).destroyVFX->ActiveSelf());
        EXPECT_FALSE(L(i).canPull);
        EXPECT_TRUE(NotOutlined(*L(i).image));
        EXPECT_NEAR(LeverZ(i), -40, 0.01f);
        EXPECT_FALSE(w->levers[static_cast<size_t>(i)]->onBase->ActiveSelf());
    }
    EXPECT_EQ(bench.completed, 0);
}

}  // namespace
