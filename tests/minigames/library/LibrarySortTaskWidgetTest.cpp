/*
 * Plays a sorting minigame through simulated drags and checks where objects land, which of them
 * lock, and how the sort count, haptics, sounds and completion follow. Opening the widget deals
 * six objects onto nine places, so the random seed is set first. Occupancy is stored on the
 * places, not on the objects, and the helpers read it afresh from the widget before each drag
 * instead of assuming a layout. An object dropped on a free place of its own kind locks and counts
 * as sorted; on another kind it stays draggable, and six sorted objects complete the task.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/library/LibrarySortTaskWidget.h"
#include "minigames/library/LibraryTemplates.h"
#include "tests/minigames/PieceBench.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
using Kind = LibrarySortableType;

struct LibraryFixture : ::testing::Test {
    taskbench::TaskBench bench{LibraryTemplates::Register};
    LibrarySortTaskWidget* w = nullptr;

    void Open(uint64_t seed) {
        // Seeding has to come before opening, because the deal draws its random numbers while the
        // widget is being shown.
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<LibrarySortTaskWidget>("LibrarySortTaskWidget");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->items.size(), 6u);
        ASSERT_EQ(w->positions.size(), 9u);
        bench.StepFor(0.2f);
    }
    // Searches the places for the one whose occupant is this very object, comparing pointers. Null
    // means that no place holds it.
    HUDLibrarySortablePosition* SpotOf(const HUDLibrarySortableItem* item) const {
        for (auto& p : w->positions)
            if (p->GetIsOccupied() == item) return p.Get();
        return nullptr;
    }
    // Returns the first match in the widget's own order, not the nearest one. The comparison with
    // sameKind inverts the kind test: true asks for a free place of that kind, false for a free
    // place of a different kind.
    HUDLibrarySortablePosition* FreeSpot(Kind kind, bool sameKind) const {
        for (auto& p : w->positions)
            if (!p->GetIsOccupied() && (p->GetSortableType() == kind) == sameKind) return p.Get();
        return nullptr;
    }
    // Passing the object about to be dragged as the exception guarantees that the result is held
    // by some other object.
    HUDLibrarySortablePosition* OccupiedSpot(const HUDLibrarySortableItem* except) const {
        for (auto& p : w->positions)
            if (p->GetIsOccupied() && p->GetIsOccupied() != except) return p.Get();
        return nullptr;
    }
    // Null means every object is locked, which the completion test uses as its loop condition.
    HUDLibrarySortableItem* Draggable() const {
        for (auto& i : w->items)
            if (i->canDrag) return i.Get();
        return nullptr;
    }
    // Anchored positions serve to compare objects with places; the pointer needs screen
    // coordinates, which come from Screen. The two must not be mixed in one distance.
    static Vector2 At(const HUDLibrarySortableItem* item) { return item->GetRectTransform()->AnchoredPosition(); }
    static Vector2 At(const HUDLibrarySortablePosition* spot) { return spot->GetRectTransform()->AnchoredPosition(); }
    static Vector2 Screen(ui::RectTransform* rt) { return taskbench::TaskBench::CentreOf(*rt); }
    void DragTo(HUDLibrarySortableItem* item, Vector2 screen) {
        bench.Drag(Screen(item->GetRectTransform()), screen, 8);
        bench.StepFor(0.2f);  // the glide onto the spot
    }
    // Tallies sorted objects independently of the widget's own counter: an object counts when it
    // has a place, the kinds agree and it can no longer be dragged. The null test on the place
    // comes first, so an object without a place adds zero.
    int LockedOnOwnKind() const {
        int n = 0;
        for (auto& i : w->items) {
            auto* s = SpotOf(i.Get());
            n += s && s->GetSortableType() == i->GetSortableType() && !i->canDrag;
        }
        return n;
    }
};

TEST_F(LibraryFixture, SortingEveryObjectOntoAPlaceOfItsKindCompletes) {
    for (uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        // One bench serves all three seeds, so its counters are zeroed here and its haptics are
        // cleared at the end of each round; the checks below expect absolute numbers.
        bench.completed = bench.closed = 0;
        Open(seed);
        if (seed == 1) EXPECT_FALSE(bench.Screenshot("LibrarySortTaskWidget").empty());
        // The deal puts every object on its own place and counts those already home.
        for (auto& i : w->items) {
            auto* s = SpotOf(i.Get());
            ASSERT_NE(s, nullptr);
            EXPECT_NEAR((At(i.Get()) - At(s)).Magnitude(), 0, 0.01f);
        }
        EXPECT_EQ(w->successfulSorts, LockedOnOwnKind());
        const int lockedAtStart = w->successfulSorts;
        // Objects dealt straight onto their own kind give one light impact each, just as a lock by
        // hand does, which is why the total is six at the end.
        EXPECT_EQ(piecebench::Count(bench.haptics->played, haptics::HapticType::LightImpact), lockedAtStart);
        int moves = 0, locks = 0;
        while (Draggable()) {
            // Bounds the loop: 29 moves are allowed and the 30th fails the test, so a widget that
            // stops locking objects cannot hang it.
            ASSERT_LT(++moves, 30);
            HUDLibrarySortableItem* item = nullptr;
            HUDLibrarySortablePosition* home = nullptr;
            // Looks for an object that can be locked at once. Both pointers are set together on a
            // match; if none is found, item stays null and the branch below makes room.
            for (auto& i : w->items)
                if (i->canDrag && (home = FreeSpot(i->GetSortableType(), true))) {
                    item = i.Get();
                    break;
                }
            if (!item) {
                // Every free place is of the wrong kind: move an object out of the way first.
                item = Draggable();
                // With six objects on nine places three places stay free, so a blocked object can
                // be parked on one of another kind. That vacates the place it held, which gives
                // the next pass a new choice.
                auto* away = FreeSpot(item->GetSortableType(), false);
                ASSERT_NE(away, nullptr);
                DragTo(item, Screen(away->GetRectTransform()));
                EXPECT_TRUE(item->canDrag);
                EXPECT_EQ(away->GetIsOccupied(), item);
                continue;
            }
            DragTo(item, Screen(home->GetRectTransform()));
            ++locks;
            EXPECT_FALSE(item->canDrag);
            EXPECT_EQ(home->GetIsOccupied(), item);
            EXPECT_NEAR((At(item) - At(home)).Magnitude(), 0, 0.5f);
            EXPECT_TRUE(item->placeVFX->ActiveSelf());
        }
        // Objects home from the deal and those locked by hand must add up: with two dealt home,
        // four drags have to lock.
        EXPECT_EQ(locks + lockedAtStart, 6);
        EXPECT_EQ(w->successfulSorts, 6);
        EXPECT_EQ(bench.completed, 1);
        EXPECT_EQ(piecebench::Count(bench.haptics->played, haptics::HapticType::LightImpact), 6);
        EXPECT_TRUE(bench.Played("Sounds/SFX/Minigames/Mansion/SFX_BookLock"));
        if (seed == 1) bench.Screenshot("LibrarySortTaskWidget_Sorted");
        EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 10));
        EXPECT_EQ(bench.closed, 1);
        bench.haptics->played.clear();
    }
}

TEST_F(LibraryFixture, DropsOntoWrongFreeOccupiedAndEmptyPlaces) {
    Open(3);
    auto* item = Draggable();
    ASSERT_NE(item, nullptr);
    // Remembered before the drag, since SpotOf would afterwards return the new place.
    auto* former = SpotOf(item);

    // A free place of another kind: it moves there, stays draggable, its old place is free.
    auto* wrong = FreeSpot(item->GetSortableType(), false);
    ASSERT_NE(wrong, nullptr);
    DragTo(item, Screen(wrong->GetRectTransform()));
    EXPECT_TRUE(item->canDrag);
    EXPECT_EQ(wrong->GetIsOccupied(), item);
    EXPECT_EQ(former->GetIsOccupied(), nullptr);
    EXPECT_NEAR((At(item) - At(wrong)).Magnitude(), 0, 0.5f);
    EXPECT_EQ(bench.completed, 0);

    struct Case {
        const char* name;
        std::function<Vector2()> where;
    };
    // Each target is a lambda, so its screen position is worked out when the case runs, after the
    // earlier drags. In both cases the object must return to the wrong place, its last accepted
    // one, and not to where the deal put it.
    const Case backHome[] = {
        {"an occupied place with no free one in reach", [&] { return Screen(OccupiedSpot(item)->GetRectTransform()); }},
        {"empty shelf far from every place",
         [&] {
             // This offset puts the drop about 164 screen units from the centre of the object's
             // own place (130 across, 100 up or down).
             return Screen(wrong->GetRectTransform()) + Vector2{130, 100};
         }},
    };
    for (const Case& c : backHome) {
        const int sorts = w->successfulSorts;
        DragTo(item, c.where());
        EXPECT_EQ(wrong->GetIsOccupied(), item) << c.name;
        EXPECT_NEAR((At(item) - At(wrong)).Magnitude(), 0, 0.5f) << c.name;
        EXPECT_TRUE(item->canDrag) << c.name;
        EXPECT_EQ(w->successfulSorts, sorts) << c.name;
    }
}

TEST_F(LibraryFixture, TheNearestFreePlaceInReachWinsAndTheObjectsOwnPlaceIsNotFree) {
    Open(5);
    // Places 260 apart: with a reach of 300 a drop on a place also reaches its row neighbours.
    w->distanceTreshold = 300;
    HUDLibrarySortableItem* item = nullptr;
    HUDLibrarySortablePosition *own = nullptr, *freeNeighbour = nullptr;
    // Hiding and showing deals again without reseeding, so the random sequence runs on and up to
    // 40 different deals can be tried until one has the wanted layout.
    for (int deal = 0; deal < 40 && !freeNeighbour; ++deal) {
        w->Hide(true);
        w->Show(false);
        bench.StepFor(0.2f);
        for (auto& i : w->items) {
            if (!i->canDrag) continue;
            own = SpotOf(i.Get());
            float nearest = 1e9f;
            HUDLibrarySortablePosition* candidate = nullptr;
            for (auto& p : w->positions) {
                const float d = (At(p.Get()) - At(own)).Magnitude();
                // The object's own place is at distance zero but is skipped as occupied. The
                // margin of one unit keeps the first of several equally distant places: after one
                // at 260, another at 259.9 does not replace it.
                if (!p->GetIsOccupied() && d <= 300 && d < nearest - 1) {
                    nearest = d;
                    candidate = p.Get();
                }
            }
            // Only a neighbour of another kind will do, because the object must stay draggable for
            // the second drag of this test.
            if (candidate && candidate->GetSortableType() != i->GetSortableType()) freeNeighbour = candidate;
            if (freeNeighbour) {
                item = i.Get();
                break;
            }
        }
    }
    ASSERT_NE(freeNeighbour, nullptr) << "a deal leaves a free place beside a draggable object";
    // The drop point is the centre of the object's own place. If that place counted as free, it
    // would win at distance zero and the object would not move.
    DragTo(item, Screen(own->GetRectTransform()));
    EXPECT_EQ(SpotOf(item), freeNeighbour) << "its own place does not count as free";
    ASSERT_TRUE(item->canDrag) << "a place of another kind";
    EXPECT_EQ(own->GetIsOccupied(), nullptr);

    // Dropped on an occupied place, it goes to the nearest free one in reach.
    auto* occupied = OccupiedSpot(item);
    ASSERT_NE(occupied, nullptr);
    HUDLibrarySortablePosition* nearest = nullptr;
    float best = 1e9f;
    for (auto& p : w->positions) {
        const float d = (At(p.Get()) - At(occupied)).Magnitude();
        // No margin is needed here, as the check below compares distances and not places, so
        // either of two equally near places passes. The place the object now holds is occupied and
        // therefore left out.
        if (!p->GetIsOccupied() && d <= 300 && d < best) {
            best = d;
            nearest = p.Get();
        }
    }
    ASSERT_NE(nearest, nullptr);
    DragTo(item, Screen(occupied->GetRectTransform()));
    ASSERT_NE(SpotOf(item), nullptr);
    EXPECT_NEAR((At(SpotOf(item)) - At(occupied)).Magnitude(), best, 0.01f) << "a nearest free place in reach";
    EXPECT_NE(occupied->GetIsOccupied(), item);
}

TEST_F(LibraryFixture, ALockedObjectIgnoresThePointer) {
    Open(11);
    auto* item = Draggable();
    ASSERT_NE(item, nullptr);
    DragTo(item, Screen(FreeSpot(item->GetSortableType(), true)->GetRectTransform()));
    ASSERT_FALSE(item->canDrag);
    const Vector2 at = At(item);
    // Taken after the object has locked, so that the lock's own sound is not mistaken for a
    // reaction to the second drag.
    const size_t sounds = bench.SoundsPlayed().size();
    const int sorts = w->successfulSorts;
    bench.Drag(Screen(item->GetRectTransform()), Screen(item->GetRectTransform()) + Vector2{300, -200}, 8);
    bench.StepFor(0.2f);
    EXPECT_NEAR((At(item) - at).Magnitude(), 0, 0.01f);
    EXPECT_EQ(bench.SoundsPlayed().size(), sounds);
    EXPECT_EQ(w->successfulSorts, sorts);
}

TEST_F(LibraryFixture, ReopeningDealsAnewAndAllHomeCompletesAsItOpens) {
    Open(9);
    auto* item = Draggable();
    ASSERT_NE(item, nullptr);
    // Tries to lock an object first, so the counter can hold a value from the old deal that the
    // new one must replace rather than add to.
    DragTo(item, Screen(FreeSpot(item->GetSortableType(), true)->GetRectTransform()));
    w->Hide(true);
    w->Show(false);
    bench.StepFor(0.2f);
    EXPECT_EQ(w->successfulSorts, LockedOnOwnKind()) << "recounted from the new deal";
    int occupied = 0;
    for (auto& p : w->positions) occupied += p->GetIsOccupied() != nullptr;
    // Exactly six occupied places show that the earlier deal's occupants were cleared; leftovers
    // would raise the number.
    EXPECT_EQ(occupied, 6);

    // Every place and object of one kind: the deal locks them all and the step completes at once.
    for (auto& p : w->positions) p->type = Kind::Poison;
    for (auto& i : w->items) i->type = Kind::Poison;
    w->Hide(true);
    // Hiding alone must not complete the task. The count changes during Show itself, with no frame
    // stepped in between.
    EXPECT_EQ(bench.completed, 0);
    w->Show(false);
    EXPECT_EQ(bench.completed, 1);
    EXPECT_EQ(w->successfulSorts, 6);
}

}  // namespace
