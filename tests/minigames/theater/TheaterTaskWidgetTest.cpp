/*
 * Plays the theater minigame through simulated pointer input and checks how props are matched to
 * the pictures on stage. Each test seeds the random generator, opens the widget through the bench,
 * lets the picture slide in, then drags a prop from its own centre to the stage centre. Results
 * are read from the widget's own fields, from the list of started sounds and from the bench's
 * completed and closed counters. Time moves only when a test steps the bench, so the waits decide
 * which phase a drop falls into: sliding in, settled or fading out.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "minigames/theater/TheaterTaskWidget.h"
#include "minigames/theater/TheaterTemplates.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
constexpr const char* kMatch = "Sounds/SFX/Minigames/Mansion/SFX_TheaterMatch";
constexpr const char* kStep = "Sounds/SFX/Minigames/Mansion/SFX_StepCompleteHaunted";

// Shared by the tests below; gtest builds a fresh fixture for each test, so sounds and counters
// start anew per test but not per call of Open.
struct TheaterFixture : ::testing::Test {
    taskbench::TaskBench bench{TheaterTemplates::Register};
    TheaterTaskWidget* w = nullptr;

    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<TheaterTaskWidget>(TheaterTemplates::kName);
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    // Each comparison adds 0 or 1, so the result is how often the clip was started since the list
    // was last cleared.
    int Heard(const char* clip) const {
        int n = 0;
        for (const auto& p : bench.audio->started) n += p.clip == clip;
        return n;
    }
    static Vector2 At(const engine::Component& c) {
        return taskbench::TaskBench::CentreOf(*c.GetGameObject().GetComponent<ui::RectTransform>());
    }
    Vector2 Stage() { return taskbench::TaskBench::CentreOf(*w->presentedPosition); }
    // With same set to false this returns the first prop of any other type, which gives a test its
    // wrong prop. It relies on draggeables and draggeableItems sharing their indices. Props that
    // have faded away are inactive and skipped, and the result is null when nothing fits.
    HUDDraggeableItem* PropOf(TheaterItemType type, bool same = true) {
        for (size_t i = 0; i < w->draggeables.size(); ++i)
            if ((w->draggeableItems[i]->GetType() == type) == same && w->draggeables[i]->GetGameObject().ActiveSelf())
                return w->draggeables[i].Get();
        return nullptr;
    }
    TheaterItemType Presented() { return w->currentPresentedItem->GetType(); }
    Vector2 Anchored(HUDDraggeableItem* p) { return p->GetRectTransform()->AnchoredPosition(); }
};

TEST_F(TheaterFixture, GivingEveryCreatureItsPropCompletesAndEachIsPresentedOnce) {
    for (uint64_t seed : {1u, 6u, 23u}) {
        SCOPED_TRACE(seed);
        // The three seeds share one bench, so counters and sounds must go back to zero or the
        // exact counts below would carry over from the previous seed.
        bench.completed = bench.closed = 0;
        bench.audio->started.clear();
        Open(seed);
        ASSERT_EQ(w->draggeables.size(), 4u);
        ASSERT_EQ(w->presentedItems.size(), 4u);
        std::set<TheaterItemType> presented;
        for (int round = 0; round < 4; ++round) {
            // Waiting just past the slide matters, because a drop made before the picture has
            // arrived does not count as a match.
            bench.StepFor(1.05f);  // the picture slides in for 1 s
            if (seed == 1 && round == 0) {
                EXPECT_FALSE(bench.Screenshot("TheaterTaskWidget").empty());
            }
            // The insert reports false for a type already in the set, so four passing rounds mean
            // four different creatures.
            EXPECT_TRUE(presented.insert(Presented()).second) << "presented once";
            auto* prop = PropOf(Presented());
            ASSERT_NE(prop, nullptr);
            bench.Drag(At(*prop), Stage(), 20);
            // The match is counted by the time the drag ends, before the fade has run, and the
            // prop is locked at once so it cannot be dragged again.
            EXPECT_EQ(w->solvedItems, round + 1);
            EXPECT_FALSE(prop->GetCanDrag());
            EXPECT_EQ(Heard(kMatch), round + 1);
            EXPECT_EQ(Heard(kStep), round + 1);
            EXPECT_TRUE(w->hitVFX->ActiveSelf());
            bench.StepFor(0.8f);
            EXPECT_FALSE(prop->GetGameObject().ActiveSelf()) << "faded away";
        }
        EXPECT_EQ(bench.completed, 1);
        ASSERT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 30));
        EXPECT_EQ(bench.closed, 1);
    }
}

TEST_F(TheaterFixture, AWrongPropIsNotHeldOnStageAndFliesBackOnRelease) {
    Open(3);
    bench.StepFor(1.05f);
    auto* wrong = PropOf(Presented(), false);
    ASSERT_NE(wrong, nullptr);
    const Vector2 home = Anchored(wrong);
    const Vector2 stage = Stage();
    bench.Press(At(*wrong));
    // The prop's position is read again for each move, so every step covers a share of what is
    // left, not of the whole way. At i = 20 the share is 1 and the pointer lands exactly on the
    // stage centre.
    for (int i = 1; i <= 20; ++i) bench.MoveTo(At(*wrong) + (stage - At(*wrong)) * (static_cast<float>(i) / 20));
    const Vector2 held = At(*wrong);
    EXPECT_LT((held - stage).Magnitude(), 30) << "follows the pointer, not pulled onto the stage";
    bench.Release(stage);
    // Long enough for the flight home, after which the prop must be back where it was before the
    // press.
    bench.StepFor(0.2f);
    EXPECT_NEAR(Anchored(wrong).x, home.x, 1e-2);
    EXPECT_NEAR(Anchored(wrong).y, home.y, 1e-2);
    EXPECT_EQ(w->solvedItems, 0);
    EXPECT_TRUE(wrong->GetCanDrag());
    EXPECT_EQ(Heard(kMatch), 0);
}

TEST_F(TheaterFixture, TheRightPropBeforeThePictureArrivedIsDecidedOnRelease) {
    Open(4);
    // Only 0.3 s of the 1 s slide has passed, so even the right prop must be refused here.
    bench.StepFor(0.3f);  // the picture is still sliding in
    auto* prop = PropOf(Presented());
    ASSERT_NE(prop, nullptr);
    const Vector2 home = Anchored(prop);
    bench.Press(At(*prop));
    for (int i = 1; i <= 10; ++i) bench.MoveTo(At(*prop) + (Stage() - At(*prop)) * (static_cast<float>(i) / 10));
    EXPECT_NEAR(At(*prop).x, Stage().x, 1);
    EXPECT_NEAR(At(*prop).y, Stage().y, 1) << "snapped onto the stage";
    EXPECT_EQ(w->solvedItems, 0) << "the picture has not arrived";
    bench.Release(Stage());
    // Refusal looks the same as for a wrong prop: nothing is solved and the prop returns to its
    // place.
    bench.StepFor(0.2f);
    EXPECT_EQ(w->solvedItems, 0);
    EXPECT_NEAR(Anchored(prop).x, home.x, 1e-2);
    // Once the picture is there the same prop matches on its release.
    bench.StepFor(1);
    bench.Drag(At(*prop), Stage(), 20);
    EXPECT_EQ(w->solvedItems, 1);
}

TEST_F(TheaterFixture, ANewDropDuringTheFadeFinishesThePreviousMatchAtOnce) {
    Open(8);
    bench.StepFor(1.05f);
    auto* first = PropOf(Presented());
    // Kept before the drag, since the presented item changes once the match has finished.
    const auto firstKind = Presented();
    bench.Drag(At(*first), Stage(), 20);
    ASSERT_EQ(w->solvedItems, 1);
    bench.StepFor(0.2f);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf()) << "still fading";
    auto* other = PropOf(firstKind, false);
    ASSERT_NE(other, nullptr);
    // A short move of 40 units each way is enough; the second prop need not come near the stage to
    // end the first one's fade.
    bench.Drag(At(*other), At(*other) + Vector2{40, 40}, 6);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_NE(Presented(), firstKind) << "the next picture is on its way";
}

TEST_F(TheaterFixture, ClosingInTheMiddleAndReopeningRestoresEveryPropAndPicture) {
    Open(11);
    bench.StepFor(1.05f);
    auto* prop = PropOf(Presented());
    bench.Drag(At(*prop), Stage(), 20);
    // Stops partway through the fade, so that hiding has an unfinished match to deal with.
    bench.StepFor(0.3f);
    w->Hide(true);
    EXPECT_FALSE(prop->GetGameObject().ActiveSelf()) << "hiding finished the match";
    w->Show(false);
    bench.Step();
    EXPECT_EQ(w->solvedItems, 0);
    // Checks all four pairs, including the prop that was matched and faded: active, draggable,
    // fully opaque and back at its initial position.
    for (size_t i = 0; i < 4; ++i) {
        auto* p = w->draggeables[i].Get();
        EXPECT_TRUE(p->GetGameObject().ActiveSelf());
        EXPECT_TRUE(p->GetCanDrag());
        EXPECT_FLOAT_EQ(p->GetImage()->color.a, 1);
        EXPECT_NEAR(Anchored(p).x, p->GetInitilAnchoredPosition().x, 1e-3);
        auto* picture = w->presentedItems[i].Get();
        EXPECT_TRUE(picture->GetGameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(picture->GetImage()->alpha, 1);
    }
    EXPECT_FALSE(w->hitVFX->ActiveSelf());
}

}  // namespace
