/*
 * Tests the cockroach game, in which a press swings a newspaper and the hit counts when the swing
 * lands with the pointer still on the cockroach. Open and Replay wait for the crawl out before
 * anything is aimed at, and Swat keeps the pointer down until the swing is over. The kills also
 * drive the couch's face and sounds, which are checked through its sprite and the list of played
 * clips. Timing matters throughout: a swing blocks another one, and Hit waits out the click
 * cooldown before the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "minigames/cockroaches/CockroachesTemplates.h"
#include "minigames/cockroaches/KillCockroachesTaskWidget.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

constexpr const char* kLaugh = "Sounds/SFX/Minigames/Mansion/SFX_CouchLaugh";
constexpr const char* kTongue = "Sounds/SFX/Minigames/Mansion/SFX_CouchTongue";
constexpr const char* kSwing = "Sounds/SFX/Minigames/Mansion/SFX_NewspaperSwing";

struct CockroachFixture : ::testing::Test {
    taskbench::TaskBench bench{CockroachesTemplates::Register};
    KillCockroachesTaskWidget* w = nullptr;
    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<KillCockroachesTaskWidget>("KillCockroachesTaskWidget");
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->newsPaper.Get(), nullptr);
        bench.StepFor(1.1f);  // the crawl out
    }
    // Plays again with these bounds (upper bounds excluded).
    void Replay(Vector2Int count, Vector2Int hits) {
        w->numberOfClickableRandomBounds = count;
        w->requiredClicksRandomBounds = hits;
        w->Hide(true);
        w->Show(false);
        bench.StepFor(1.1f);
    }
    // An element that needs no clicks is not part of this round and is left out. The cast is
    // unchecked, so it relies on the elements in play being HUDCockroach objects.
    std::vector<HUDCockroach*> InPlay() const {
        std::vector<HUDCockroach*> out;
        for (auto& e : w->elements)
            if (e->GetRequieredCliks() > 0) out.push_back(static_cast<HUDCockroach*>(e.Get()));
        return out;
    }
    static Vector2 At(HUDCockroach* r) { return taskbench::TaskBench::CentreOf(*r->GetRectTransform()); }
    // animSequence is set for as long as a swing runs and null otherwise, so the pointer itself
    // serves as the busy flag.
    bool Swinging() const { return w->newsPaper->animSequence != nullptr; }
    // Presses at p, moves to landAt at once, keeps the finger there until the swing is over.
    void Swat(Vector2 p, Vector2 landAt) {
        // The press position and the landing position are separate, since a hit is judged when the
        // newspaper comes down and not when the finger does. Passing the same point twice gives a
        // plain hit without a move.
        bench.Press(p);
        if (landAt.x != p.x || landAt.y != p.y) bench.MoveTo(landAt);
        ASSERT_TRUE(bench.StepUntil([&] { return !Swinging(); }, 5));
        bench.Release(landAt);
    }
    void Hit(HUDCockroach* r) {
        Swat(At(r), At(r));
        bench.StepFor(0.36f);  // past the click cooldown
    }
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 looks at the start of the string alone, so this is a starts-with
        // test. It is needed because the clip names end in a varying digit, as in the check at the
        // end of the last test.
        for (const auto& c : bench.SoundsPlayed()) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    const render::Sprite* Couch() const { return w->couchRenderer->sprite.get(); }
};

TEST_F(CockroachFixture, SwattingEveryCockroachInPlayCompletes) {
    for (uint64_t seed : {2u, 9u, 31u}) {
        SCOPED_TRACE(seed);
        // The bench is shared by the three seeds, so its counters are cleared here; otherwise the
        // second seed would finish with 2 completions instead of 1.
        bench.completed = bench.closed = 0;
        Open(seed);
        if (seed == 2) EXPECT_FALSE(bench.Screenshot("KillCockroachesTaskWidget").empty());
        auto roaches = InPlay();
        ASSERT_GE(roaches.size(), 3u);
        ASSERT_LE(roaches.size(), 5u);
        EXPECT_EQ(Couch(), w->openMouthCoachSprite.get());
        for (HUDCockroach* r : roaches) {
            EXPECT_NEAR((r->GetRectTransform()->AnchoredPosition() - r->targetPosition).Magnitude(), 0, 0.01f)
                << "crawled out";
            // The number is read before the first swat and kept, so the loop makes exactly as many
            // hits as were asked for at the start.
            const int hits = r->GetRequieredCliks();
            EXPECT_GE(hits, 1);
            EXPECT_LE(hits, 3);
            for (int k = 0; k < hits; ++k) Hit(r);
            EXPECT_TRUE(r->IsCompleted());
        }
        EXPECT_EQ(bench.completed, 1);
        // Checked at once and again 0.2 seconds later, so a hurt face set late by the last kill
        // would be noticed.
        EXPECT_EQ(Couch(), w->normalCouchSprite.get()) << "the last kill leaves the couch at rest";
        if (seed == 2) bench.Screenshot("KillCockroachesTaskWidget_Done");
        bench.StepFor(0.2f);
        EXPECT_EQ(Couch(), w->normalCouchSprite.get());
        EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 10));
        EXPECT_EQ(bench.closed, 1);
    }
}

TEST_F(CockroachFixture, OnlyAPressStillOverTheCockroachWhenTheSwatLandsCounts) {
    Open(4);
    Replay({3, 4}, {2, 3});
    auto roaches = InPlay();
    ASSERT_EQ(roaches.size(), 3u);
    HUDCockroach* r = roaches[0];
    // Counts the swings heard so far, including any before the replay, so the checks below can
    // speak of added swings: two after the miss and the press on empty space, three at the end.
    const size_t swings = static_cast<size_t>(CountPrefix(kSwing));

    // Pressed on it, then off it before the swing is down.
    Swat(At(r), At(r) + Vector2{0, 150});
    EXPECT_EQ(r->clickCount, 0);
    EXPECT_FALSE(r->isClicked);
    bench.StepFor(0.4f);

    // A press on empty space swings and changes nothing.
    Swat({60, 60}, {60, 60});
    for (HUDCockroach* c : roaches) EXPECT_EQ(c->clickCount, 0);
    EXPECT_EQ(static_cast<size_t>(CountPrefix(kSwing)), swings + 2);

    // A press during a swing starts no second one.
    bench.Press(At(r));
    ASSERT_TRUE(Swinging());
    bench.Release(At(r));
    // Pressing again while the first swing is under way puts the finger back on the cockroach for
    // the landing. One swing and one hit must come of the two presses.
    bench.Press(At(r));
    EXPECT_TRUE(bench.StepUntil([&] { return !Swinging(); }, 5));
    bench.Release(At(r));
    EXPECT_EQ(static_cast<size_t>(CountPrefix(kSwing)), swings + 3);
    EXPECT_EQ(r->clickCount, 1);
}

TEST_F(CockroachFixture, KillsPullAHurtFaceForAQuarterSecondAfterTheLast) {
    Open(6);
    Replay({3, 4}, {1, 2});
    auto roaches = InPlay();
    ASSERT_EQ(roaches.size(), 3u);
    // Two kills as close as the newspaper allows: the second restarts the hurt face.
    auto killed = [&](HUDCockroach* r) { return bench.StepUntil([&] { return r->IsCompleted(); }, 5); };
    // These two kills are spelled out instead of using Hit, whose 0.36 second wait would let the
    // hurt face of 0.25 seconds run out before the second kill.
    bench.Press(At(roaches[0]));
    ASSERT_TRUE(killed(roaches[0]));
    const float first = bench.e.GetTime().GameTime();
    EXPECT_EQ(Couch(), w->hurtOpenMouthCoachSprite.get());
    ASSERT_TRUE(bench.StepUntil([&] { return !Swinging(); }, 5));
    bench.Release(At(roaches[0]));
    bench.Press(At(roaches[1]));
    ASSERT_TRUE(killed(roaches[1]));
    const float second = bench.e.GetTime().GameTime();
    // A condition of the test itself: if the kills were further apart, the first hurt face would
    // already be over and no restart could be seen.
    ASSERT_LT(second - first, 0.25f);
    EXPECT_EQ(Couch(), w->hurtOpenMouthCoachSprite.get());
    // With kills 0.1 seconds apart, for example, this is 0.3 seconds after the first one. A face
    // still timed from that kill would have changed back at 0.25.
    bench.StepFor(0.2f);
    EXPECT_EQ(Couch(), w->hurtOpenMouthCoachSprite.get()) << "restarted by the second kill";
    EXPECT_TRUE(bench.StepUntil([&] { return Couch() == w->openMouthCoachSprite.get(); }, 0.1f));
    EXPECT_NEAR(bench.e.GetTime().GameTime() - second, 0.25f, 0.04f);
    bench.Release(At(roaches[1]));
    bench.StepFor(0.4f);
    // No cockroach is left after this kill, so the couch goes to its normal face instead of the
    // hurt one, and must still show it half a second later.
    Swat(At(roaches[2]), At(roaches[2]));
    EXPECT_EQ(Couch(), w->normalCouchSprite.get());
    bench.StepFor(0.5f);
    EXPECT_EQ(Couch(), w->normalCouchSprite.get());
}

TEST_F(CockroachFixture, LaughsNeverOverlapAndEveryBatchSpitsOnce) {
    Open(8);
    EXPECT_EQ(CountPrefix(kTongue), 1);
    EXPECT_TRUE(w->spawnVFX->ActiveSelf());
    // Three hits for every cockroach, so the first two on r can bring a laugh and the third is the
    // kill.
    Replay({3, 4}, {3, 4});
    EXPECT_EQ(CountPrefix(kTongue), 2) << "one tongue sound per batch";
    HUDCockroach* r = InPlay()[0];
    // Gives the clips a length of 1 second, so that a laugh outlasts the time between two hits and
    // the overlap can occur at all.
    bench.audio->clipLength = 1;
    Hit(r);
    EXPECT_EQ(CountPrefix(kLaugh), 1);
    Hit(r);  // 0.6 s later: the first laugh is still playing
    EXPECT_EQ(CountPrefix(kLaugh), 1);
    EXPECT_EQ(r->clickCount, 2);
    // One more second takes the time past the end of the first laugh. The silence at the next hit
    // is then due to the kill and not to a clip that is still playing.
    bench.StepFor(1);
    Hit(r);  // the kill: no laugh
    EXPECT_EQ(CountPrefix(kLaugh), 1);
    HUDCockroach* other = InPlay()[1];
    Hit(other);
    EXPECT_EQ(CountPrefix(kLaugh), 2) << "after the clip has ended";
    // Goes through the clips played since the bench was made, not just the last round, and checks
    // that laugh and tongue names end in a digit from 1 to 4.
    for (const auto& c : bench.SoundsPlayed())
        if (c.rfind(kLaugh, 0) == 0 || c.rfind(kTongue, 0) == 0) {
            const char v = c.back();
            EXPECT_TRUE(v >= '1' && v <= '4') << c;
        }
}

}  // namespace
