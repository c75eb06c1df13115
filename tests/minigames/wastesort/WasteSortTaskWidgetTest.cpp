/*
 * Drives the waste sorting minigame through simulated pointer input and checks its counters,
 * sounds and closing. Each test builds a WasteSort, which seeds the random generator and opens the
 * widget on a TaskBench, then lets time run in steps until the pieces have dropped in. DragTo
 * presses a piece, holds the pointer on a bin and waits for a condition, mostly a rise of
 * sortedWaste. The pieces refuse the pointer until they have landed, so a test that drags has to
 * wait for Landed first.
 */
#include <gtest/gtest.h>

#include <string>

#include "minigames/wastesort/HUDSortableArea.h"
#include "minigames/wastesort/WasteSortTaskWidget.h"
#include "minigames/wastesort/WasteSortTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

// Any colour other than blue, red and green falls through to the orange bin.
const char* BinOf(SortableWasteColor c) {
    switch (c) {
        case SortableWasteColor::Blue:
            return "BlueBin";
        case SortableWasteColor::Red:
            return "RedBin";
        case SortableWasteColor::Green:
            return "GreenBin";
        default:
            return "OrangeBin";
    }
}

// The seed has to be set before the widget opens, so that whatever is drawn at opening comes out
// the same on each run.
struct WasteSort {
    taskbench::TaskBench bench{WasteSortTemplates::Register};
    WasteSortTaskWidget* w = nullptr;
    explicit WasteSort(uint64_t seed = 9) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<WasteSortTaskWidget>("WasteSortTaskWidget");
    }
    // True once each piece can be dragged. A sorted piece has canDrag false again, so this stays
    // false from the first sorting until the widget is reopened.
    bool Landed() {
        for (auto& r : w->wastes)
            if (!r->canDrag) return false;
        return true;
    }
    Vector2 At(const HUDSortableWaste& p) const { return taskbench::TaskBench::CentreOf(*p.RectTransform()); }
    // Grabs the piece and holds the pointer on the bin until cond or the time-out.
    bool DragTo(HUDSortableWaste& p, const char* bin, const std::function<bool()>& cond, float seconds) {
        // The piece's position is read at the moment of the press, since it may have moved since
        // the last drag.
        bench.Press(At(p));
        const Vector2 to = bench.CentreOf(bin);
        bench.MoveTo(to);
        const bool ok = bench.StepUntil(cond, seconds);
        // The release comes after a time-out too, so a failed drag leaves no pointer down for the
        // next one.
        bench.Release(to);
        return ok;
    }
};

TEST(WasteSort, DraggingEveryPieceIntoItsBinCompletes) {
    WasteSort s;
    ASSERT_NE(s.w, nullptr);
    ASSERT_EQ(s.w->wastes.size(), 6u);
    ASSERT_TRUE(s.bench.StepUntil([&] { return s.Landed(); }, 3));
    EXPECT_FALSE(s.bench.Screenshot("WasteSortTaskWidget").empty());
    EXPECT_TRUE(s.w->loopSource);
    for (size_t i = 0; i < s.w->wastes.size(); ++i) {
        HUDSortableWaste& p = *s.w->wastes[i].Get();
        // The count is taken before each drag, so the wait ends on this piece's own sorting: the
        // third drag starts at 2 and ends at 3.
        const int before = s.w->sortedWaste;
        EXPECT_TRUE(s.DragTo(
            p, BinOf(p.wasteColor), [&] { return s.w->sortedWaste > before; }, 10))
            << i;
        EXPECT_FALSE(p.canDrag) << i;
        if (i == 0) s.bench.Screenshot("WasteSortTaskWidget_Sorting");
    }
    EXPECT_EQ(s.bench.completed, 1);
    EXPECT_FALSE(s.w->loopSource) << "the sixth sorting silences the loop";
    EXPECT_TRUE(s.bench.Played("Sounds/SFX/SFX_MinigameStepDone"));
    EXPECT_TRUE(s.bench.StepUntil([&] { return s.bench.closed == 1; }, 2));
}

