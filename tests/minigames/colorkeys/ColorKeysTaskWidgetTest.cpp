/*
 * Checks the key-and-slot game: a key fits the slot that has its id, snaps when it comes near, and
 * the fourth insertion completes the task. Keys and slots are dealt at random, so the helpers look
 * slots up by id and never by index. The tests read the result from the parent of the key, the
 * lights of the slot, the front and side pictures, and the sounds, haptics and completions that
 * the bench records. Reopening and a direct reset are covered as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/colorkeys/ColorKeysTaskWidget.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct ColorKeysFixture : ::testing::Test {
    taskbench::TaskBench bench{ColorKeysTemplates::Register};
    ColorKeysTaskWidget* w = nullptr;

    void SetUp() override {
        bench.e.GetRandom().Seed(21);
        w = bench.Open<ColorKeysTaskWidget>("ColorKeysTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
        ASSERT_EQ(w->keys.size(), 4u);
        ASSERT_EQ(w->keySlots.size(), 4u);
    }
    static Vector2 At(const engine::Component& c) {
        auto p = c.GetTransform().Position();
        return {p.x, p.y};
    }
    // Null when no slot has the key's id; the first test asserts that this does not happen before
    // it uses the result.
    HUDColorKeysSlot* SlotOf(const HUDColorKeysKey& k) const {
        for (auto& s : w->keySlots)
            if (s->GetId() == k.GetId()) return s.Get();
        return nullptr;
    }
    // Returns the first slot with a different id, which therefore has to refuse the key.
    HUDColorKeysSlot* OtherSlot(const HUDColorKeysKey& k) const {
        for (auto& s : w->keySlots)
            if (s->GetId() != k.GetId()) return s.Get();
        return nullptr;
    }
    void DragInto(HUDColorKeysKey& k, Vector2 to) { bench.Drag(At(k), to, 12); }
    int Count(const std::string& clip) const {
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), clip));
    }
    int Haptics(haptics::HapticType t) const {
        return static_cast<int>(std::count(bench.haptics->played.begin(), bench.haptics->played.end(), t));
    }
};

TEST_F(ColorKeysFixture, EveryKeyInItsSlotCompletesAndOnlyTheFirstThreePlayTheStepSound) {
    bench.Screenshot("ColorKeysTaskWidget");
    // Each key shares its colour with exactly one slot.
    for (auto& k : w->keys) {
        ASSERT_NE(SlotOf(*k), nullptr);
        EXPECT_EQ(SlotOf(*k)->GetColor(), k->GetColor());
    }
    // Both records are emptied after the opening, so the totals below come from the four drags.
    bench.audio->started.clear();
    bench.haptics->played.clear();
    for (size_t i = 0; i < w->keys.size(); ++i) {
        HUDColorKeysKey& k = *w->keys[i];
        HUDColorKeysSlot& s = *SlotOf(k);
        DragInto(k, At(s));
        EXPECT_TRUE(k.IsCompleted()) << i;
        // An inserted key becomes a child of its slot.
        EXPECT_EQ(&k.GetTransform().Parent()->GetGameObject(), &s.GetGameObject()) << i;
        EXPECT_TRUE(s.greenLight->ActiveSelf()) << i;
        EXPECT_FALSE(s.redLight->ActiveSelf()) << i;
        EXPECT_EQ(w->dragsCompleted, static_cast<int>(i) + 1);
        // Completion comes with index 3, the fourth key, and must not be reported earlier.
        EXPECT_EQ(bench.completed, i == 3 ? 1 : 0) << i;
    }
    bench.StepFor(0.3f);
    bench.Screenshot("ColorKeysTaskWidget_done");
    EXPECT_EQ(Count("Sounds/SFX/SFX_MinigameStepDone"), 3);
    // One pick and one insertion per key give four of each. The haptic total below is these 4
    // insertions plus the 3 step sounds' haptics.
    EXPECT_EQ(Count("Sounds/SFX/SFX_InsertKey"), 4);
    EXPECT_EQ(Count("Sounds/SFX/SFX_PickKey"), 4);
    // One light haptic per insertion and one per intermediate step.
    EXPECT_EQ(Haptics(haptics::HapticType::LightImpact), 7);
    EXPECT_NEAR(w->keys[0]->GetTransform().LocalScale().x, 1.1f, 1e-3f);
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 5));
    EXPECT_EQ(bench.closed, 1);
}

TEST_F(ColorKeysFixture, AKeyNeverSnapsToAnotherColourAndStaysWhereDropped) {
    HUDColorKeysKey& k = *w->keys[0];
    HUDColorKeysSlot& other = *OtherSlot(k);
    bench.Press(At(k));
    // The key's position is read anew on each pass, so i / 12 is a share of the distance still
    // left, not of the whole way. The first move covers 1/12, the second 2/12 of the remaining
    // 11/12, and the twelfth lands on the slot.
    for (int i = 1; i <= 12; ++i) bench.MoveTo(At(k) + (At(other) - At(k)) * (static_cast<float>(i) / 12));
    EXPECT_FALSE(k.isInsideSlot);
    EXPECT_TRUE(k.sideKey->ActiveSelf());
    EXPECT_FALSE(k.frontKey->ActiveSelf());
    // Moving 100 units below the slot first means the key is let go in the open, where it has to
    // stay.
    const Vector2 drop = At(other) + Vector2{0, -100};
    bench.MoveTo(drop);
    bench.Release(drop);
    EXPECT_FALSE(k.IsCompleted());
    EXPECT_EQ(w->dragsCompleted, 0);
    EXPECT_NEAR(At(k).x, drop.x, 1.5f);
    EXPECT_NEAR(At(k).y, drop.y, 1.5f);
    EXPECT_TRUE(k.sideKey->ActiveSelf());
}

TEST_F(ColorKeysFixture, NearItsOwnSlotTheKeySnapsAndShowsItsFront) {
    HUDColorKeysKey& k = *w->keys[1];
    HUDColorKeysSlot& s = *SlotOf(k);
    // 70 local units away is inside the squared radius 6000 (about 77.46); 85 is outside.
    struct Case {
        float offset;
        bool snapped;
    };
    bench.Press(At(k));
    bench.MoveTo(At(k) + Vector2{0, 40});
    // The order matters: it approaches from outside, enters, reaches the centre and leaves again,
    // so both changes are seen. Squared, 85 gives 7225, 70 gives 4900 and 90 gives 8100, against
    // the limit of 6000.
    for (Case c : {Case{85, false}, Case{70, true}, Case{0, true}, Case{90, false}}) {
        bench.MoveTo(At(s) + Vector2{c.offset, 0});
        EXPECT_EQ(k.isInsideSlot, c.snapped) << c.offset;
        EXPECT_EQ(k.frontKey->ActiveSelf(), c.snapped) << c.offset;
        // A snapped key sits on the slot even while the pointer is still 70 units away.
        if (c.snapped) EXPECT_NEAR(At(k).x, At(s).x, 0.5f) << c.offset;
    }
    bench.Release(At(s) + Vector2{90, 0});
    EXPECT_FALSE(k.IsCompleted());
}

TEST_F(ColorKeysFixture, ReopeningDealsAnewAndBringsEveryKeyBack) {
    // Two of four, so the game is left half done and the counter has something to lose.
    for (int i = 0; i < 2; ++i) DragInto(*w->keys[i], At(*SlotOf(*w->keys[i])));
    ASSERT_EQ(w->dragsCompleted, 2);
    w->Hide(true);
    bench.Step();
    w->Show(false);
    bench.Step();
    EXPECT_EQ(w->dragsCompleted, 0);
    for (auto& k : w->keys) {
        EXPECT_FALSE(k->IsCompleted());
        EXPECT_EQ(k->GetTransform().Parent(), &w->keysParent->GetTransform());
        // The deal is new, so the slot is looked up again instead of being remembered from before.
        EXPECT_EQ(SlotOf(*k)->GetColor(), k->GetColor());
    }
    for (auto& s : w->keySlots) {
        EXPECT_TRUE(s->redLight->ActiveSelf());
        EXPECT_FALSE(s->greenLight->ActiveSelf());
    }
    // The keys play again from the row.
    for (auto& k : w->keys) DragInto(*k, At(*SlotOf(*k)));
    // The two insertions before closing count for nothing; the single completion comes from this
    // second round.
    EXPECT_EQ(bench.completed, 1);
}

TEST_F(ColorKeysFixture, EveryResetRaisesTheKeysBySixUnits) {
    // The row's layout is off once the opening frame ended.
    std::vector<float> before;
    for (auto& k : w->keys)
        before.push_back(k->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition().y);
    // Called directly, without hiding and showing the widget. The rise is added to where the key
    // stands, so a key at y = 10 has to end at 16.
    w->ResetTask();
    for (size_t i = 0; i < w->keys.size(); ++i)
        EXPECT_NEAR(w->keys[i]->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition().y, before[i] + 6,
                    1e-3f);
}

}  // namespace
