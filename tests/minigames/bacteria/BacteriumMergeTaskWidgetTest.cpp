/*
 * Plays the bacteria merging mini-game with pointer input in a task bench and checks its drift,
 * dragging, snapping, merging and completion. The fixture opens the widget with a fixed seed and
 * lets six bacteria spread out; its helpers then find a twin by id, wait until nothing covers the
 * bacterium and drag it there. Most merge tests set badMergedChance to 0 or 1 before the drag, so
 * the outcome does not hang on luck, and then read state, sprites, sounds and haptics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "minigames/bacteria/BacteriaTemplates.h"
#include "minigames/bacteria/BacteriumMergeTaskWidget.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct BacteriaFixture : ::testing::Test {
    taskbench::TaskBench bench{BacteriaTemplates::Register};
    BacteriumMergeTaskWidget* w = nullptr;
    void SetUp() override {
        // Seeding comes before Open so that whatever the opening draws from this generator repeats
        // from run to run.
        bench.e.GetRandom().Seed(9);
        w = bench.Open<BacteriumMergeTaskWidget>("BacteriumMergeTaskWidget");
        ASSERT_NE(w, nullptr);
        // The tests index shapes 0 to 5 and look for ids 0, 1 and 2, so setup stops here on
        // another count.
        ASSERT_EQ(w->shapes.size(), 6u);
        bench.StepFor(0.6f);  // the bacteria reach their places
    }
    HUDBacterium* Shape(size_t i) const { return w->shapes[i].Get(); }
    // Two bacteria with the same id form a pair; the pointer comparison keeps b from finding
    // itself. Callers use the result unchecked, so b must have a partner in shapes.
    HUDBacterium* Twin(const HUDBacterium* b) const {
        for (auto& s : w->shapes)
            if (s.Get() != b && s->GetId() == b->GetId()) return s.Get();
        return nullptr;
    }
    // Waits until no other bacterium covers b's centre, so a press there takes b.
    void WaitClear(const HUDBacterium* b) {
        // The bacteria drift, so an overlap can clear with time. Hidden ones are ignored. The
        // limit is strict: an offset of (30, 40) is exactly 50 away and already counts as clear.
        ASSERT_TRUE(bench.StepUntil(
            [&] {
                for (auto& s : w->shapes)
                    if (s.Get() != b && s->GetGameObject().ActiveSelf() &&
                        (s->ScreenPosition() - b->ScreenPosition()).Magnitude() < 50)
                        return false;
                return true;
            },
            30));
    }
    // Presses on a bacterium and moves the pointer to where `to` says, a few frames at a time.
    void DragTo(HUDBacterium* b, const std::function<Vector2()>& to, bool release = true) {
        WaitClear(b);
        // Read only after the wait, because b may have drifted in the meantime and the press would
        // land where it used to be.
        const Vector2 from = b->ScreenPosition();
        bench.Press(from);
        ASSERT_EQ(w->currentMovingShape.Get(), b) << "the press takes the bacterium";
        // The target is asked for again at each move because a twin can drift under the drag. Step
        // 3 of 12 lies a quarter of the way to where the target is then; the extra move below
        // catches up with its latest place.
        for (int i = 1; i <= 12; ++i) bench.MoveTo(from + (to() - from) * (static_cast<float>(i) / 12));
        bench.MoveTo(to());
        if (release) bench.Release(to());
    }
    void DragOntoTwin(HUDBacterium* b, bool release = true) {
        HUDBacterium* twin = Twin(b);
        DragTo(
            b, [twin] { return twin->ScreenPosition(); }, release);
    }
    int Haptics(haptics::HapticType t) const {
        return static_cast<int>(std::count(bench.haptics->played.begin(), bench.haptics->played.end(), t));
    }
    // Corners 0 and 2 give the lower and upper bounds on both axes, edges included. Only the
    // bacterium's position is tested, so its picture may overlap the rim.
    bool InsideDish(const HUDBacterium* b) const {
        const auto c = b->containerRectTransform->GetWorldCorners();
        const Vector2 p = b->ScreenPosition();
        return p.x >= c[0].x && p.x <= c[2].x && p.y >= c[0].y && p.y <= c[2].y;
    }
};

TEST_F(BacteriaFixture, OpeningSendsTheBacteriaToShuffledPlacesAndTheyDrift) {
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(Shape(i)->GetCanBeDragged()) << i;
        EXPECT_FALSE(Shape(i)->IsMerged()) << i;
        const Vector2 at = Shape(i)->rectTransform->AnchoredPosition();
        // The sum of both offsets is used, not the straight distance: (30, 30) gives 60 and
        // passes.
        EXPECT_GT(std::abs(at.x) + std::abs(at.y), 50) << i << " left the centre";
    }
    EXPECT_FALSE(bench.Screenshot("BacteriumMergeTaskWidget").empty());
    bench.StepFor(20);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(InsideDish(Shape(i))) << i;
        const float speed = Shape(i)->rigidbody2D->Velocity().Magnitude();
        EXPECT_GT(speed, 0.5f) << i << " keeps drifting";
    }
}

TEST_F(BacteriaFixture, MergingEveryPairCompletesOnTheThirdGoodMerge) {
    struct Case {
        float chance;
        int failures;  // first merges that went wrong
    };
    const Case cases[] = {{0, 0}, {1, 3}};
    for (const auto& c : cases) {
        // Both cases share one widget, so hiding and showing starts a new round. The counters are
        // cleared after the hide, so nothing it adds is counted in the new round.
        w->Hide(true);
        w->badMergedChance = c.chance;
        bench.completed = 0;
        bench.haptics->played.clear();
        w->Show(false);
        bench.StepFor(0.6f);
        int good = 0;
        for (size_t pair = 0; pair < 3; ++pair) {
            HUDBacterium* b = nullptr;
            for (auto& s : w->shapes)
                if (s->GetId() == pair) {
                    b = s.Get();
                    break;
                }
            ASSERT_NE(b, nullptr);
            HUDBacterium* twin = Twin(b);
            DragOntoTwin(b);
            // With the chance at 1 the first merge of a pair fails, yet the second must succeed
            // with the chance unchanged: a pair goes wrong only once. Three pairs therefore give
            // three Failure pulses and still three LightImpact ones.
            if (c.failures > 0) {
                EXPECT_EQ(w->completedMerges, good) << "a first merge goes wrong";
                EXPECT_TRUE(bench.StepUntil([&] { return b->GetCanBeDragged() && twin->GetCanBeDragged(); }, 10));
                bench.StepFor(1);  // back at their places
                EXPECT_FALSE(b->IsMerged());
                EXPECT_TRUE(twin->GetGameObject().ActiveSelf());
                DragOntoTwin(b);
            }
            EXPECT_EQ(w->completedMerges, ++good) << c.chance;
            EXPECT_FALSE(twin->GetGameObject().ActiveSelf());
            EXPECT_TRUE(b->IsMerged());
            bench.StepFor(0.5f);
            EXPECT_EQ(b->image->sprite, b->mergedImage);
        }
        EXPECT_EQ(bench.completed, 1) << c.chance;
        EXPECT_EQ(Haptics(haptics::HapticType::LightImpact), 3) << c.chance;
        EXPECT_EQ(Haptics(haptics::HapticType::Failure), c.failures) << c.chance;
        EXPECT_TRUE(bench.Played(BacteriumMergeTaskWidget::kMergedSound));
        if (c.chance == 0) bench.Screenshot("BacteriumMergeTaskWidget_Merged");
    }
}

TEST_F(BacteriaFixture, ABadMergeShowsItsLookAndSeparates) {
    w->badMergedChance = 1;
    HUDBacterium* b = Shape(0);
    HUDBacterium* twin = Twin(b);
    DragOntoTwin(b);
    int wrong = 0;
    // Played adds 0 or 1 per variant, so a sum of 1 means just one of the four clips was chosen.
    for (int v = 1; v <= 4; ++v) wrong += bench.Played("Sounds/SFX/SFX_MatchingBacteriaWrong" + std::to_string(v));
    EXPECT_EQ(wrong, 1);
    EXPECT_TRUE(twin->GetGameObject().ActiveSelf()) << "the twin shows again at once";
    bench.StepFor(0.3f);
    EXPECT_EQ(b->image->sprite, b->badMergedImage);
    bench.Screenshot("BacteriumMergeTaskWidget_Bad");
    // With the 0.3 s above, about 1.8 s have passed since the release and b is still locked. It
    // must be free within one more second.
    bench.StepFor(1.5f);
    EXPECT_FALSE(b->GetCanBeDragged()) << "still separating";
    EXPECT_TRUE(bench.StepUntil([&] { return b->GetCanBeDragged(); }, 1));
    EXPECT_TRUE(bench.StepUntil([&] { return bench.Played(HUDBacterium::kSeparateSound); }, 1));
    bench.StepFor(0.6f);
    EXPECT_EQ(b->image->sprite, b->unmergedImage);
    EXPECT_TRUE(b->image->raycastTarget);
    EXPECT_TRUE(b->GetWasMerged());
    EXPECT_TRUE(twin->GetWasMerged());
    EXPECT_EQ(w->completedMerges, 0);
}

TEST_F(BacteriaFixture, ReleasingAwayFromTheTwinLeavesItThereAndFreesTheOthers) {
    HUDBacterium* b = Shape(0);
    HUDBacterium* twin = Twin(b);
    const Vector2 from = b->ScreenPosition();
    const Vector2 dish = bench.CentreOf("Dish");
    // Somewhere well away from the twin, inside the dish.
    const Vector2 drop = (twin->ScreenPosition() - dish).x > 0 ? dish + Vector2{-300, 0} : dish + Vector2{300, 0};
    bench.Press(from);
    for (size_t i = 1; i < 6; ++i) EXPECT_FALSE(Shape(i)->GetCanBeDragged()) << "others wait during a drag";
    // The drop lies on the other side of the dish's centre from the twin, so they start at least
    // 300 apart: a twin at +120 gives a drop at -300, 420 away.
    for (int i = 1; i <= 10; ++i) bench.MoveTo(from + (drop - from) * (static_cast<float>(i) / 10));
    EXPECT_NEAR(b->ScreenPosition().x, drop.x, 1);
    EXPECT_NEAR(b->ScreenPosition().y, drop.y, 1);
    bench.Release(drop);
    for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(Shape(i)->GetCanBeDragged()) << i;
    EXPECT_TRUE(b->rigidbody2D->Simulated());
    EXPECT_EQ(w->completedMerges, 0);
    EXPECT_FALSE(b->IsMerged());
}

TEST_F(BacteriaFixture, ADragOutOfTheDishIsNotFollowed) {
    HUDBacterium* b = Shape(0);
    const Vector2 from = b->ScreenPosition();
    bench.Press(from);
    bench.MoveTo(from + Vector2{5, 5});
    bench.MoveTo(from + Vector2{10, 10});
    const Vector2 last = b->ScreenPosition();
    bench.MoveTo(from + Vector2{3000, 0});
    // Exact equality is meant: a move outside the dish is ignored as a whole, and the bacterium is
    // not slid along to the rim.
    EXPECT_EQ(b->ScreenPosition().x, last.x);
    EXPECT_EQ(b->ScreenPosition().y, last.y);
    EXPECT_TRUE(InsideDish(b));
    bench.Release(from + Vector2{3000, 0});
}

TEST_F(BacteriaFixture, TheSnapHoldsNearTheTwinAndLetsGoFartherAway) {
    w->badMergedChance = 0;
    HUDBacterium* b = Shape(0);
    HUDBacterium* twin = Twin(b);
    DragOntoTwin(b, false);
    EXPECT_TRUE(b->GetIsSnapping());
    EXPECT_TRUE(b->GetIsPreviewing());
    EXPECT_FALSE(twin->GetGameObject().ActiveSelf()) << "the preview stands for the pair";
    EXPECT_EQ(b->image->sprite, b->mergedImage);
    int previews = 0;
    for (int v = 1; v <= 4; ++v) previews += bench.Played("Sounds/SFX/SFX_MatchingBacteria" + std::to_string(v));
    EXPECT_EQ(previews, 1);
    bench.StepFor(0.25f);
    EXPECT_NEAR(b->GetTransform().LocalScale().x, 1.4f, 0.01f);
    const Vector2 held = twin->ScreenPosition();
    bench.MoveTo(held + Vector2{30, 0});
    EXPECT_TRUE(b->GetIsSnapping()) << "within the snap distance";
    EXPECT_NEAR(b->ScreenPosition().x, held.x, 1);
    // A pointer 30 away kept the snap, while these moves must break it, so the limit lies between
    // 30 and 210. Releasing afterwards must not count a merge, even with the chance at 0.
    bench.MoveTo(held + Vector2{200, 0});
    bench.MoveTo(held + Vector2{210, 0});
    EXPECT_FALSE(b->GetIsSnapping());
    EXPECT_TRUE(twin->GetGameObject().ActiveSelf());
    EXPECT_EQ(b->image->sprite, b->unmergedImage);
    bench.Release(held + Vector2{210, 0});
    EXPECT_EQ(w->completedMerges, 0);
}

}  // namespace