TEST(WasteSort, ABinOfAnotherColourTakesNothingAndTheRightOneTakesThePieceOnce) {
    WasteSort s;
    ASSERT_TRUE(s.bench.StepUntil([&] { return s.Landed(); }, 3));
    HUDSortableWaste& blue = *s.w->wastes[0].Get();
    ASSERT_EQ(blue.wasteColor, SortableWasteColor::Blue);
    // The full four seconds must pass over the wrong bin without a sorting, so the expected result
    // is the time-out.
    EXPECT_FALSE(s.DragTo(
        blue, "OrangeBin", [&] { return s.w->sortedWaste > 0; }, 4));
    EXPECT_EQ(s.w->sortedWaste, 0);
    EXPECT_TRUE(s.DragTo(
        blue, "BlueBin", [&] { return s.w->sortedWaste > 0; }, 10));
    // Reporting the same piece a second time must leave both the count and the list at one entry.
    s.w->OnWasteSortered(blue);  // the contact again
    EXPECT_EQ(s.w->sortedWaste, 1);
    EXPECT_EQ(s.w->sortedWastes.size(), 1u);
}

TEST(WasteSort, PiecesCannotBeGrabbedWhileDroppingIn) {
    WasteSort s;
    // After a single step the drop is still running, so the press below meets a piece that cannot
    // be dragged.
    s.bench.Step();
    HUDSortableWaste& p = *s.w->wastes[0].Get();
    EXPECT_FALSE(p.canDrag);
    s.bench.Press(s.At(p));
    EXPECT_FALSE(p.dragging);
    s.bench.Release(s.At(p));
}

TEST(WasteSort, LettingGoNearThePointerStopsAndFarFromItDrifts) {
    WasteSort s;
    ASSERT_TRUE(s.bench.StepUntil([&] { return s.Landed(); }, 3));
    HUDSortableWaste& p = *s.w->wastes[1].Get();
    // Near: a tap on the piece.
    s.bench.Click(s.At(p));
    // The position is taken after the click, then compared 0.3 seconds later to show that no
    // momentum was left.
    const Vector2 still = s.At(p);
    s.bench.StepFor(0.3f);
    EXPECT_NEAR(s.At(p).x, still.x, 0.01f);
    EXPECT_NEAR(s.At(p).y, still.y, 0.01f);
    // Far: the pointer runs ahead, the piece lags and drifts on after the release.
    s.bench.Press(s.At(p));
    // The pointer jumps 150 units up at once. After 0.1 seconds the piece must still be more than
    // 5 behind, which leaves it a distance to drift.
    const Vector2 ahead = s.At(p) + Vector2{0, 150};
    s.bench.MoveTo(ahead);
    s.bench.StepFor(0.1f);
    const Vector2 held = s.At(p);
    EXPECT_GT(ahead.y - held.y, 5) << "lags behind";
    s.bench.Release(ahead);
    s.bench.StepFor(0.2f);
    const Vector2 drifted = s.At(p);
    EXPECT_GT(drifted.y, held.y + 0.5f) << "drifts on";
    // The drift must end short of the place where the pointer was released.
    EXPECT_LT(drifted.y, ahead.y);
    s.bench.StepFor(0.5f);
    EXPECT_NEAR(s.At(p).y, drifted.y, 0.01f) << "the momentum runs out";
}

TEST(WasteSort, ReopeningDropsEveryPieceAgain) {
    WasteSort s;
    ASSERT_TRUE(s.bench.StepUntil([&] { return s.Landed(); }, 3));
    HUDSortableWaste& blue = *s.w->wastes[0].Get();
    ASSERT_TRUE(s.DragTo(
        blue, "BlueBin", [&] { return s.w->sortedWaste > 0; }, 10));
    // Hiding stops the loop sound, and showing again resets the count and the sorted list.
    s.w->Hide(false);
    EXPECT_FALSE(s.w->loopSource);
    s.w->Show(false);
    s.bench.Step();
    EXPECT_EQ(s.w->sortedWaste, 0);
    EXPECT_TRUE(s.w->sortedWastes.empty());
    EXPECT_TRUE(s.bench.StepUntil([&] { return s.Landed(); }, 3));
    // The same reference is read after reopening, so the widget must keep its piece objects. The
    // sorted piece has to be back at full scale.
    EXPECT_NEAR(blue.GetTransform().LocalScale().x, 1, 1e-3f);
}

}  // namespace
