/*
 * Flies the rocket task through its on-screen buttons and, for the finer rules, by setting the
 * physics body directly. Side buttons tilt the rocket, the up button lifts it, and the engine
 * loop's volume follows the buttons. Touching the pad marks the rocket as landed, and the task
 * completes after 1.5 seconds in that state, then closes. A contact that ends in the frame it
 * began undoes the landing; one ending later does not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/landrocket/LandRocketTaskWidget.h"
#include "minigames/landrocket/LandRocketTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
constexpr const char* kLand = "Sounds/SFX/SFX_FlappyShipLand";
constexpr const char* kLoop = "Sounds/SFX/SFX_FlappyShipLoop";

struct LandRocketFixture : ::testing::Test {
    taskbench::TaskBench bench{LandRocketTemplates::Register};
    LandRocketTaskWidget* w = nullptr;

    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<LandRocketTaskWidget>(LandRocketTemplates::kName);
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    LandRocket& Rocket() { return *w->rocket.Get(); }
    Vector2 RocketAt() { return bench.CentreOf("Rocket"); }
    int Heard(const char* clip) const {
        int n = 0;
        for (const auto& p : bench.audio->started) n += p.clip == clip;
        return n;
    }
    // A missing source gives -1, which cannot be mistaken for a silent engine at 0.
    float LoopVolume() { return Rocket().loopSource.Get() ? Rocket().loopSource->volume : -1; }
    float Tilt() {
        // Maps the angle to a signed range around upright: 350 becomes 890, then 170, then -10,
        // while 10 stays 10. Without this a slight right tilt would read as nearly a full turn.
        float z = std::fmod(Rocket().GetTransform().LocalEulerAngles().z + 540, 360.0f) - 180;
        return z;
    }
    // Holds a button for `seconds`.
    void Hold(const char* button, float seconds) {
        const Vector2 p = bench.CentreOf(button);
        bench.Press(p);
        bench.StepFor(seconds);
        bench.Release(p);
    }
};

struct LandRocketSeeds : LandRocketFixture, ::testing::WithParamInterface<uint64_t> {};

TEST_P(LandRocketSeeds, SteeringOntoThePadAndStayingCompletes) {
    {
        const uint64_t seed = GetParam();
        Open(seed);
        // Starts at one of the start positions, upright, at rest, engine silent.
        const auto* rt = Rocket().GetGameObject().GetComponent<ui::RectTransform>();
        bool atStart = false;
        // Allows a distance of 3 instead of equality, since opening has already run a step with
        // physics active.
        for (auto& p : w->rocketPositions) atStart |= (p->AnchoredPosition() - rt->AnchoredPosition()).Magnitude() < 3;
        EXPECT_TRUE(atStart);
        EXPECT_NEAR(Tilt(), 0, 1e-3);
        EXPECT_EQ(Heard(kLoop), 1);
        EXPECT_FLOAT_EQ(LoopVolume(), 0);
        if (seed == 1) EXPECT_FALSE(bench.Screenshot("LandRocketTaskWidget").empty());

        const Vector2 pad = bench.CentreOf("Target");
        auto* rb = Rocket().rigidbody.Get();
        // Short bursts with the one pointer: climb when low and off the pad, move sideways towards
        // it, brake the drift over it and let the rocket drop.
        for (int burst = 0; burst < 600 && !w->landed && bench.completed == 0; ++burst) {
            // With the pad at x 400 and the rocket at x 300, dx is 100: it climbs while less than
            // 150 above the pad, then steers right. Within 40 of the pad it presses against any
            // drift faster than 10, and otherwise lets go and falls. State is read anew before
            // each burst, and 600 bursts bound the attempt.
            const Vector2 at = RocketAt();
            const float dx = pad.x - at.x, vx = rb->Velocity().x;
            if (std::abs(dx) > 40 && at.y < pad.y + 150)
                Hold("UpButton", 0.1f);
            else if (std::abs(dx) > 40)
                Hold(dx > 0 ? "RightButton" : "LeftButton", 0.05f);
            else if (std::abs(vx) > 10)
                Hold(vx > 0 ? "LeftButton" : "RightButton", 0.05f);
            else
                bench.StepFor(0.1f);
        }
        ASSERT_TRUE(bench.StepUntil([&] { return w->landed || bench.completed > 0; }, 30));
        EXPECT_EQ(Heard(kLand), 1);
        // Waiting 1.4 seconds and then at most 0.3 more brackets the delay of 1.5 from both sides.
        bench.StepFor(1.4f);
        EXPECT_EQ(bench.completed, 0) << "not before 1.5 s landed";
        ASSERT_TRUE(bench.StepUntil([&] { return bench.completed > 0; }, 0.3f));
        EXPECT_TRUE(w->completed);
        EXPECT_FALSE(w->upButton->canPress);
        ASSERT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 30));
        EXPECT_EQ(bench.closed, 1);
        // Checked again after closing, so a second completion during the closing phase would be
        // noticed.
        EXPECT_EQ(bench.completed, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(StartPositions, LandRocketSeeds, ::testing::Values(1u, 2u, 3u, 4u));

TEST_F(LandRocketFixture, SideButtonsTiltTheRocketAndTheTiltTargetDecays) {
    Open(1);
    struct Case {
        const char* button;
        // Right gives a negative z angle and left a positive one, so multiplying by the sign lets
        // both cases share one check.
        float sign;  // of the tilt
    };
    for (Case c : {Case{"RightButton", -1}, Case{"LeftButton", 1}}) {
        SCOPED_TRACE(c.button);
        const Vector2 p = bench.CentreOf(c.button);
        bench.Press(p);
        bench.StepFor(0.5f);
        EXPECT_GT(Tilt() * c.sign, 1);
        EXPECT_LT(std::abs(Tilt()), 20.001f);
        bench.Release(p);
        // Read after the release and before the next step, which must shrink the target to nine
        // tenths: 20 would become 18.
        const float t0 = Rocket().targetZAngle;
        bench.Step();
        EXPECT_NEAR(Rocket().targetZAngle, t0 * 0.9f, 1e-4);
        // Time for the rocket to swing back, so the other button does not start from this tilt.
        bench.StepFor(3);
    }
    // Up brings the tilt back towards upright.
    Hold("RightButton", 0.5f);
    const float tilted = std::abs(Tilt());
    Hold("UpButton", 0.5f);
    EXPECT_LT(std::abs(Tilt()), tilted);
}

TEST_F(LandRocketFixture, TheEngineFadesOutAfterReleaseAndComesBackAtOnce) {
    Open(1);
    const Vector2 up = bench.CentreOf("UpButton");
    bench.Press(up);
    bench.Step();
    EXPECT_FLOAT_EQ(LoopVolume(), 1) << "the effect volume";
    bench.Release(up);
    // A quarter of a second lands in the middle of the fade, so the volume is neither full nor
    // gone; 0.6 seconds further down is enough for it to end.
    bench.StepFor(0.25f);
    EXPECT_GT(LoopVolume(), 0.1f);
    EXPECT_LT(LoopVolume(), 0.9f);
    bench.Press(up);
    bench.Step();
    EXPECT_FLOAT_EQ(LoopVolume(), 1) << "pressing during the fade restores the volume";
    bench.Release(up);
    bench.StepFor(0.6f);
    EXPECT_FLOAT_EQ(LoopVolume(), 0);
}

TEST_F(LandRocketFixture, AFastRocketIsSlowedByFivePercentPerFrame) {
    Open(1);
    auto* rb = Rocket().rigidbody.Get();
    // Gravity and damping are switched off so that the slowdown under test is what changes the
    // speed.
    rb->SetGravityScale(0);
    rb->SetLinearDamping(0);
    struct Case {
        float speed, after;
    };
    // 300 loses five percent and becomes 285, while 90 stays as it is, so the slowdown applies
    // just above some speed between the two.
    for (Case c : {Case{300, 285}, Case{90, 90}}) {
        rb->SetVelocity({0, -c.speed});
        bench.Step();
        EXPECT_NEAR(rb->Velocity().Magnitude(), c.after, 1) << c.speed;
    }
}

TEST_F(LandRocketFixture, OnlyThePadLandsAndDriftingOffLaterStillCompletes) {
    Open(1);
    auto* rb = Rocket().rigidbody.Get();
    // Falling on the ground: a contact but no landing.
    ASSERT_TRUE(bench.StepUntil(
        [&] { return std::abs(rb->Velocity().y) < 1 && RocketAt().y < bench.CentreOf("Target").y + 60; }, 30));
    bench.StepFor(0.5f);
    EXPECT_FALSE(w->landed);
    EXPECT_EQ(Heard(kLand), 0);
    // Put over the pad, it lands and stops.
    const Vector2 pad = bench.CentreOf("Target");
    // Moves the body itself to a point 80 above the pad's centre, so the landing still comes from
    // a real fall and contact.
    rb->SetPosition({pad.x, pad.y + 80});
    rb->SetVelocity({0, -1});  // wakes the resting body
    ASSERT_TRUE(bench.StepUntil([&] { return w->landed; }, 30));
    EXPECT_EQ(Heard(kLand), 1);
    // Lifted away in a later frame: the end of the contact does not count, the step completes.
    rb->SetGravityScale(0);
    rb->SetVelocity({0, 300});
    // Longer than the 1.5 seconds needed, with the rocket drifting upwards all the while.
    bench.StepFor(2.5f);
    EXPECT_EQ(bench.completed, 1);
}

// A contact with the pad that ends in the frame it began cancels the landing.
TEST_F(LandRocketFixture, APadContactEndingInTheFrameItBeganCancelsTheLanding) {
    Open(2);
    Rocket().rigidbody->SetGravityScale(0);  // hangs where it started, touching nothing
    Rocket().rigidbody->SetVelocity({0, 0});
    // A contact made by hand, carrying just the other object's name, which is enough for the
    // rocket to take it for the pad. Calling the handlers directly lets the test decide which
    // frame each one falls in.
    physics::Collision2D pad;
    pad.otherName = "Target";
    Rocket().OnCollisionEnter2D(pad);
    EXPECT_TRUE(w->landed);
    Rocket().OnCollisionExit2D(pad);
    EXPECT_FALSE(w->landed);
    // In a later frame the end is ignored.
    Rocket().OnCollisionEnter2D(pad);
    // This step is the one difference from the first half: it moves the end of the contact into a
    // later frame, so the landing stands.
    bench.Step();
    Rocket().OnCollisionExit2D(pad);
    EXPECT_TRUE(w->landed);
}

}  // namespace
