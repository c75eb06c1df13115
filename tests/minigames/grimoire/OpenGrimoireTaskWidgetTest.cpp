/*
 * Drives the grimoire widget with simulated key drags and stepped frames, and checks the keys,
 * markers, lock and book pictures that result. A key dropped on the keyhole is listed in usedKeys
 * at once, while keysInserted rises when its insertion animation ends, so tests wait for that
 * count before they drag the next key. The third count marks the widget complete and starts the
 * lock sequence, and the bench hears of completion when that sequence has led to the open book.
 * Hiding and showing the same widget tests what a close interrupts and what a reopening resets.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/grimoire/GrimoireTemplates.h"
#include "minigames/grimoire/OpenGrimoireTaskWidget.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

constexpr const char* kPick = "Sounds/SFX/Minigames/Mansion/SFX_PickKey";

struct GrimoireFixture : ::testing::Test {
    taskbench::TaskBench bench{GrimoireTemplates::Register};
    OpenGrimoireTaskWidget* w = nullptr;
    void SetUp() override {
        w = bench.Open<OpenGrimoireTaskWidget>("OpenGrimoireTaskWidget");
        // A fatal failure in SetUp keeps the test body from running, so the bodies can index keys
        // and markers 0 to 2 without checks of their own.
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->keys.size(), 3u);
        ASSERT_EQ(w->markers.size(), 3u);
        bench.Step();
    }
    HUDGrimoireKey* Key(int i) const { return w->keys[static_cast<size_t>(i)].Get(); }
    HUDGrimoireMarker* Marker(int i) const { return w->markers[static_cast<size_t>(i)].Get(); }
    // Centres are in the coordinates that Drag takes. AnchoredPosition is relative to the parent,
    // so the tests compare it with other anchored values and not with these.
    Vector2 KeyAt(int i) const { return taskbench::TaskBench::CentreOf(*Key(i)->GetRectTransform()); }
    Vector2 Hole() const { return taskbench::TaskBench::CentreOf(*w->keyHoleArea.Get()); }
    // The start is read at the time of the call, so a key that was dropped elsewhere earlier is
    // picked up where it now lies.
    void DragKeyTo(int i, Vector2 to) { bench.Drag(KeyAt(i), to, 12); }
    bool Shown(const engine::Ref<engine::GameObject>& g) const { return g->ActiveSelf(); }
    int Count(const std::string& clip) const {
        // The result is held in a local so that begin and end belong to the same container.
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), clip));
    }
    // This material value follows the lock sequence: 0 after a reset, 1 once the book is open.
    float Age() { return w->lockRenderer->GetMaterialInstance().GetFloat("_Age"); }
};

TEST_F(GrimoireFixture, EveryKeyInTheKeyholeOpensTheBook) {
    EXPECT_TRUE(Shown(w->bookFrontHalf));
    EXPECT_TRUE(Shown(w->bookBackHalf));
    EXPECT_FALSE(Shown(w->bookUnlocked));
    EXPECT_FALSE(Shown(w->bookOpen));
    EXPECT_FALSE(w->lockRenderer->GetGameObject().ActiveSelf());
    EXPECT_FALSE(w->bookWithoutLock->GetGameObject().ActiveSelf());
    EXPECT_FALSE(bench.Screenshot("OpenGrimoireTaskWidget").empty());

    for (int i = 0; i < 3; ++i) {
        DragKeyTo(i, Hole());
        // The key is locked and recorded as soon as the drag ends; the count below has to be
        // waited for because the insertion is still running.
        EXPECT_FALSE(Key(i)->canDrag) << i;
        EXPECT_EQ(w->usedKeys.size(), static_cast<size_t>(i + 1));
        ASSERT_TRUE(bench.StepUntil([&] { return w->keysInserted == i + 1; }, 10)) << i;
        // The comparison is exact because the animation has to finish on insidePosition itself,
        // not close to it.
        EXPECT_EQ(Key(i)->GetRectTransform()->AnchoredPosition().x, w->insidePosition.x);
        EXPECT_EQ(Key(i)->GetRectTransform()->AnchoredPosition().y, w->insidePosition.y);
        EXPECT_EQ(Count(OpenGrimoireTaskWidget::kBookLockSound), i + 1);
        // The marker and the key fade after the count has risen, and both have to be fully
        // transparent within this time.
        bench.StepFor(0.55f);
        EXPECT_FLOAT_EQ(Marker(i)->renderer->GetAlpha(), 0) << i;
        EXPECT_FLOAT_EQ(Key(i)->keyRenderer->GetAlpha(), 0) << i;
        if (i == 0) bench.Screenshot("OpenGrimoireTaskWidget_OneKey");
    }
    EXPECT_EQ(static_cast<int>(std::count(bench.haptics->played.begin(), bench.haptics->played.end(),
                                          haptics::HapticType::LightImpact)),
              3);
    EXPECT_TRUE(w->isComplete);
    EXPECT_FALSE(Shown(w->bookFrontHalf));
    EXPECT_TRUE(bench.Played(OpenGrimoireTaskWidget::kOpenLockSound));
    // isComplete is already true here, but completion is reported later, when the lock sequence
    // has run out.
    ASSERT_TRUE(bench.StepUntil([&] { return bench.completed > 0; }, 10));
    EXPECT_FLOAT_EQ(Age(), 1);
    EXPECT_TRUE(Shown(w->bookOpen));
    EXPECT_FALSE(Shown(w->bookUnlocked));
    EXPECT_TRUE(bench.Played(OpenGrimoireTaskWidget::kOpenBookSound));
    bench.Screenshot("OpenGrimoireTaskWidget_Open");
    // Closing follows completion after a delay, and the wait also shows that completion is not
    // reported a second time.
    bench.StepFor(0.75f);
    EXPECT_EQ(bench.completed, 1);
    EXPECT_EQ(bench.closed, 1);
}

TEST_F(GrimoireFixture, TheLockOpensOverItsSequence) {
    for (int i = 0; i < 3; ++i) {
        DragKeyTo(i, Hole());
        ASSERT_TRUE(bench.StepUntil([&] { return w->keysInserted == i + 1; }, 10));
    }
    // This moment is the zero point for the timings below, so the limit is short and nothing else
    // is stepped in between.
    ASSERT_TRUE(bench.StepUntil([&] { return w->isComplete; }, 1));
    bench.StepFor(0.5f);
    EXPECT_NEAR(Age(), 0.375f, 0.03f);
    EXPECT_TRUE(Shown(w->bookUnlocked));
    // 0.5 s + 0.12 s = 0.62 s, still inside the pause that ends at 0.625 s, so the age must not
    // have moved.
    bench.StepFor(0.12f);
    EXPECT_NEAR(Age(), 0.375f, 0.03f) << "the second half waits 0.125 s";
    EXPECT_GT(w->bookWithoutLock->GetAlpha(), 0.9f);
    // At about 1.17 s the second half is over, the open book is shown and the picture without the
    // lock has faded out again.
    bench.StepFor(0.55f);
    EXPECT_TRUE(Shown(w->bookOpen));
    EXPECT_FLOAT_EQ(w->bookWithoutLock->GetAlpha(), 0);
}

TEST_F(GrimoireFixture, AKeyDroppedOutsideTheKeyholeStaysAndCanBeTakenAgain) {
    const Vector2 drop = KeyAt(0) + Vector2{150, -40};
    DragKeyTo(0, drop);
    EXPECT_NEAR(KeyAt(0).x, drop.x, 1);
    EXPECT_NEAR(KeyAt(0).y, drop.y, 1);
    EXPECT_TRUE(Key(0)->canDrag);
    EXPECT_TRUE(w->usedKeys.empty());
    EXPECT_EQ(Count(kPick), 1);
    DragKeyTo(0, Hole());
    EXPECT_EQ(w->usedKeys.size(), 1u);
    // One pick sound belongs to each time the key is taken, so the second drag brings the count to
    // 2; dropping the key adds none.
    EXPECT_EQ(Count(kPick), 2);
}

TEST_F(GrimoireFixture, DuringAnInsertionNoOtherKeyMoves) {
    DragKeyTo(0, Hole());
    // No frames are stepped after the first drag, so the attempt on key 1 falls within key 0's
    // insertion.
    const Vector2 before = KeyAt(1);
    DragKeyTo(1, before + Vector2{100, 100});
    EXPECT_EQ(KeyAt(1).x, before.x);
    EXPECT_EQ(KeyAt(1).y, before.y);
    EXPECT_EQ(Count(kPick), 1) << "a blocked key plays no pick sound";
    ASSERT_TRUE(bench.StepUntil([&] { return w->keysInserted == 1; }, 10));
    EXPECT_FALSE(Key(0)->canDrag) << "the used key stays locked";
    EXPECT_TRUE(Key(1)->canDrag);
    EXPECT_TRUE(Key(2)->canDrag);
    // The same drag that was refused above now works, which shows that the block ended with the
    // insertion.
    DragKeyTo(1, before + Vector2{100, 100});
    EXPECT_NEAR(KeyAt(1).x, before.x + 100, 1);
}

TEST_F(GrimoireFixture, AKeyStaysOnTheEdgeOfItsContainer) {
    const engine::Rect r = Key(2)->draggContainer->GetRect();
    bench.Drag(KeyAt(2), KeyAt(2) + Vector2{2000, 2000}, 12);
    const Vector2 p = Key(2)->GetRectTransform()->AnchoredPosition();
    // The drag aims far beyond the container, and the key's position is clamped to half the
    // container's size from its centre; the key's own size is not subtracted, so it may overlap
    // the edge.
    EXPECT_FLOAT_EQ(p.x, r.width / 2);
    EXPECT_FLOAT_EQ(p.y, r.height / 2);
}

// With two blue keys, key 1 finds marker 0 again: the count reaches 2, key 1 fades, and marker 1
// stays opaque. With a yellow key and markers Blue, Orange, Orange nothing matches, so the count
// stays 1 and key 1 stays visible in the keyhole.
TEST_F(GrimoireFixture, KeysCountOnTheFirstMarkerOfTheirColourOnly) {
    struct Case {
        const char* what;
        ColorCode secondKey, secondMarker;
        int counted;
        float secondKeyAlpha;
    };
    // Keys 0 and 1 go in; markers are Blue, secondMarker, Orange.
    const Case cases[] = {{"two blue keys", ColorCode::Blue, ColorCode::Yellow, 2, 0},
                          {"no marker of its colour", ColorCode::Yellow, ColorCode::Orange, 1, 1}};
    for (const auto& c : cases) {
        // The colours change while the widget is hidden, and the reopening clears what the
        // previous case left behind.
        w->Hide(true);
        Key(1)->colorCode = c.secondKey;
        Marker(1)->colorCode = c.secondMarker;
        w->Show(false);
        bench.Step();
        DragKeyTo(0, Hole());
        ASSERT_TRUE(bench.StepUntil([&] { return w->keysInserted == 1; }, 10)) << c.what;
        DragKeyTo(1, Hole());
        // A fixed wait is used because in the second case the count never reaches 2, so there is
        // nothing to step until.
        bench.StepFor(1.6f);
        EXPECT_EQ(w->keysInserted, c.counted) << c.what;
        EXPECT_FLOAT_EQ(Marker(0)->renderer->GetAlpha(), 0) << c.what;
        EXPECT_FLOAT_EQ(Marker(1)->renderer->GetAlpha(), 1) << c.what;
        EXPECT_FLOAT_EQ(Key(1)->keyRenderer->GetAlpha(), c.secondKeyAlpha) << c.what;
        EXPECT_EQ(Key(1)->GetRectTransform()->AnchoredPosition().y, w->insidePosition.y) << c.what << ": stays in";
        EXPECT_TRUE(Key(2)->canDrag) << c.what;
    }
}

TEST_F(GrimoireFixture, ClosingMidwayEndsTheAnimationsWithoutCountingAndReopeningResets) {
    DragKeyTo(0, Hole());
    bench.StepFor(0.3f);
    w->Hide(true);
    // Together with the 0.3 s before closing this is longer than a whole insertion takes, so one
    // that had kept running would have counted by now.
    bench.StepFor(1.5f);
    EXPECT_EQ(w->keysInserted, 0) << "the insertion's end did not run";
    EXPECT_FLOAT_EQ(Marker(0)->renderer->GetAlpha(), 1);
    w->Show(false);
    bench.Step();
    EXPECT_TRUE(w->usedKeys.empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Key(i)->canDrag) << i;
        EXPECT_EQ(Key(i)->GetRectTransform()->AnchoredPosition().x, Key(i)->initialPosition.x) << i;
    }
    DragKeyTo(0, Hole());
    ASSERT_TRUE(bench.StepUntil([&] { return w->keysInserted == 1; }, 10));
    // A fade cut short by closing ends transparent.
    bench.StepFor(0.1f);
    w->Hide(true);
    EXPECT_FLOAT_EQ(Marker(0)->renderer->GetAlpha(), 0);
    EXPECT_FLOAT_EQ(Key(0)->keyRenderer->GetAlpha(), 0);
    w->Show(false);
    bench.Step();
    EXPECT_FLOAT_EQ(Marker(0)->renderer->GetAlpha(), 1);
    EXPECT_FLOAT_EQ(Key(0)->keyRenderer->GetAlpha(), 1);
    EXPECT_EQ(w->keysInserted, 0);
}

TEST_F(GrimoireFixture, ClosingWhileTheLockOpensDoesNotComplete) {
    for (int i = 0; i < 3; ++i) {
        DragKeyTo(i, Hole());
        ASSERT_TRUE(bench.StepUntil([&] { return w->keysInserted == i + 1; }, 10));
    }
    ASSERT_TRUE(bench.StepUntil([&] { return w->isComplete; }, 1));
    bench.StepFor(0.3f);
    w->Hide(true);
    // The whole sequence takes little more than a second, so 3 s would bring out a completion that
    // had survived the close.
    bench.StepFor(3);
    EXPECT_EQ(bench.completed, 0);
    w->Show(false);
    bench.Step();
    EXPECT_TRUE(Shown(w->bookFrontHalf));
    EXPECT_FALSE(Shown(w->bookOpen));
    EXPECT_FLOAT_EQ(Age(), 0);
}

}  // namespace
