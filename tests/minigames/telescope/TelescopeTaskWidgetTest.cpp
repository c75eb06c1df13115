/*
 * Flies a small ship through a telescope minigame by tapping the view and checks its progress bar,
 * asteroids, crashes and restarts. After opening, the ship blinks for a while and is not
 * simulated, so most tests wait for Simulated before they act. Fly then keeps the ship high, above
 * the asteroids, and records those it sees. Other tests move the ship by hand into an asteroid's
 * lane or out of the allowed band to cause a crash, which empties the bar and puts the ship back
 * at the centre height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "minigames/telescope/TelescopeTaskWidget.h"
#include "minigames/telescope/TelescopeTemplates.h"
#include "platform/physics/Collider2D.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct Telescope {
    taskbench::TaskBench bench{TelescopeTemplates::Register};
    TelescopeTaskWidget* w = nullptr;
    HUDTelescopeSpaceShip* ship = nullptr;
    // Collects the asteroids seen during a test, including those already released, so its size
    // tells how many were launched. The pointers serve as identities and are not followed, since
    // an asteroid may be gone by then.
    std::set<const HUDTelescopeAsteroid*> seen;
    int restarts = 0;
    explicit Telescope(uint64_t seed = 5) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<TelescopeTaskWidget>("TelescopeTaskWidget");
        // The guard lets a failed opening reach the test's own null checks instead of crashing in
        // the constructor.
        if (w) ship = w->spaceShip.Get();
    }
    float ShipY() const { return ship->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition().y; }
    float Progress() const { return w->gameProgressImage->FillAmount(); }
    Vector2 View() const { return bench.CentreOf("ViewportContent"); }
    bool Simulated() const { return ship->Simulated(); }
    // One frame of play: tap whenever the ship sinks below `hover` (above the asteroids' lane).
    void Fly(float hover = 205) {
        // A ship that is not simulated ignores taps, so during the blink the frame just passes.
        if (Simulated() && ShipY() < hover)
            bench.Click(View());
        else
            bench.Step();
        for (auto& a : w->asteroids) seen.insert(a.Get());
    }
};

TEST(Telescope, KeepingTheShipAboveTheAsteroidsUntilTheBarIsFullCompletes) {
    Telescope t;
    ASSERT_NE(t.w, nullptr);
    ASSERT_NE(t.ship, nullptr);
    EXPECT_TRUE(t.bench.StepUntil([&] { return t.w->Running(); }, 2));
    EXPECT_FALSE(t.Simulated()) << "blinks first";
    bool shot = false;
    float restartedAt = -1;
    for (float time = 0; time < 40 && t.bench.completed == 0; time += 1.0f / 60) {
        const float before = t.Progress();
        t.Fly();
        // The bar only drops this far when the run starts over. The time goes into the failure
        // message, to tell a late crash from a run that was merely slow.
        if (t.Progress() + 0.2f < before) restartedAt = time;
        // Waits until an asteroid is on screen and the bar has visibly moved, so the picture shows
        // the game in progress.
        if (!shot && !t.w->asteroids.empty() && t.Progress() > 0.2f) {
            t.bench.Screenshot("TelescopeTaskWidget");
            shot = true;
        }
    }
    EXPECT_EQ(t.bench.completed, 1) << "last restart at " << restartedAt;
    EXPECT_TRUE(shot);
    EXPECT_FALSE(t.seen.empty()) << "asteroids flew during the run";
    EXPECT_TRUE(t.bench.Played("Sounds/SFX/Minigames/Spaceship/SFX_TelescopeCompleted"));
    EXPECT_TRUE(t.bench.StepUntil([&] { return t.bench.closed == 1; }, 2));
}

TEST(Telescope, NoAsteroidIsLaunchedInTheLastThreeSecondsOfARun) {
    Telescope t;
    ASSERT_TRUE(t.bench.StepUntil([&] { return t.Simulated(); }, 3));  // the blink ended
    // 2 s of grace from the run's start; the ship is kept high.
    while (t.Progress() <= 0) t.Fly();
    // Taken when the bar first moves, so the times below count from the start of the run and not
    // from the end of the blink.
    const float runStart = t.bench.e.GetTime().GameTime();
    size_t atThree = 0;
    // Stops just short of the run's six seconds. The asteroids are counted up to 2.95 s, slightly
    // before the limit of three seconds, and that number must not grow afterwards.
    while (t.bench.completed == 0 && t.bench.e.GetTime().GameTime() - runStart < 5.9f) {
        t.Fly();
        if (t.bench.e.GetTime().GameTime() - runStart < 2.95f) atThree = t.seen.size();
    }
    EXPECT_GT(atThree, 0u);
    EXPECT_EQ(t.seen.size(), atThree);
}

TEST(Telescope, TapsDuringTheBlinkOrTheCooldownDoNothing) {
    Telescope t;
    ASSERT_TRUE(t.bench.StepUntil([&] { return t.w->Running(); }, 2));
    ASSERT_FALSE(t.Simulated());
    t.bench.Click(t.View());
    EXPECT_EQ(t.ship->rigidbody->Velocity().y, 0) << "blinking";
    ASSERT_TRUE(t.bench.StepUntil([&] { return t.Simulated(); }, 3));
    // Lets the ship fall for a moment, so that an upward speed after the tap can only come from
    // the push.
    t.bench.StepFor(0.3f);
    t.bench.Click(t.View());
    t.bench.StepFor(0.04f);
    const float pushed = t.ship->rigidbody->Velocity().y;
    EXPECT_GT(pushed, 0);
    t.bench.Click(t.View());  // within 0.2 s of the push
    t.bench.StepFor(0.04f);
    // A second push would have worked against gravity, so a lower speed than before shows that the
    // tap was ignored.
    EXPECT_LT(t.ship->rigidbody->Velocity().y, pushed) << "gravity only";
}

TEST(Telescope, LeavingTheBandRestartsTheRunEvenInItsLastSecond) {
    Telescope t;
    ASSERT_TRUE(t.bench.StepUntil([&] { return t.Simulated(); }, 3));
    while (t.Progress() < 0.85f && t.bench.completed == 0) t.Fly();
    // At 0.85 the run is about 5.1 s old, inside its last second, and must not have completed yet
    // or the restart could not be seen.
    ASSERT_EQ(t.bench.completed, 0);
    // Half the view's width, not its height, bounds the flight.
    auto* rt = t.ship->GetGameObject().GetComponent<ui::RectTransform>();
    // The ship is placed by hand on both sides of the limit, 440 and then 460, with its horizontal
    // position kept.
    rt->SetAnchoredPosition({rt->AnchoredPosition().x, 440});
    t.bench.Step();
    EXPECT_GT(t.Progress(), 0.8f) << "440 is inside the band";
    rt->SetAnchoredPosition({rt->AnchoredPosition().x, 460});
    t.bench.Step();
    t.bench.Step();
    EXPECT_EQ(t.Progress(), 0);
    EXPECT_FALSE(t.Simulated()) << "respawning";
    EXPECT_NEAR(t.ShipY(), 0, 1e-3f);
    EXPECT_TRUE(t.w->asteroids.empty());
    EXPECT_TRUE(t.bench.Played("Sounds/SFX/Minigames/Spaceship/SFX_TelescopeCrash"));
}

TEST(Telescope, AnAsteroidHittingTheShipRestartsTheRun) {
    Telescope t;
    ASSERT_TRUE(t.bench.StepUntil([&] { return t.Simulated(); }, 3));
    while (t.w->asteroids.empty()) t.Fly();
    // Park the ship in the first asteroid's lane, held still by switching gravity off.
    HUDTelescopeAsteroid* rock = t.w->asteroids.front().Get();
    const float lane = rock->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition().y;
    // Without gravity or speed the ship stays where it is put, so the crash has to come from the
    // asteroid flying into it and not from leaving the band.
    t.ship->rigidbody->SetGravityScale(0);
    t.ship->rigidbody->SetVelocity({0, 0});
    auto* rt = t.ship->GetGameObject().GetComponent<ui::RectTransform>();
    rt->SetAnchoredPosition({rt->AnchoredPosition().x, lane});
    // Remembers how many haptics were played so far, so that only those from the crash onwards are
    // searched.
    const size_t failures = t.bench.haptics->played.size();
    EXPECT_TRUE(t.bench.StepUntil([&] { return !t.Simulated(); }, 5)) << "hit and respawning";
    EXPECT_EQ(t.Progress(), 0);
    EXPECT_TRUE(t.bench.Played("Sounds/SFX/Minigames/Spaceship/SFX_TelescopeCrash"));
    bool failure = false;
    for (size_t i = failures; i < t.bench.haptics->played.size(); ++i)
        failure = failure || t.bench.haptics->played[i] == haptics::HapticType::Failure;
    EXPECT_TRUE(failure);
}

// Two rocks meeting the ship in one frame, or a rock and the band, make one crash: one sound,
// one failure haptic, one restart.
TEST(Telescope, OneCrashPlaysOneSoundAndRestartsOnce) {
    Telescope t;
    ASSERT_TRUE(t.bench.StepUntil([&] { return t.Simulated(); }, 3));
    // Half a second of normal flight, so that the crash hits a run that is well under way.
    for (int i = 0; i < 30; ++i) t.Fly();
    const std::string crash = "Sounds/SFX/Minigames/Spaceship/SFX_TelescopeCrash";
    auto count = [&] {
        const auto played = t.bench.SoundsPlayed();
        return std::count(played.begin(), played.end(), crash);
    };
    auto failures = [&] {
        return std::count(t.bench.haptics->played.begin(), t.bench.haptics->played.end(), haptics::HapticType::Failure);
    };
    // The haptics are compared with this earlier number, while the crash sound is expected exactly
    // once since the opening.
    const auto failuresBefore = failures();
    auto* box = t.ship->GetGameObject().GetComponent<physics::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // The handler is called directly, twice without a frame in between, to stand for two contacts
    // at once. The ship's own collider serves as the other party.
    t.ship->OnTriggerEnter2D(*box);
    t.ship->OnTriggerEnter2D(*box);
    auto* rt = t.ship->GetGameObject().GetComponent<ui::RectTransform>();
    // 600 is well outside the band, so the check of the band meets a ship that has already
    // crashed.
    rt->SetAnchoredPosition({rt->AnchoredPosition().x, 600});
    for (int i = 0; i < 5; ++i) t.bench.Step();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(failures() - failuresBefore, 1);
    EXPECT_FALSE(t.Simulated()) << "respawning";
    EXPECT_NEAR(t.ShipY(), 0, 1e-3f);
    // The next flight crashes again.
    ASSERT_TRUE(t.bench.StepUntil([&] { return t.Simulated(); }, 4));
    // The respawned ship is the same object, so rt still applies. A second crash sound shows that
    // the guard against repeats is lifted for the new flight.
    rt->SetAnchoredPosition({rt->AnchoredPosition().x, 600});
    for (int i = 0; i < 5; ++i) t.bench.Step();
    EXPECT_EQ(count(), 2);
}

TEST(Telescope, AnAsteroidLeavingOnTheLeftIsReleasedWithoutARestart) {
    Telescope t;
    ASSERT_TRUE(t.bench.StepUntil([&] { return t.Simulated(); }, 3));
    while (t.w->asteroids.empty()) t.Fly();
    HUDTelescopeAsteroid* first = t.w->asteroids.front().Get();
    ASSERT_NE(first, nullptr);
    bool released = false;
    float progress = 0;
    for (int i = 0; i < 400 && !released; ++i) {
        t.Fly();
        // Read in the same frame as the release, because a restart caused by it would have set the
        // bar back to 0.
        progress = t.Progress();
        // The asteroid counts as released once no entry of the list refers to it. Its address is
        // compared without being followed.
        released =
            std::none_of(t.w->asteroids.begin(), t.w->asteroids.end(), [&](const auto& r) { return r.Get() == first; });
    }
    EXPECT_TRUE(released);
    EXPECT_GT(progress, 0.3f) << "the run went on";
}

TEST(Telescope, ClosingStopsTheRunAndReleasesTheAsteroids) {
    Telescope t;
    ASSERT_TRUE(t.bench.StepUntil([&] { return t.Simulated(); }, 3));
    while (t.w->asteroids.empty()) t.Fly();
    t.w->Hide(false);
    // Checked without stepping a frame first: hiding ends the run and empties the list at once.
    EXPECT_FALSE(t.w->Running());
    EXPECT_TRUE(t.w->asteroids.empty());
    // Ten seconds are longer than a whole run, so a run that kept going after the close would have
    // completed or crashed by now.
    t.bench.StepFor(10);
    EXPECT_EQ(t.bench.completed, 0);
}

}  // namespace
