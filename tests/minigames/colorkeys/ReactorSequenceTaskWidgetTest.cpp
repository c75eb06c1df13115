/*
 * Plays the reactor task in its two stages: four keys raise the power level, then two cables,
 * locked until the keys are in, complete it. The power level decides which glow is shown and which
 * hum loops, so the tests compare level, child object and recorded clips after each step. Helpers
 * turn key ids and cable sockets into pointer positions. The last tests check where loose cables
 * lie and what closing midway has to stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/colorkeys/ReactorSequenceTaskWidget.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct ReactorFixture : ::testing::Test {
    taskbench::TaskBench bench{ColorKeysTemplates::Register};
    ReactorSequenceTaskWidget* w = nullptr;

    void SetUp() override {
        bench.e.GetRandom().Seed(3);
        w = bench.Open<ReactorSequenceTaskWidget>("ReactorSequenceTaskWidget");
        ASSERT_NE(w, nullptr);
        // Dragging has to wait until the tray's opening sequence is gone, as the helpers aim at
        // the keys' current positions.
        ASSERT_TRUE(bench.StepUntil([&] { return !w->traySequence; }, 5));
        ASSERT_EQ(w->keys.size(), 4u);
        ASSERT_EQ(w->cables.size(), 2u);
    }
    static Vector2 At(const engine::Component& c) {
        auto p = c.GetTransform().Position();
        return {p.x, p.y};
    }
    void InsertKey(size_t i) {
        HUDColorKeysKey& k = *w->keys[i];
        for (auto& s : w->keySlots)
            if (s->GetId() == k.GetId()) bench.Drag(At(k), At(*s), 12);
    }
    Vector2 SocketOf(const HUDColorCable& c) const {
        auto* parent = c.GetTransform().Parent();
        // The socket's position is given in the space of the cable's parent, so it is transformed
        // to world space before the pointer can aim at it.
        auto p = parent->TransformPoint({c.SlotPos().x, c.SlotPos().y, 0});
        return {p.x, p.y};
    }
    void PlugCable(size_t i) { bench.Drag(At(*w->cables[i]), SocketOf(*w->cables[i]), 10); }
    int Count(const std::string& clip) const {
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), clip));
    }
    bool Looping(const std::string& clip) const {
        // Tells that the clip was started as a loop at some time, not that it still plays. Whether
        // it ended is read from the record of stopped clips.
        for (const auto& p : bench.audio->started)
            if (p.clip == clip && p.loop) return true;
        return false;
    }
    bool Stopped(const std::string& clip) const {
        return std::count(bench.audio->stopped.begin(), bench.audio->stopped.end(), clip) > 0;
    }
    int Crackles() const {
        int n = 0;
        // The crackle comes in four numbered clips, so the sum counts one whichever number was
        // played.
        for (int v = 1; v <= 4; ++v)
            n += Count("Sounds/SFX/Minigames/Spaceship/SFX_ReactorCrackle" + std::to_string(v));
        return n;
    }
};

TEST_F(ReactorFixture, KeysRaiseThePowerThenTwoCablesCompleteTheTask) {
    bench.Screenshot("ReactorSequenceTaskWidget");
    // Stage one: the cables cannot be dragged yet.
    const Vector2 loose = At(*w->cables[0]);
    // Tried before the first key, when the cable must neither move nor count as plugged in.
    PlugCable(0);
    EXPECT_FALSE(w->cables[0]->IsCompleted());
    EXPECT_NEAR(At(*w->cables[0]).x, loose.x, 0.5f);

    struct Step {
        int level;
        int glow;  // child of the glow parent shown
    };
    // Expected state after each key: the first two leave the power at 0, the third raises it to 1
    // and the fourth keeps it there.
    const Step steps[] = {{0, 0}, {0, 0}, {1, 1}, {1, 1}};
    bench.audio->started.clear();
    for (size_t i = 0; i < 4; ++i) {
        InsertKey(i);
        EXPECT_EQ(w->powerLevel, steps[i].level) << i;
        EXPECT_EQ(w->currentActivatedVFX.Get(), &w->vfxParent->GetTransform().GetChild(steps[i].glow)->GetGameObject())
            << i;
        if (i == 1) {
            EXPECT_TRUE(w->IsCrackling());
            // Crackles already played are subtracted. In 1.65 s the ticks at 0.8 and 1.6 s fall
            // due, but not the one at 2.4 s.
            const int before = Crackles();
            bench.StepFor(1.65f);  // two more crackles, one every 0.8 s
            EXPECT_EQ(Crackles() - before, 2);
        }
    }
    EXPECT_FALSE(w->IsCrackling());
    EXPECT_TRUE(Looping("Sounds/SFX/Minigames/Spaceship/SFX_ReactorHum1"));
    // The last key plays the step sound and does not complete.
    EXPECT_EQ(Count("Sounds/SFX/SFX_MinigameStepDone"), 4);
    EXPECT_EQ(bench.completed, 0);
    EXPECT_TRUE(w->cables[0]->isInteractuable);
    bench.StepFor(1.3f);  // the tray leaves after 0.5 s
    bench.Screenshot("ReactorSequenceTaskWidget_cables");

    PlugCable(0);
    EXPECT_TRUE(w->cables[0]->IsCompleted());
    // The first cable lifts the power from 1 to 2, which swaps the first hum for the second.
    EXPECT_EQ(w->powerLevel, 2);
    EXPECT_TRUE(Looping("Sounds/SFX/Minigames/Spaceship/SFX_ReactorHum2"));
    EXPECT_TRUE(Stopped("Sounds/SFX/Minigames/Spaceship/SFX_ReactorHum1"));
    EXPECT_EQ(Count("Sounds/SFX/Minigames/Spaceship/SFX_ReactorCable1"), 1);
    EXPECT_EQ(bench.completed, 0);
    PlugCable(1);
    EXPECT_EQ(Count("Sounds/SFX/Minigames/Spaceship/SFX_ReactorCable2"), 1);
    EXPECT_EQ(bench.completed, 1);
    // Completion silences the last hum and hides the glow, and the reactor's start-up sound takes
    // over.
    EXPECT_TRUE(Stopped("Sounds/SFX/Minigames/Spaceship/SFX_ReactorHum2"));
    EXPECT_FALSE(w->currentActivatedVFX->ActiveSelf());
    EXPECT_EQ(Count("Sounds/SFX/Minigames/Spaceship/SFX_ReactorOn"), 1);
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 5));
}

TEST_F(ReactorFixture, LooseCablesSitBesideTheirSocketsOnTheirOwnSide) {
    for (auto& c : w->cables) {
        const Vector2 socket = c->SlotPos();
        const Vector2 at = c->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition();
        // Cables are pushed outwards, away from the middle: a socket at x = -200 puts its cable at
        // -230, one at 200 at 230, both 40 units higher.
        const float side = socket.x < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(at.x, socket.x + 30 * side, 1e-3f);
        EXPECT_NEAR(at.y, socket.y + 40, 1e-3f);
    }
}

TEST_F(ReactorFixture, ClosingMidwayStopsThePowerSounds) {
    // Three keys are the fewest that reach level 1, where the looping hum starts.
    for (size_t i = 0; i < 3; ++i) InsertKey(i);
    ASSERT_TRUE(Looping("Sounds/SFX/Minigames/Spaceship/SFX_ReactorHum1"));
    w->Hide(true);
    bench.Step();
    EXPECT_TRUE(Stopped("Sounds/SFX/Minigames/Spaceship/SFX_ReactorHum1"));
    // The reference must be cleared as well, so that nothing holds on to the stopped source.
    EXPECT_FALSE(w->powerAudioSource.Get());
    // Reopening starts again with loose cables.
    w->Show(false);
    bench.Step();
    EXPECT_EQ(w->dragsCompleted, 0);
    // The cables are locked again, because the new round starts with the keys.
    EXPECT_FALSE(w->cables[0]->isInteractuable);
}

}  // namespace
