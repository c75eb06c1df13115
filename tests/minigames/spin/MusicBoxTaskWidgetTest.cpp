/*
 * Plays a music box minigame on a test bench through its switch and crank, and checks values,
 * labels, sounds and completion. SetUp loads the tune's clip with a chosen length and opens the
 * widget from a fixed seed. A test then presses the switch, since the crank does not count before
 * that, and turns the dial with Grab, Crank or CrankSlowly and LetGo, which share the pointer
 * angle. Tests that need the tune to play for a while first reopen the widget with a seed that
 * leaves a long way to go, so that the step does not complete early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/spin/MusicBoxTaskWidget.h"
#include "minigames/spin/SpinTemplates.h"
#include "platform/engine/Random.h"
#include "tests/minigames/spin/SpinTestInput.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

constexpr const char* kLocked = "Sounds/SFX/Minigames/Mansion/SFX_JackInTheBoxLocked";
constexpr const char* kSwitch = "Sounds/SFX/Minigames/Mansion/SFX_ButtonHaunted";
constexpr const char* kTune = "Sounds/SFX/Minigames/Mansion/SFX_MusicBoxTune";
constexpr float kRadius = 120;

struct MusicBox : ::testing::Test {
    taskbench::TaskBench bench{SpinTemplates::Register};
    MusicBoxTaskWidget* w = nullptr;
    Vector2 centre;
    float at = 0;  // the pointer's angle on the dial
    // Seeding comes before opening because the opening itself draws random values. A failed
    // assertion here leaves only this helper, but as SetUp calls it, googletest then skips the
    // test body, so tests may use w without checking it.
    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<MusicBoxTaskWidget>("MusicBoxTaskWidget");
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->sliderControl.Get(), nullptr);
        ASSERT_NE(w->musicAudioSource.Get(), nullptr);
        bench.Step();
        centre = bench.CentreOf("Slider");
    }
    void SetUp() override {
        // The clip has to be in place before the widget opens, because the pace of the tune's
        // steps depends on its length.
        TuneLasts(6);  // the packaged tune's length; other clips last 1 s
        Open(7);
    }
    void TuneLasts(float seconds) {
        // The cached clip is dropped first, so that Preload makes a new one while clipLength holds
        // the wanted length. Setting clipLength back to 1 afterwards keeps the change to the tune
        // alone.
        AudioManager::Instance()->audioClips.erase(kTune);
        bench.audio->clipLength = seconds;
        AudioManager::Instance()->Preload(kTune);
        bench.audio->clipLength = 1;
    }
    int DeviceCount(const std::vector<std::string>& calls) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), std::string(kTune)));
    }
    int TuneStarts() const {
        return static_cast<int>(std::count_if(bench.audio->started.begin(), bench.audio->started.end(),
                                              [](const auto& p) { return p.clip == kTune; }));
    }
    // A seed whose values after the switch leave the tune at least `ahead` values clockwise of
    // the crank (the switch draws the third and fourth random integers from 0 to 11).
    static uint64_t SeedWithTuneAhead(int ahead) {
        // Tries seeds in order and returns the first that fits, so the result is the same on every
        // run. The distance is at most 11, so a larger `ahead` would loop forever.
        for (uint64_t seed = 1;; ++seed) {
            engine::Random r(seed);
            // These two draws are thrown away: they stand for the ones the opening makes before
            // the switch is pressed.
            r.Range(0, 12);
            r.Range(0, 12);
            const int required = r.Range(0, 12);
            // With required 4 and a second draw of 2, start is 6 and the clockwise distance is (4
            // - 6 + 12) % 12 = 10, which satisfies ahead = 9. A draw of 0 puts start on the
            // required value, a distance of 0.
            const int start = (required + r.Range(0, 12)) % 12;
            if ((required - start + 12) % 12 >= ahead) return seed;
        }
    }
    void Reopen(uint64_t seed) {
        w->Hide(true);
        // Seeding between Hide and Show makes the new opening's draws the first of this seed, the
        // order SeedWithTuneAhead counts on.
        bench.e.GetRandom().Seed(seed);
        w->Show(false);
        bench.Step();
    }
    std::string Text(const char* name) const {
        auto* g = bench.Find(name);
        auto* t = g ? g->GetComponent<ui::Text>() : nullptr;
        // A missing object or label reads as "?", so a comparison with a number fails instead of
        // following a null pointer.
        return t ? t->GetText() : "?";
    }
    bool TunePlaying() const { return w->musicAudioSource->IsPlaying(); }
    bool NotesPlaying() const { return w->musicalNotesVFX->IsPlaying(); }
    int Count(const char* clip) const {
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), std::string(clip)));
    }
    void Grab() { bench.Press(spintest::OnCircle(centre, kRadius, at)); }
    // Keeps the angle Circle ends at, so the next turn or the release carries on from the same
    // point without a jump.
    void Crank(float degrees) { at = spintest::Circle(bench, centre, kRadius, at, degrees); }
    // Turns clockwise two degrees a frame (two values per half-second step of the tune).
    void CrankSlowly(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Twelve values share the circle, 30 degrees each, so a value takes 15 frames at this
            // speed.
            at += 2;
            bench.MoveTo(spintest::OnCircle(centre, kRadius, at));
        }
    }
    void LetGo() { bench.Release(spintest::OnCircle(centre, kRadius, at)); }
    void PressSwitch() {
        bench.Click(bench.CentreOf("Switch"));
        bench.Step();
    }
};

TEST_F(MusicBox, TheSwitchArmsTheCrankAndCrankingToTheTunePopsTheClown) {
    EXPECT_FALSE(bench.Screenshot("MusicBoxTaskWidget").empty());
    EXPECT_TRUE(w->sliderControl->blocked);
    EXPECT_FALSE(bench.Find("Clown")->ActiveSelf());
    PressSwitch();
    EXPECT_TRUE(w->switchValue);
    EXPECT_TRUE(bench.Played(kSwitch));
    EXPECT_FALSE(w->switchButton->interactable);
    EXPECT_FALSE(w->sliderControl->blocked);
    Grab();
    // Clockwise until the step completes: at most two full turns of the crank.
    for (int i = 0; i < 72 && bench.completed == 0; ++i) Crank(10);
    LetGo();
    EXPECT_EQ(bench.completed, 1);
    EXPECT_TRUE(w->completed);
    EXPECT_TRUE(w->sliderControl->blocked);
    EXPECT_EQ(Text("CurrentValue"), Text("RequiredValue"));
    EXPECT_TRUE(bench.Find("Clown")->ActiveSelf());
    bench.StepFor(0.4f);
    bench.Screenshot("MusicBoxTaskWidget_Clown");
    EXPECT_TRUE(bench.StepUntil([&] { return bench.closed == 1; }, 10));
    EXPECT_NEAR(bench.Find("Clown")->GetTransform().LocalScale().y, 1, 1e-3f);
}

TEST_F(MusicBox, PressingTheSwitchDrawsNewValues) {
    // The first opening drew two values; the switch draws the next two.
    engine::Random reference(7);
    reference.Range(0, 12);
    reference.Range(0, 12);
    // The order of the draws matters: the required value comes first, then the offset that is
    // added to it. Required 10 and offset 5 give a start of 3.
    const int required = reference.Range(0, 12);
    const int start = (required + reference.Range(0, 12)) % 12;
    PressSwitch();
    EXPECT_EQ(w->requiredValue, required);
    EXPECT_EQ(Text("RequiredValue"), std::to_string(required));
    EXPECT_EQ(Text("StartValue"), std::to_string(start));
}

TEST_F(MusicBox, TheCrankDoesNothingBeforeTheSwitch) {
    const std::string before = Text("CurrentValue");
    const int value = w->currentValue;
    Grab();
    // 200 degrees would cross six values if the crank were armed, so an unchanged value cannot
    // come from too small a turn.
    Crank(200);
    LetGo();
    bench.StepFor(1);
    EXPECT_EQ(w->currentValue, value);
    EXPECT_EQ(Text("CurrentValue"), before);
    EXPECT_FALSE(TunePlaying());
    EXPECT_EQ(Count(kLocked), 0);
}

TEST_F(MusicBox, TheTunePlaysOnlyWhileTheCrankTurns) {
    Reopen(SeedWithTuneAhead(9));
    PressSwitch();
    Grab();
    bool played = false;
    // 45 frames turn 90 degrees, or three values. Even with the second loop below the total is
    // six, short of the nine or more that lie ahead, so the step cannot complete during the test.
    for (int i = 0; i < 45 && !played; ++i) {
        CrankSlowly(1);
        played = TunePlaying() && NotesPlaying();
    }
    ASSERT_EQ(bench.completed, 0);
    EXPECT_TRUE(played);
    // Holding still pauses it within a step or two.
    EXPECT_TRUE(bench.StepUntil([&] { return !TunePlaying(); }, 1.1f));
    EXPECT_FALSE(NotesPlaying());
    // Three more half-second steps pass, to show that the pause lasts and the tune does not start
    // again by itself.
    bench.StepFor(1.5f);
    EXPECT_FALSE(TunePlaying());
    bool resumed = false;
    for (int i = 0; i < 45 && !resumed; ++i) {
        CrankSlowly(1);
        resumed = TunePlaying();
    }
    EXPECT_EQ(bench.completed, 0);
    EXPECT_TRUE(resumed);
    LetGo();
    // The packaged clip through the audio device: started once, held, then resumed from there.
    EXPECT_EQ(TuneStarts(), 1);
    // Only a lower bound is checked, as the tune may be held and resumed more than once while the
    // crank moves slowly.
    EXPECT_GE(DeviceCount(bench.audio->paused), 1);
    EXPECT_GE(DeviceCount(bench.audio->resumed), 1);
    EXPECT_EQ(DeviceCount(bench.audio->stopped), 0);
    ASSERT_TRUE(w->musicAudioSource->clipData);
    EXPECT_FLOAT_EQ(w->musicAudioSource->clipData->length, 6.0f) << "the length is the clip's";
}

TEST_F(MusicBox, TheTuneStepFollowsTheClipsLength) {
    // A 24 s clip over the 12 values: a 2 s step, so holding still pauses only after up to 4 s.
    TuneLasts(24);
    // Reopening comes after the clip is replaced, so that this opening works with the 24 s length.
    Reopen(SeedWithTuneAhead(9));
    PressSwitch();
    Grab();
    bool played = false;
    // 180 frames are three seconds, longer than one 2 s step. The loop ends as soon as the tune is
    // heard, which keeps the crank from turning further than needed.
    for (int i = 0; i < 180 && !played; ++i) {
        CrankSlowly(1);
        played = TunePlaying();
    }
    ASSERT_TRUE(played);
    bench.StepFor(1.1f);
    EXPECT_TRUE(TunePlaying()) << "a 0.5 s step would have paused it";
    EXPECT_TRUE(bench.StepUntil([&] { return !TunePlaying(); }, 4.1f));
    LetGo();
}

TEST_F(MusicBox, TurningTheWrongWayNeverStacksShakesOrLockedSounds) {
    PressSwitch();
    Grab();
    const int value = w->currentValue;
    Crank(-10);
    ASSERT_NE(w->wrongRotationTween, nullptr);
    // Keeping the first tween allows a check of identity: a second shake would show up as a
    // different pointer.
    const auto first = w->wrongRotationTween;
    Crank(-30);  // within the shake and within the locked sound's second
    EXPECT_EQ(w->wrongRotationTween, first);
    EXPECT_EQ(Count(kLocked), 1);
    EXPECT_EQ(w->currentValue, value);
    EXPECT_TRUE(bench.StepUntil([&] { return w->wrongRotationTween == nullptr; }, 2));
    // The shake and the locked sound end separately, and both have to be over before another wrong
    // turn can start each of them anew.
    EXPECT_TRUE(bench.StepUntil([&] { return !w->wrongRotationAudioSource; }, 5));
    Crank(-10);
    EXPECT_NE(w->wrongRotationTween, nullptr);
    EXPECT_EQ(Count(kLocked), 2);
    LetGo();
}

TEST_F(MusicBox, TheTuneStopsAtTheFirstStepAfterCompletion) {
    PressSwitch();
    Grab();
    for (int i = 0; i < 72 && bench.completed == 0; ++i) Crank(10);
    ASSERT_EQ(bench.completed, 1);
    Crank(60);  // blocked now: the crank no longer counts
    // One half-second step plus a little slack.
    EXPECT_TRUE(bench.StepUntil([&] { return !TunePlaying() && !NotesPlaying(); }, 0.6f));
    LetGo();
}

TEST_F(MusicBox, ClosingStopsTheTuneAndTheNextOpeningWaitsForTheSwitchAgain) {
    Reopen(SeedWithTuneAhead(9));
    PressSwitch();
    Grab();
    bool played = false;
    for (int i = 0; i < 45 && !played; ++i) {
        CrankSlowly(1);
        played = TunePlaying();
    }
    ASSERT_TRUE(played);
    // The widget is hidden while the pointer still holds the crank, so closing has to silence the
    // tune without a release.
    w->Hide(false);
    bench.Step();
    LetGo();
    EXPECT_FALSE(TunePlaying());
    EXPECT_FALSE(NotesPlaying());
    EXPECT_EQ(DeviceCount(bench.audio->stopped), 1) << "closing stops the tune on the device";
    w->Show(false);
    bench.Step();
    EXPECT_FALSE(w->switchValue);
    EXPECT_TRUE(w->switchButton->interactable);
    EXPECT_TRUE(w->sliderControl->blocked);
    EXPECT_FALSE(bench.Find("Clown")->ActiveSelf());
    bench.StepFor(1);
    EXPECT_FALSE(TunePlaying());
    PressSwitch();
    EXPECT_FALSE(w->sliderControl->blocked);
}

}  // namespace
