/*
 * Drives the toy tidying minigame with simulated drags and checks when a toy counts as organized.
 * A toy is taken as soon as it is dragged over the basket's zone; it then moves under the basket's
 * inner container, can no longer be dragged and falls to the bottom. The tests read the widget's
 * counters and the toys' parents and positions, along with the sounds, haptics and completions
 * recorded by the bench. Counting comes before the fall ends, so checks on the landing place need
 * extra stepping first.
 */
#include <gtest/gtest.h>

#include <set>

#include "minigames/toys/OrganizeToysTaskWidget.h"
#include "minigames/toys/ToysTemplates.h"
#include "tests/minigames/PieceBench.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
using haptics::HapticType;

struct OrganizeToys : ::testing::Test {
    taskbench::TaskBench bench{ToysTemplates::Register};
    OrganizeToysTaskWidget* w = nullptr;
    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<OrganizeToysTaskWidget>("OrganizeToysTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    static Vector2 Centre(HUDToy* toy) { return taskbench::TaskBench::CentreOf(*toy->GetRectTransform()); }
    // Counts exact matches among all sounds played since the bench was created, so expected values
    // grow over a test.
    int Count(const std::string& clip) const {
        int n = 0;
        for (const auto& c : bench.SoundsPlayed()) n += c == clip;
        return n;
    }
};

TEST_F(OrganizeToys, DraggingEveryToyIntoTheBasketCompletesTheStep) {
    Open(7);
    ASSERT_EQ(w->toysToOrganize.size(), 4u);
    EXPECT_FALSE(bench.Screenshot("OrganizeToysTaskWidget").empty());
    HUDToysBasket* basket = w->toyBasket.Get();
    ui::RectTransform* inside = basket->insideContainer.Get();
    // Half of the half width, which bounds the middle half of the container. With a width of 200,
    // r is 50 and a toy may land from -50 to 50.
    const float r = inside->Size().x * 0.5f * 0.5f;
    std::set<float> xs;
    for (size_t i = 0; i < w->toysToOrganize.size(); ++i) {
        HUDToy* toy = w->toysToOrganize[i].Get();
        EXPECT_TRUE(toy->isHighlighted);
        bench.Drag(Centre(toy), bench.CentreOf("DropZone"), 12);
        // Checked before any further stepping: the toy is counted, locked and given its new parent
        // while its fall is still to come.
        EXPECT_EQ(w->organizedToysCount, static_cast<int>(i) + 1);
        EXPECT_FALSE(toy->canDrag);
        EXPECT_EQ(toy->GetTransform().Parent(), inside);
        // Gives the fall time to finish, so that the landing position and the drop sound can be
        // checked.
        bench.StepFor(0.6f);
        const Vector2 landed = toy->GetRectTransform()->AnchoredPosition();
        EXPECT_LE(std::fabs(landed.x), r) << "lands within the middle half";
        EXPECT_FLOAT_EQ(landed.y, -inside->Size().y / 2) << "at the inside's bottom edge";
        EXPECT_EQ(Count(HUDToysBasket::BASKET_DROP_SFX), static_cast<int>(i) + 1);
        // A set keeps distinct values only, so more than one entry at the end shows that the toys
        // did not all land at the same x.
        xs.insert(landed.x);
        if (i + 1 < w->toysToOrganize.size()) EXPECT_EQ(bench.completed, 0);
    }
    EXPECT_GT(xs.size(), 1u) << "random x per toy";
    EXPECT_EQ(piecebench::Count(bench.haptics->played, HapticType::LightImpact), 4);
    EXPECT_EQ(bench.completed, 1);
    EXPECT_TRUE(w->isComplete);
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 3));
    // Closing the widget must not report the step a second time.
    EXPECT_EQ(bench.completed, 1);
}

TEST_F(OrganizeToys, AToyDropsInMidDragAndOneReleasedOutsideStaysToBeDraggedAgain) {
    Open(3);
    HUDToy* first = w->toysToOrganize[0].Get();
    // Released short of the basket: stays there, outlined, draggable.
    const Vector2 shortOf = bench.CentreOf("Basket") + Vector2{-300, 0};
    bench.Drag(Centre(first), shortOf, 8);
    EXPECT_EQ(w->organizedToysCount, 0);
    EXPECT_EQ(Centre(first), shortOf);
    EXPECT_TRUE(first->canDrag);
    EXPECT_TRUE(first->isHighlighted);
    bench.StepFor(0.2f);
    EXPECT_FLOAT_EQ(first->GetTransform().LocalScale().x, 1);

    // Dragged on across the basket without letting go: in at the first step over the zone.
    bench.Press(Centre(first));
    const Vector2 beyond = bench.CentreOf("Basket") + Vector2{300, 0};
    bool inBeforeRelease = false;
    for (int i = 1; i <= 12; ++i) {
        // The way is 600 units long, so each of the 12 steps moves 50 and step 6 puts the pointer
        // on the basket's centre. The last step is past the basket again, so a toy taken only on
        // release would fail here.
        bench.MoveTo(shortOf + (beyond - shortOf) * (i / 12.0f));
        // The flag stays set once the count has been 1, whichever step that happened at.
        inBeforeRelease |= w->organizedToysCount == 1;
    }
    EXPECT_TRUE(inBeforeRelease);
    bench.Release(beyond);
    EXPECT_EQ(w->organizedToysCount, 1) << "counted once";
    EXPECT_EQ(first->GetTransform().Parent(), w->toyBasket.Get()->insideContainer.Get());
}

TEST_F(OrganizeToys, ReopeningPutsTheToysBack) {
    Open(5);
    HUDToy* toy = w->toysToOrganize[1].Get();
    const Vector2 home = toy->initialPosition;
    bench.Drag(Centre(toy), bench.CentreOf("DropZone"), 12);
    ASSERT_EQ(w->organizedToysCount, 1);
    // A single step starts the fall without letting it finish.
    bench.Step();
    w->Hide(true);  // during the fall
    w->Show(false);
    // Longer than a whole fall, so a movement left over from before the hide would have pulled the
    // toy away from home by now.
    bench.StepFor(1);
    EXPECT_EQ(w->organizedToysCount, 0);
    EXPECT_TRUE(w->organizedToys.empty());
    EXPECT_EQ(toy->GetTransform().Parent(), w->toysContainer.Get());
    EXPECT_EQ(toy->GetRectTransform()->AnchoredPosition(), home);
    EXPECT_TRUE(toy->canDrag);
    EXPECT_FLOAT_EQ(toy->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(bench.completed, 0);
}

}  // namespace
