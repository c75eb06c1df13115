/*
 * Plays the graveyard tapping game through simulated clicks and stepped frames, checking the
 * score, the fill bar, the sounds and which graves are free. The fixture opens the widget afresh
 * for each test and copies the grave pointers before the first step, because the widget's own list
 * shrinks while items are showing. Tests wait for an item to come up, tap its centre and compare
 * the widget's state with a total they keep themselves. Everything runs on bench time, so the
 * timeouts are limits in stepped time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/garden/GardenKeeperTaskWidget.h"
#include "minigames/garden/GardenTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct GardenFixture : ::testing::Test {
    taskbench::TaskBench bench{GardenTemplates::Register};
    GardenKeeperTaskWidget* w = nullptr;
    // Filled while the list still holds every grave. A grave leaves w->tombstones as long as its
    // item shows, so looping over that list would miss the busy ones.
    std::vector<HUDTombstone*> graves;
    void SetUp() override {
        // Seeding before the widget opens makes the random choices repeat from run to run.
        bench.e.GetRandom().Seed(17);
        w = bench.Open<GardenKeeperTaskWidget>("GardenKeeperTaskWidget");
        ASSERT_NE(w, nullptr);
        for (auto& t : w->tombstones) graves.push_back(t.Get());
        ASSERT_EQ(graves.size(), 5u);
        bench.Step();
    }
    static HUDGardenKeeperItem* ItemOf(HUDTombstone* g) { return g->GetTombstoneItem(); }
    static bool Up(HUDGardenKeeperItem* i) {
        // The slack of 1 accepts an item that has all but reached its top: with showPosition.y at
        // 50, anything above 49 counts as up.
        return i->GetGameObject().ActiveSelf() &&
               i->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition().y > i->showPosition.y - 1;
    }
    // Asks the animation rather than the position, so an item that is still moving counts too. A
    // null sequence counts as not showing.
    static bool Showing(HUDGardenKeeperItem* i) { return i->showItemSequence && i->showItemSequence->IsActive(); }
    // The first item fully up whose points pass the filter, waiting for one.
    HUDGardenKeeperItem* WaitForItem(const std::function<bool(int)>& wanted, float timeout = 20) {
        HUDGardenKeeperItem* found = nullptr;
        bench.StepUntil(
            [&] {
                // The loop does not stop at a match, so when several items qualify in one frame
                // the last grave in order wins.
                for (auto* g : graves)
                    if (auto* i = ItemOf(g); Up(i) && wanted(i->GetPoints())) found = i;
                return found != nullptr;
            },
            timeout);
        // Null after a timeout, so callers assert on it before they tap.
        return found;
    }
    void Tap(HUDGardenKeeperItem* i) {
        bench.Click(taskbench::TaskBench::CentreOf(*i->GetGameObject().GetComponent<ui::RectTransform>()));
    }
    std::string Score() const { return w->scoreText->GetText(); }
};

TEST_F(GardenFixture, TappingWhatComesOutScoresUpToTheTargetAndCompletes) {
    EXPECT_EQ(Score(), "0/100");
    EXPECT_EQ(w->scoreFill->FillAmount(), 0);
    auto* first = WaitForItem([](int p) { return p > 0; });
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(bench.Screenshot("GardenKeeperTaskWidget").empty());
    int expected = 0;
    while (bench.completed == 0) {
        auto* item = WaitForItem([](int p) { return p > 0; });
        ASSERT_NE(item, nullptr);
        // Read before the tap, while the item is still the one on show.
        expected += item->GetPoints();
        Tap(item);
        EXPECT_FALSE(item->GetGameObject().ActiveSelf()) << "a tapped item hides at once";
        EXPECT_EQ(w->currentScore, expected);
        EXPECT_EQ(Score(), std::to_string(expected) + "/100");
        // The bar is capped while the label is not: a total of 110 gives a fill of 1 but the text
        // 110/100.
        EXPECT_NEAR(w->scoreFill->FillAmount(), std::min(expected / 100.0f, 1.0f), 1e-5f);
        EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_TombstoneHit"));
        EXPECT_TRUE(w->onHitVFX->ActiveSelf());
    }
    EXPECT_GE(expected, 100);
    EXPECT_EQ(bench.completed, 1);
    EXPECT_FALSE(w->isSpawning);
    for (auto* g : graves) EXPECT_FALSE(Showing(ItemOf(g))) << "every item forced down";
    EXPECT_EQ(w->tombstones.size(), 5u) << "every grave free again";
    // Later taps change nothing.
    w->OnItemCliked(ItemOf(graves[0]));
    EXPECT_EQ(w->currentScore, expected);
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 10));
    EXPECT_EQ(bench.closed, 1);
}

TEST_F(GardenFixture, OnlyFreeGravesShowAndEachShowsOneItemAtATime) {
    int checked = 0;
    bench.StepUntil(
        [&] {
            int showing = 0;
            for (auto* g : graves) {
                const bool busy = Showing(ItemOf(g));
                showing += busy;
                const bool listed = std::any_of(w->tombstones.begin(), w->tombstones.end(),
                                                [&](const engine::Ref<HUDTombstone>& t) { return t.Get() == g; });
                // Both true would mean a busy grave could be picked again, both false that a free
                // grave was lost.
                EXPECT_NE(busy, listed) << "a grave is free exactly when its item is down";
            }
            // Counts only frames with something showing. Without this, a game that never spawned
            // would pass, since idle graves that are all listed satisfy the check above.
            checked += showing > 0;
            return checked > 600;
        },
        30);
    EXPECT_GT(checked, 600);
}

TEST_F(GardenFixture, NegativeItemsLowerTheScoreAndTheCompletingTapMayPassTheTarget) {
    auto* ghost = WaitForItem([](int p) { return p < 0; }, 60);
    ASSERT_NE(ghost, nullptr);
    Tap(ghost);
    EXPECT_EQ(w->currentScore, -10);
    EXPECT_EQ(Score(), "-10/100");
    EXPECT_EQ(w->scoreFill->FillAmount(), 0) << "never below empty";

    // Puts the target within one tap: 90 plus 20 passes 100 and must complete without being cut to
    // 100.
    w->currentScore = 90;
    auto* bat = WaitForItem([](int p) { return p == 20; }, 60);
    ASSERT_NE(bat, nullptr);
    Tap(bat);
    EXPECT_EQ(Score(), "110/100");
    EXPECT_EQ(bench.completed, 1);
    EXPECT_EQ(w->scoreFill->FillAmount(), 1);
}

TEST_F(GardenFixture, APressOnNothingStillShootsAndReopeningStartsAfresh) {
    const auto before = bench.SoundsPlayed();
    // Counted as a difference, so hits played before this click do not matter.
    const size_t shots =
        static_cast<size_t>(std::count(before.begin(), before.end(), std::string("Sounds/SFX/SFX_TombstoneHit")));
    const Vector2 p{700, 820};
    bench.Click(p);
    const auto s = bench.SoundsPlayed();
    EXPECT_EQ(static_cast<size_t>(std::count(s.begin(), s.end(), std::string("Sounds/SFX/SFX_TombstoneHit"))),
              shots + 1);
    ASSERT_TRUE(w->shootVFX->ActiveSelf());
    const auto at = w->shootVFX->GetTransform().Position();
    EXPECT_NEAR(at.x, p.x, 0.5f);
    EXPECT_NEAR(at.y, p.y, 0.5f);
    EXPECT_EQ(w->currentScore, 0);

    auto* item = WaitForItem([](int p) { return p > 0; });
    ASSERT_NE(item, nullptr);
    Tap(item);
    w->Hide(true);
    for (auto* g : graves) EXPECT_FALSE(Showing(ItemOf(g))) << "closing ends every show";
    // The score and the free graves are reset by opening again, so they are read after Show and
    // one step.
    w->Show(false);
    bench.Step();
    EXPECT_EQ(w->currentScore, 0);
    EXPECT_EQ(Score(), "0/100");
    EXPECT_EQ(w->tombstones.size(), 5u);
}

}  // namespace
