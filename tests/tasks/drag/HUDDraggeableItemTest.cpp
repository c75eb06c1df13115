/*
 * Drags two items across a small board with simulated pointer input: a free one with a snap
 * target, sounds and an outline, and one whose movement is limited to a box. Both append named
 * events to one shared log, which the tests count to see which callbacks ran and how often. Items
 * ignore the pointer until dragging is switched on, so every test but the inert one does that
 * first. The limited item needs its bounds caught after a layout has run, which is why the setup
 * steps a frame before using it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/drag/HUDDraggeableItem.h"
#include "tasks/pieces/UIOutline.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
using engine::Vector3;
// The bare name is what the bench opens; the template is registered under the same name with the
// prefab path in front.
constexpr const char* kBoard = "DragBoardTaskWidget";

class DragBoard : public LocalTaskWidget {};

// A panel centred on the screen (960, 540) with a free item at (-300, 0), a target at (200, 0),
// and an item kept inside a 400 x 200 box centred at (0, -250).
void RegisterBoard(engine::Engine& e) {
    e.RegisterTemplate(std::string("Prefabs/Tasks/") + kBoard, [](engine::GameObject& root) {
        auto& panel = taskpanel::MakeRoot(root);
        auto& target = layout::FilledRect(panel, "Target", {200, 0}, {120, 120}, {0.2f, 0.5f, 0.3f, 1});
        auto& box = layout::FilledRect(panel, "Box", {0, -250}, {400, 200}, {0.25f, 0.25f, 0.3f, 1});
        auto& free = layout::FilledRect(panel, "Free", {-300, 0}, {100, 100}, {0.9f, 0.6f, 0.2f, 1});
        auto* item = free.GetGameObject().AddComponent<HUDDraggeableItem>();
        item->snapToPosition = true;
        // The distance is inclusive: at 40 units from the target's centre the item is in snap
        // position, at 41 it is not.
        item->snapDistance = 40;
        item->snapTarget = engine::Ref<ui::RectTransform>(target.GetGameObject().GetComponent<ui::RectTransform>());
        item->animateGrab = true;
        item->grabSFX = "Sounds/SFX/SFX_PickKey";
        item->releaseSFX = "Sounds/SFX/SFX_InsertKey";
        item->highlightColor = {1, 1, 0, 1};
        // Having a reference material is what gives this item an outline; the kept item gets none,
        // so the outline test can compare the two.
        item->highlightReference = std::make_shared<render::Material>();
        auto& kept =
            layout::FilledRect(box.GetGameObject().GetTransform(), "Kept", {0, 0}, {60, 60}, {0.4f, 0.7f, 0.9f, 1});
        auto* constrained = kept.GetGameObject().AddComponent<HUDConstrainedDraggable>();
        constrained->boundsRect = engine::Ref<ui::RectTransform>(box.GetGameObject().GetComponent<ui::RectTransform>());
        constrained->snapToPosition = true;
        constrained->snapDistance = 10;
        root.AddComponent<DragBoard>();
    });
}

struct DragFixture : ::testing::Test {
    taskbench::TaskBench bench{RegisterBoard};
    HUDDraggeableItem* item = nullptr;
    HUDConstrainedDraggable* kept = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        ASSERT_NE(bench.Open(kBoard), nullptr);
        bench.Step();
        item = bench.Find("Free")->GetComponent<HUDDraggeableItem>();
        kept = bench.Find("Kept")->GetComponent<HUDConstrainedDraggable>();
        kept->CatchBoundsWorldCorners();  // after the first layout
        for (HUDDraggeableItem* i : {item, static_cast<HUDDraggeableItem*>(kept)}) {
            // Captured by value below, since the callbacks run long after this loop variable is
            // gone.
            const std::string n = i == item ? "free " : "kept ";
            i->AddOnDragStart([this, n](HUDDraggeableItem&) { events.push_back(n + "start"); });
            i->AddOnDrag([this, n](HUDDraggeableItem&) { events.push_back(n + "drag"); });
            i->AddOnRelease([this, n](HUDDraggeableItem&) { events.push_back(n + "release"); });
            i->AddOnSnapPositionReached([this, n](HUDDraggeableItem&) { events.push_back(n + "snap"); });
        }
    }
    static Vector2 At(const HUDDraggeableItem* i) {
        Vector3 p = i->GetTransform().Position();
        return {p.x, p.y};
    }
    int Count(const std::string& what) const {
        int n = 0;
        // The comparison adds 1 for an exact match and 0 otherwise, so the prefix "free " or "kept
        // " must be part of the name asked for.
        for (const auto& e : events) n += e == what;
        return n;
    }
};

TEST_F(DragFixture, AnInertItemIgnoresThePointer) {
    const Vector2 home = At(item);
    bench.audio->started.clear();  // the opening's sound
    // Dragging has not been switched on, so the whole gesture must leave no trace: no event, no
    // sound, no movement and no grab animation on the scale.
    bench.Drag(home, home + Vector2{200, 0});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(bench.audio->started.empty());
    EXPECT_EQ(At(item), home);
    EXPECT_EQ(item->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(DragFixture, DraggingFollowsTheGrabOffsetAndTestsTheSnapOnEveryMove) {
    item->SetCanDrag(true);
    const Vector2 home = At(item);
    const Vector2 target = home + Vector2{500, 0};  // the target's centre
    // Pressed off centre on purpose. The item keeps this offset, so a pointer at itemAt + (10, 5)
    // puts its centre exactly at itemAt instead of jumping to the pointer.
    bench.Press(home + Vector2{10, 5});
    EXPECT_EQ(events, std::vector<std::string>{"free start"});
    EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_PickKey"));
    bench.StepFor(0.2f);
    EXPECT_NEAR(item->GetTransform().LocalScale().x, 1.1f, 1e-3) << "grabbed items grow";

    struct Move {
        Vector2 itemAt;  // where the item's centre is taken
        bool inRange;
    };
    const Move moves[] = {
        {target - Vector2{41, 0}, false},
        {target - Vector2{40, 0}, true},  // exactly the snap distance
        {target, true},
        {target + Vector2{0, 30}, true},
        {target + Vector2{0, 60}, false},
    };
    for (const auto& m : moves) {
        // Counted per move because the snap event fires on each move within range, not just on
        // entering it: the three moves in range follow one another and each must add one.
        const int before = Count("free snap");
        bench.MoveTo(m.itemAt + Vector2{10, 5});
        EXPECT_NEAR(At(item).x, m.itemAt.x, 1e-3);
        EXPECT_NEAR(At(item).y, m.itemAt.y, 1e-3);
        EXPECT_EQ(item->GetIsInSnapPosition(), m.inRange) << m.itemAt.x << "," << m.itemAt.y;
        EXPECT_EQ(Count("free snap") - before, m.inRange ? 1 : 0);
    }
    // The same pointer position as the last move: less the grab offset, the centre is 60 above the
    // target, beyond the 40 of the snap distance, so the item stays where it is.
    bench.Release(target + Vector2{10, 65});
    EXPECT_EQ(Count("free release"), 1) << "released far from the target";
    EXPECT_NEAR(At(item).y, target.y + 60, 1e-3) << "left where it was dropped";
    EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_InsertKey"));
    EXPECT_FALSE(bench.Screenshot("HUDDraggeableItem").empty());

    // Called after a real drag, so position, grown scale and snap state have something to undo;
    // the permission to drag is not part of what is reset.
    item->ResetDraggeableItem();
    EXPECT_EQ(At(item), home);
    EXPECT_EQ(item->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(item->GetIsInSnapPosition());
    EXPECT_TRUE(item->GetCanDrag()) << "reset keeps it draggable";
}

TEST_F(DragFixture, SwitchingDraggingOffBeforeTheReleaseSwallowsIt) {
    item->SetCanDrag(true);
    const Vector2 home = At(item);
    bench.Press(home);
    bench.MoveTo(home + Vector2{100, 0});
    bench.MoveTo(home + Vector2{150, 0});
    // Switched off in the middle of the drag: the start has been reported, but the release that
    // follows finds the item inert and raises nothing.
    item->SetCanDrag(false);
    bench.Release(home + Vector2{150, 0});
    EXPECT_EQ(Count("free release"), 0);
    EXPECT_EQ(Count("free start"), 1);
}

TEST_F(DragFixture, AConstrainedItemStaysOnTheEdgeAndSnapsThere) {
    kept->SetCanDrag(true);
    const Vector2 home = At(kept);  // the box's centre; the box spans 200 x 100 around it
    // The target's centre is 150 units beyond the box's upper edge. Even the nearest point the
    // item can reach is therefore outside the snap distance of 10.
    kept->SetSnapTarget(bench.Find("Target")->GetComponent<ui::RectTransform>(), 10);
    bench.Press(home);
    bench.MoveTo(home + Vector2{600, 400});
    // It is the item's centre that is held to the box, not its edges: a move of (600, 400) ends at
    // (200, 100), half the box's size on each axis.
    EXPECT_NEAR(At(kept).x, home.x + 200, 1e-3);
    EXPECT_NEAR(At(kept).y, home.y + 100, 1e-3);
    bench.MoveTo(home - Vector2{900, 300});
    EXPECT_NEAR(At(kept).x, home.x - 200, 1e-3);
    EXPECT_NEAR(At(kept).y, home.y - 100, 1e-3);
    bench.Release(home - Vector2{900, 300});
    EXPECT_FALSE(kept->GetIsInSnapPosition()) << "the target lies outside the box";
    EXPECT_EQ(Count("kept release"), 1);
}

TEST_F(DragFixture, TheOutlineFollowsDraggingOnlyWithAnOwnMaterial) {
    item->SetCanDrag(true);
    // The reference is kept across the later switch, so the checks after SetCanDrag(false) show
    // that the same material is updated in place.
    auto& m = *item->GetImage()->Material();
    EXPECT_TRUE(m.IsKeywordEnabled(UIOutline::kOn));
    // On and off are two separate keywords, so both are checked to be sure that enabling one has
    // cleared the other.
    EXPECT_FALSE(m.IsKeywordEnabled(UIOutline::kOff));
    EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kThickness), 3);
    EXPECT_EQ(m.GetColor(UIOutline::kColor), (engine::Color{1, 1, 0, 1}));
    item->SetCanDrag(false);
    EXPECT_TRUE(m.IsKeywordEnabled(UIOutline::kOff));
    EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kThickness), 0);
    EXPECT_EQ(m.GetColor(UIOutline::kColor), engine::Color::Black());
    // Dragging works without an outline; a missing reference material leaves the image's own
    // material empty and is not an error.
    kept->SetCanDrag(true);
    EXPECT_EQ(kept->GetImage()->Material(), nullptr) << "no outline material without a reference";
    EXPECT_TRUE(kept->GetCanDrag());
}

}  // namespace
