/*
 * Covers a chest task in which three keys open three locks, the opened chest frees the garlic, and
 * dropping the garlic on the vampire completes it. The fixture listens in on the garlic's snap
 * callback and records its reports while the widget still receives them. Keys are paired with
 * locks by id, and the tests drag either in one call or by separate press, move and release when
 * the points in between matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/colorkeys/ChestKeysWidget.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct ChestFixture : ::testing::Test {
    taskbench::TaskBench bench{ColorKeysTemplates::Register};
    ChestKeysWidget* w = nullptr;
    std::vector<bool> snaps;

    void SetUp() override {
        bench.e.GetRandom().Seed(11);
        w = bench.Open<ChestKeysWidget>("ChestKeysWidget");
        ASSERT_NE(w, nullptr);
        bench.StepFor(0.4f);
        ASSERT_EQ(w->keys.size(), 3u);
        auto original = w->garlic->OnSnap;
        // The widget's own handler is copied and called after recording; without that call the
        // widget would no longer react to the garlic reaching the vampire.
        w->garlic->OnSnap = [this, original](bool b) {
            snaps.push_back(b);
            original(b);
        };
    }
    static Vector2 At(const engine::Component& c) {
        auto p = c.GetTransform().Position();
        return {p.x, p.y};
    }
    HUDChestLock& LockOf(const HUDColorKeysKey& k) const {
        // Matched by id because a key and its lock need not share an index. A missing lock throws,
        // which gtest reports as a failed test, and the reference cast throws too if the slot is
        // of another type.
        for (auto& s : w->keySlots)
            if (s->GetId() == k.GetId()) return dynamic_cast<HUDChestLock&>(*s);
        throw std::logic_error("no lock");
    }
    void OpenAllLocks() {
        for (auto& k : w->keys) bench.Drag(At(*k), At(LockOf(*k)), 12);
    }
    // The lookup throws for a state that has no chest object, so a missing entry fails the test.
    bool Shown(ChestKeysState s) const { return w->stateToChests.at(s)->ActiveSelf(); }
    int Count(const std::string& clip) const {
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), clip));
    }
};

TEST_F(ChestFixture, KeysOpenTheChestAndTheGarlicOnTheVampireCompletes) {
    bench.Screenshot("ChestKeysWidget");
    EXPECT_TRUE(Shown(ChestKeysState::Closed));
    // The garlic cannot be dragged while the chest is shut.
    const Vector2 home = At(*w->garlic);
    // The drag ends on the vampire itself, so a garlic that could move would also report a snap.
    bench.Drag(home, At(*w->vampireSlot), 8);
    EXPECT_NEAR(At(*w->garlic).x, home.x, 0.5f);
    EXPECT_TRUE(snaps.empty());

    bench.audio->started.clear();
    OpenAllLocks();
    // Three keys give two step sounds, as the third plays the chest's opening sound in its place.
    EXPECT_EQ(Count("Sounds/SFX/SFX_MinigameStepDone"), 2);
    EXPECT_EQ(Count("Sounds/SFX/Minigames/Mansion/SFX_OpenChest"), 1);
    EXPECT_EQ(w->currentState, ChestKeysState::Open);
    EXPECT_TRUE(Shown(ChestKeysState::Open));
    EXPECT_FALSE(Shown(ChestKeysState::Closed));
    EXPECT_TRUE(w->garlic->canDrag);
    EXPECT_EQ(bench.completed, 0);
    bench.Screenshot("ChestKeysWidget_open");

    // In and out of the vampire's reach: one report per change.
    const Vector2 vampire = At(*w->vampireSlot);
    bench.Press(At(*w->garlic));
    // The points are worked out before the first move. They run outside, in, in, out, out, in, so
    // six moves must give three reports: true, false, true.
    for (Vector2 p : {At(*w->garlic) + Vector2{60, 0}, vampire + Vector2{20, 0}, vampire, vampire + Vector2{200, 0},
                      vampire + Vector2{220, 0}, vampire})
        bench.MoveTo(p);
    EXPECT_EQ(snaps, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(w->vampireImage->sprite, w->scaredVampire);
    // Let go while snapped, which is what completes the task.
    bench.Release(vampire);
    EXPECT_EQ(w->currentState, ChestKeysState::Completed);
    EXPECT_TRUE(Shown(ChestKeysState::Completed));
    EXPECT_EQ(bench.completed, 1);
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 5));
}

TEST_F(ChestFixture, AKeyOverItsLockShowsTheKeyholeAndAwayThePadlock) {
    HUDColorKeysKey& k = *w->keys[0];
    HUDChestLock& lock = LockOf(k);
    bench.Press(At(k));
    bench.MoveTo(At(k) + Vector2{0, 40});
    bench.MoveTo(At(lock));
    EXPECT_TRUE(lock.keyLockObject->ActiveSelf());
    EXPECT_FALSE(lock.lockObject->ActiveSelf());
    bench.MoveTo(At(lock) + Vector2{0, -150});
    EXPECT_FALSE(lock.keyLockObject->ActiveSelf());
    EXPECT_TRUE(lock.lockObject->ActiveSelf());
    // Released 150 units below the lock, with the padlock already showing again.
    bench.Release(At(lock) + Vector2{0, -150});
}

TEST_F(ChestFixture, ReopeningAfterTheChestOpenedShutsItWithTheGarlicBack) {
    // The anchored position is relative to the parent, and it is taken before the garlic is first
    // dragged.
    const Vector2 home = w->garlic->rectTransform->AnchoredPosition();
    OpenAllLocks();
    // Needs the open chest, since the garlic cannot be dragged before. Moving it off its place
    // gives the reopening something to undo.
    bench.Drag(At(*w->garlic), At(*w->garlic) + Vector2{100, 100}, 8);
    w->Hide(true);
    bench.Step();
    w->Show(false);
    bench.StepFor(0.4f);
    EXPECT_EQ(w->currentState, ChestKeysState::Closed);
    EXPECT_TRUE(Shown(ChestKeysState::Closed));
    EXPECT_FALSE(w->garlic->canDrag);
    EXPECT_EQ(w->garlic->highLight->Material(), nullptr);
    EXPECT_NEAR(w->garlic->rectTransform->AnchoredPosition().x, home.x, 1e-3f);
    EXPECT_NEAR(w->garlic->rectTransform->AnchoredPosition().y, home.y, 1e-3f);
    // Hanging under the row's parent again shows that the keys were taken back out of their locks.
    for (auto& k : w->keys) EXPECT_EQ(k->GetTransform().Parent(), &w->keysParent->GetTransform());
}

}  // namespace
