/*
 * Plays the spider game both as a whole and piece by piece. Whole games go through the widget: it
 * spawns spiders on threads, slashes cut the threads, scores add up to ten and the task completes
 * and closes. For exact cases the fixture builds a spider and its thread from the same pools but
 * outside the widget's lists, and tests often set isCompleted to keep the widget from spawning
 * more. Pooled pieces outlive a test and keep their listeners, so listeners must not refer to
 * locals that are gone by the time they are called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "core/pools/PoolManager.h"
#include "minigames/pieces/HUDScalpel.h"
#include "minigames/pieces/HUDSpider.h"
#include "minigames/pieces/HUDSpiderWeb.h"
#include "minigames/pieces/SpiderCuttingArea.h"
#include "minigames/spiders/KillSpidersWidget.h"
#include "minigames/spiders/SpiderTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
constexpr const char* kSword = "Sounds/SFX/Minigames/Mansion/SFX_SpiderSword";
constexpr const char* kSquish = "Sounds/SFX/Minigames/Mansion/SFX_SpiderSquish";

struct SpidersFixture : ::testing::Test {
    taskbench::TaskBench bench{SpiderTemplates::Register};
    KillSpidersWidget* w = nullptr;

    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        // The generator is seeded first, so that the spawns of a given seed are the same on every
        // run.
        w = bench.Open<KillSpidersWidget>(SpiderTemplates::kName);
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    ui::RectTransform& Container() { return *w->spidersContainer.Get(); }
    // Screen point of a point in the play area's frame.
    Vector2 Screen(Vector2 local) { return taskbench::TaskBench::CentreOf(Container()) + local; }
    std::string ScoreText() { return w->scoreEntry->GetText(); }
    // The score is followed by the top score in red rich text, so a score of 3 reads as 3, a slash
    // and a red 10.
    std::string Expected(int score) { return std::to_string(score) + "/<color=\"red\">10</color>"; }
    int Heard(const std::string& prefix) const {
        int n = 0;
        // Finding the prefix at position 0 means that the clip starts with it, so every variant of
        // a sound is counted whatever follows the prefix.
        for (const auto& p : bench.audio->started) n += p.clip.rfind(prefix, 0) == 0;
        return n;
    }
    // A slash across the whole area at height y (play-area frame), left to right.
    void Slash(float y, bool leftToRight = true) {
        // Starts and ends 5 units inside the edges, so that the whole stroke stays in the play
        // area.
        const float half = Container().GetRect().width / 2 - 5;
        const Vector2 a = Screen({leftToRight ? -half : half, y}), b = Screen({leftToRight ? half : -half, y});
        bench.Drag(a, b, 24);
    }
    // A spider and its thread made as the widget makes them, at `at` in the play area's frame.
    std::pair<HUDSpider*, HUDSpiderWeb*> MakePair(Vector2 at, const char* kind = SpiderTemplates::kBlackSpider) {
        auto* pools = PoolManager::Instance();
        auto* webObject = pools->GetObject(KillSpidersWidget::WEB_PREFAB, &Container().GetTransform());
        auto* spiderObject =
            pools->GetObject(std::string(KillSpidersWidget::SPIDER_PREFAB) + kind, &Container().GetTransform());
        auto* web = webObject->GetComponent<HUDSpiderWeb>();
        auto* spider = spiderObject->GetComponent<HUDSpider>();
        web->GetRecTransform()->SetAnchoredPosition(at);
        spider->GetRecTransform()->SetAnchoredPosition(at);
        web->SetSpiderReference(*spider);
        web->OnInit();
        web->StickToPosition(webObject->GetTransform().Position());
        spider->SetContainer(&Container());
        spider->SetWebReference(*web);
        spider->OnInit();
        return {spider, web};
    }
};

TEST_F(SpidersFixture, SlashingThreadsScoresUntilTheTopScoreCompletes) {
    for (uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        // Both seeds share one bench, so the counts of the first game must be cleared or the
        // second would look finished at once.
        bench.completed = bench.closed = 0;
        Open(seed);
        EXPECT_EQ(ScoreText(), Expected(0));
        EXPECT_TRUE(w->activeSpiders.empty());
        bench.StepFor(0.2f);
        EXPECT_TRUE(w->activeSpiders.empty()) << "the first spider comes 0.25 s after opening";
        ASSERT_TRUE(bench.StepUntil([&] { return !w->activeSpiders.empty(); }, 1));
        bench.StepFor(1.5f);
        if (seed == 3) {
            EXPECT_FALSE(bench.Screenshot("KillSpidersWidget").empty());
        }
        const float top = Container().GetRect().height / 2;
        bool done = false;
        // Slashes once a second at a height just below the top edge, where the threads hang. The
        // limit of 300 tries makes a game that cannot be won fail instead of running for ever. The
        // score is checked after every slash, since it can fall as well as rise.
        for (int attempt = 0; attempt < 300 && !done; ++attempt) {
            if (seed == 3 && attempt == 8) {
                EXPECT_FALSE(bench.Screenshot("KillSpidersWidgetPlaying").empty());
            }
            Slash(top - 45);
            EXPECT_GE(w->currentScore, 0);
            EXPECT_LE(w->currentScore, 10);
            EXPECT_EQ(ScoreText(), Expected(w->currentScore));
            done = bench.completed > 0;
            if (!done) bench.StepFor(1.0f);
        }
        ASSERT_TRUE(done);
        EXPECT_EQ(bench.completed, 1);
        EXPECT_TRUE(w->isCompleted);
        EXPECT_EQ(w->currentScore, 10);
        EXPECT_EQ(ScoreText(), Expected(10));
        EXPECT_GT(Heard(kSword), 0);
        ASSERT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 30));
        EXPECT_EQ(bench.closed, 1);
    }
}

TEST_F(SpidersFixture, AThreadIsCutOnlyByASlashAcrossItBetweenAnchorAndSpider) {
    Open(1);
    w->isCompleted = true;  // no spawning
    struct Case {
        const char* what;
        Vector2 origin, cut;  // relative to the web's anchor
        bool cuts;
    };
    // The spider hangs 100 below the anchor.
    const Case cases[] = {
        {"left to right", {-30, -50}, {30, -50}, true},
        {"right to left", {30, -50}, {-30, -50}, true},
        {"ends exactly on the thread", {-30, -50}, {0, -50}, false},
        {"starts exactly on the thread", {0, -50}, {30, -50}, false},
        {"above the anchor", {-30, 5}, {30, 5}, false},
        {"below the spider", {-30, -105}, {30, -105}, false},
        {"at the spider's height", {-30, -100}, {30, -100}, true},
        {"at the anchor's height", {-30, 0}, {30, 0}, true},
        {"not reaching it", {-60, -50}, {-10, -50}, false},
    };
    float x = -400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 anchor{x, 200};
        x += 90;
        auto [spider, web] = MakePair(anchor);
        spider->canMove = false;
        spider->GetRecTransform()->SetAnchoredPosition(anchor + Vector2{0, -100});
        // The spider was placed by hand with movement off, so the event has to be raised here to
        // make the thread redraw its end. The end is relative to the web, hence -100 and not 100.
        spider->onMovement.Raise(*spider);  // the thread follows
        EXPECT_FLOAT_EQ(web->webRenderer->points.back().y, -100);
        int cut = 0, scored = 0;
        // Pooled pieces come back with their listeners: these go when the case ends.
        const int cutId = web->onCutted.Add([&](HUDSpiderWeb&) { ++cut; });
        const int scoredId = spider->onScored.Add([&](HUDSpider&) { ++scored; });
        // Declared after the counters, so it is destroyed before them and takes the listeners off
        // while they can still write to cut and scored. A destructor also covers the cases that
        // leave through continue.
        struct Unlisten {
            HUDSpiderWeb* web;
            HUDSpider* spider;
            int cutId, scoredId;
            ~Unlisten() {
                web->onCutted.Remove(cutId);
                spider->onScored.Remove(scoredId);
            }
        } unlisten{web, spider, cutId, scoredId};
        const int swords = Heard(kSword), squish = Heard(kSquish);
        // The newer point of the slash comes first and the older one second.
        web->CheckCutting(anchor + c.cut, anchor + c.origin);
        EXPECT_EQ(cut, c.cuts ? 1 : 0);
        EXPECT_EQ(scored, c.cuts ? 1 : 0);
        EXPECT_EQ(Heard(kSword), swords + (c.cuts ? 1 : 0));
        EXPECT_EQ(Heard(kSquish), squish + scored);
        if (!c.cuts) continue;
        // Cutting it again raises the cut again but scores nothing more.
        web->CheckCutting(anchor + c.cut, anchor + c.origin);
        // The web reports each cut, but the spider scores only once, so a second slash cannot
        // count the same spider twice.
        EXPECT_EQ(cut, 2);
        EXPECT_EQ(scored, 1);
    }
}

TEST_F(SpidersFixture, ACutSpiderWrigglesInPlaceThenFallsAtItsFallingSpeedAndTheThreadStaysBehind) {
    Open(1);
    w->isCompleted = true;
    auto [spider, web] = MakePair({0, 200});
    spider->movementSpeed = 50;
    spider->fallingSpeed = 300;
    // Runs a second time so that the spider starts with the speeds set just above.
    spider->OnInit();
    bench.StepFor(1.0f);
    const float lowered = spider->GetRecTransform()->AnchoredPosition().y;
    // One second at 50 units per second lowers the spider from 200 to about 150. The thread's end
    // is measured from the anchor at 200, so it stands near -50.
    EXPECT_NEAR(lowered, 150, 3);
    EXPECT_NEAR(web->webRenderer->points.back().y, lowered - 200, 3);
    // Counters shared with the listeners, which stay on the pooled spider after the test.
    auto released = std::make_shared<int>(0), destroyed = std::make_shared<int>(0);
    spider->onReleased.Add([released](HUDSpider&) { ++*released; });
    spider->onDestroy.Add([destroyed](HUDSpider&) { ++*destroyed; });
    // The slash at 170 lies between the anchor at 200 and the spider near 150, so it crosses the
    // thread.
    web->CheckCutting({20, 170}, {-20, 170});
    EXPECT_FALSE(spider->canMove);
    bench.StepFor(0.5f);
    EXPECT_NEAR(spider->GetRecTransform()->AnchoredPosition().y, lowered, 1e-3) << "no move while wriggling";
    // The wriggle ends between 0.5 s and 0.7 s after the cut, and canMove turning true again marks
    // its end.
    bench.StepFor(0.2f);
    EXPECT_TRUE(spider->canMove);
    const float y0 = spider->GetRecTransform()->AnchoredPosition().y;
    const float threadEnd = web->webRenderer->points.back().y;
    bench.StepFor(0.5f);
    // Half a second at 300 units per second is a fall of 150; the tolerance of 8 allows for frame
    // steps.
    EXPECT_NEAR(y0 - spider->GetRecTransform()->AnchoredPosition().y, 150, 8) << "falls at fallingSpeed";
    EXPECT_FLOAT_EQ(web->webRenderer->points.back().y, threadEnd) << "a cut thread stays behind";
    ASSERT_TRUE(bench.StepUntil([&] { return *released > 0; }, 10));
    EXPECT_EQ(*destroyed, 1);
    EXPECT_FALSE(spider->GetGameObject().ActiveSelf()) << "back in its pool";
}

TEST_F(SpidersFixture, AnUncutSpiderLeavingTheAreaFreesItsPointAndItsThreadFades) {
    Open(2);
    // A wait this long keeps a second spider from appearing, so the lists below concern only this
    // one.
    w->timeBetweenSpawns = 1000;
    ASSERT_TRUE(bench.StepUntil([&] { return w->activeSpiders.size() == 1; }, 2));
    auto* spider = w->activeSpiders[0].Get();
    auto* web = w->activeWebs[0].Get();
    EXPECT_EQ(w->activeSpawns.size(), 1u);
    EXPECT_EQ(w->activeSpawns[0], spider->GetIndex());
    // Puts the spider one unit above the line where it is removed, so that its own next movement
    // carries it across and the normal way out is tested.
    spider->GetRecTransform()->SetAnchoredPosition(
        {0, -Container().GetRect().height / 2 - spider->verticalDestroyOffset + 1});
    ASSERT_TRUE(bench.StepUntil([&] { return w->activeSpiders.empty(); }, 5));
    EXPECT_TRUE(w->spawnedSpiders.empty());
    EXPECT_TRUE(w->activeSpawns.empty());
    // The thread leaves in two steps: it drops out of spawnedWebs at once, so it can no longer be
    // cut, but stays in activeWebs until it has faded and can go back to its pool.
    EXPECT_TRUE(w->spawnedWebs.empty()) << "the thread left the game";
    ASSERT_TRUE(bench.StepUntil([&] { return w->activeWebs.empty(); }, 5)) << "and went back to its pool after fading";
    EXPECT_FALSE(web->GetGameObject().ActiveSelf());
    EXPECT_EQ(w->currentScore, 0);
}

TEST_F(SpidersFixture, EverySpawnPointHoldsOneSpiderAndAFullPanelWaitsForAFreePoint) {
    Open(5);
    // With no wait between spawns, free points are the only thing that limits the number of
    // spiders.
    w->timeBetweenSpawns = 0;
    const size_t points = w->spawnPositions.size();
    ASSERT_GE(points, 2u);
    ASSERT_TRUE(bench.StepUntil([&] { return w->activeSpiders.size() == points; }, 5));
    bench.StepFor(0.5f);
    EXPECT_EQ(w->activeSpiders.size(), points) << "no spawn while every point is taken";
    std::set<int> indices;
    for (auto& s : w->activeSpiders) indices.insert(s->GetIndex());
    // A set drops duplicates, so having as many indices as points shows that no two spiders share
    // one.
    EXPECT_EQ(indices.size(), points);
    // Scoring one frees its point at once, though it is still falling; the next spawn takes it.
    HUDSpider* first = w->activeSpiders[0].Get();
    const int freed = first->GetIndex();
    HUDSpiderWeb* web = first->webReference.Get();
    ASSERT_NE(web, nullptr);
    const Vector2 at = web->GetRecTransform()->AnchoredPosition();
    const float low = web->webRenderer->points.back().y;
    // Slashes halfway down the thread. The end is negative because the thread hangs below its
    // anchor: with an end at -80 the slash passes 40 below it, 30 units to each side.
    web->CheckCutting(at + Vector2{30, low / 2}, at + Vector2{-30, low / 2});
    EXPECT_EQ(w->activeSpawns.size(), points - 1);
    bench.Step();
    EXPECT_EQ(w->activeSpawns.size(), points);
    // Only the freed point was open, so the newest spider must have its index.
    EXPECT_EQ(w->spawnedSpiders.back()->GetIndex(), freed);
}

TEST_F(SpidersFixture, TheScoreStaysBetweenZeroAndTheTopAndCompletionStopsSpawning) {
    Open(6);
    // Set by hand only to hold back spawning; reaching ten still raises the completion once, as
    // the count after the loop shows.
    w->isCompleted = true;
    w->autoHideOnCompleted = false;  // keeps running after completion
    struct Case {
        const char* kind;
        int expected;
    };
    // Golden adds 5 and poison takes 2. From 0 the poison spider stays at 0 instead of -2, then
    // come 5, 3 and 8, and the last golden would give 13 but is held at 10.
    const Case cases[] = {{SpiderTemplates::kPoisonSpider, 0},
                          {SpiderTemplates::kGoldenSpider, 5},
                          {SpiderTemplates::kPoisonSpider, 3},
                          {SpiderTemplates::kGoldenSpider, 8},
                          {SpiderTemplates::kGoldenSpider, 10}};
    for (const Case& c : cases) {
        auto [spider, web] = MakePair({0, 200}, c.kind);
        w->OnSpiderScored(*spider);
        EXPECT_EQ(w->currentScore, c.expected) << c.kind;
        EXPECT_EQ(ScoreText(), Expected(c.expected));
    }
    EXPECT_EQ(bench.completed, 1);
    // Reaching the top from below completes; nothing spawns afterwards.
    w->isCompleted = false;
    // Nine plus five goes past the top, so completion must not depend on hitting ten exactly.
    w->currentScore = 9;
    auto [spider, web] = MakePair({0, 200}, SpiderTemplates::kGoldenSpider);
    w->OnSpiderScored(*spider);
    EXPECT_TRUE(w->isCompleted);
    const size_t before = w->activeSpiders.size();
    bench.StepFor(6);
    EXPECT_EQ(w->activeSpiders.size(), before);
}

TEST_F(SpidersFixture, ReopeningAfterAPartialGameStartsOverOnAnEmptyPanel) {
    Open(7);
    // A short wait, so that several spiders are hanging when the panel is closed halfway through a
    // game.
    w->timeBetweenSpawns = 0.5f;
    ASSERT_TRUE(bench.StepUntil([&] { return w->activeSpiders.size() >= 3; }, 5));
    w->currentScore = 4;
    w->Hide(true);
    w->Show(false);
    EXPECT_TRUE(w->activeSpiders.empty());
    EXPECT_TRUE(w->activeWebs.empty());
    EXPECT_TRUE(w->spawnedSpiders.empty());
    EXPECT_TRUE(w->activeSpawns.empty());
    EXPECT_EQ(w->currentScore, 0);
    EXPECT_EQ(ScoreText(), Expected(0));
    int onPanel = 0;
    // Spiders given back to the pool may still be children of the container, so only active ones
    // count as being on the panel.
    for (auto* s : Container().GetGameObject().GetComponentsInChildren<HUDSpider>())
        onPanel += s->GetGameObject().ActiveSelf();
    EXPECT_EQ(onPanel, 0);
    // The first-spider delay of 0.25 s has to start again on reopening: nothing at 0.2 s, then one
    // spider by 0.4 s.
    bench.StepFor(0.2f);
    EXPECT_TRUE(w->activeSpiders.empty());
    ASSERT_TRUE(bench.StepUntil([&] { return w->activeSpiders.size() == 1; }, 0.2f));
}

TEST_F(SpidersFixture, OneSlashCutsEveryThreadItCrosses) {
    Open(9);
    w->isCompleted = true;
    auto a = MakePair({-200, 200});
    auto b = MakePair({0, 200});
    auto c = MakePair({200, 200});
    for (auto* s : {a.first, b.first, c.first}) {
        s->canMove = false;
        // Each thread now runs from 200 down to 80, so the slash at 140 crosses all of them well
        // away from their ends.
        s->GetRecTransform()->SetAnchoredPosition(s->GetRecTransform()->AnchoredPosition() + Vector2{0, -120});
        s->onMovement.Raise(*s);
    }
    auto cuts = std::make_shared<int>(0);
    for (auto* web : {a.second, b.second, c.second}) {
        // The slash in this test goes through the cutting area, which reaches only webs the widget
        // knows of, so the pairs have to be entered by hand.
        w->spawnedWebs.emplace_back(web);
        web->onCutted.Add([cuts](HUDSpiderWeb&) { ++*cuts; });
    }
    // One drag move from left of the first to right of the last, through the cutting area.
    auto* area = w->cuttingArea.Get();
    bench.Press(Screen({-300, 140}));
    // Two short moves get the drag recognised and the cutting under way while the pointer is still
    // left of the first thread.
    bench.MoveTo(Screen({-290, 140}));
    bench.MoveTo(Screen({-280, 140}));
    EXPECT_TRUE(area->IsCutting());
    // A single move from x -280 to 300 passes the threads at -200, 0 and 200. Stopping at the
    // first hit, or testing only the end point, would miss some of them.
    bench.MoveTo(Screen({300, 140}));
    EXPECT_EQ(*cuts, 3);
    bench.Release(Screen({300, 140}));
    EXPECT_FALSE(area->IsCutting());
}

// The scalpel in the player's hand follows the pointer over the wall only, and slashing runs one
// circle per cooldown.
TEST_F(SpidersFixture, TheScalpelFollowsThePointerOverTheWallAndCirclesWhileSlashing) {
    Open(5);
    auto* scalpel = bench.Find("Scalpel")->GetComponent<HUDScalpel>();
    ASSERT_NE(scalpel, nullptr);
    ASSERT_NE(scalpel->image.Get(), nullptr);
    // Measured anew at every call, because the scalpel moves between the checks.
    auto centre = [&] {
        return taskbench::TaskBench::CentreOf(*scalpel->GetGameObject().GetComponent<ui::RectTransform>());
    };
    const float halfW = Container().GetRect().width / 2, halfH = Container().GetRect().height / 2;
    struct Case {
        const char* what;
        Vector2 pointer;   // play-area frame
        Vector2 expected;  // where the scalpel's centre ends, play-area frame
    };
    // The order matters: the two cases outside the wall expect the scalpel at (-200, 100), where
    // the case before them left it. It is not drawn to the nearest edge.
    const Case cases[] = {
        {"inside", {120, -60}, {120, -60}},
        {"another point inside", {-200, 100}, {-200, 100}},
        {"above the wall: stays", {-200, halfH + 40}, {-200, 100}},
        {"right of the wall: stays", {halfW + 60, 0}, {-200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bench.MoveTo(Screen(c.pointer));
        bench.Step();
        EXPECT_NEAR((centre() - Screen(c.expected)).Magnitude(), 0, 0.5f);
    }
    EXPECT_FALSE(scalpel->animRoutine) << "no circle before a slash";
    bench.StepFor(0.5f);
    const Vector2 a = Screen({-300, -100});
    bench.Press(a);
    bench.MoveTo(Screen({-280, -100}));
    bench.MoveTo(Screen({-260, -100}));
    ASSERT_TRUE(scalpel->animRoutine);
    // The handle is kept to tell circles apart: the same handle later means that the slash started
    // nothing new, and a different one that a new circle replaced it.
    const auto first = scalpel->animRoutine;
    bench.MoveTo(Screen({-240, -100}));
    EXPECT_TRUE(scalpel->animRoutine == first) << "within the cooldown";
    // Long enough for the cooldown to run out while the pointer stays down, so one unbroken slash
    // can set off a second circle.
    bench.StepFor(0.45f);
    bench.MoveTo(Screen({-220, -100}));
    EXPECT_TRUE(scalpel->animRoutine);
    EXPECT_FALSE(scalpel->animRoutine == first) << "after the cooldown a new circle";
    bench.Release(Screen({-220, -100}));
    bench.StepFor(0.5f);
    // Compares the blade's local position with the one it had at first, so where the hand stands
    // on the wall does not matter.
    EXPECT_NEAR((scalpel->image->GetTransform().LocalPosition() - scalpel->initialPosition).Magnitude(), 0, 0.01f)
        << "the blade is back at rest after its circle";
}

}  // namespace
