/*
 * Builds small trees of rects and checks the sizes, positions and scales that the layout
 * components give them. The components differ in when they act: the grid on a forced rebuild, the
 * resizers on enabling, on request or on a child's change, the tool containers at the end of the
 * frame and then on child resizes, and the aspect scaler as soon as its rect changes size. Several
 * checks therefore come before any engine step, and adding a step there would hide a wrong moment
 * of update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/UiTestKit.h"
#include "ui/UIComponent.h"
#include "ui/layout/ResizeHorizontalWithChild.h"
#include "ui/layout/ResizeVerticalWithChild.h"
#include "ui/layout/ResizeWithChild.h"
#include "ui/layout/ResizeWithChildOffset.h"
#include "ui/layout/SunShineReposition.h"
#include "ui/layout/ToolHorizontalContainer.h"
#include "ui/layout/ToolVerticalContainer.h"
#include "ui/layout/UICustomGridLayoutGroup.h"
#include "ui/layout/UiAspectRatioScaler.h"

using engine::Engine;
using engine::GameObject;
using engine::Vector2;
using Corner = UICustomGridLayoutGroup::CustomCorner;

namespace {

ui::RectTransform* NewRect(engine::Transform* parent, const std::string& name, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<ui::RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

// Top-left corner of a child placed by a layout group, from its parent's top-left corner.
Vector2 TopLeft(const ui::RectTransform& rt) {
    // The anchored position locates the pivot with y pointing up, so the pivot's share of the size
    // is taken off and y is negated to count downwards. A 100 x 50 cell with pivot (0.5, 0.5) at
    // (160, -85) gives x = 160 - 50 = 110 and y = -(-85 + 25) = 60. The result is measured from
    // the parent's corner only if the child is anchored at (0, 1), which the grid test checks as
    // well.
    return {rt.AnchoredPosition().x - rt.Pivot().x * rt.SizeDelta().x,
            -(rt.AnchoredPosition().y + (1 - rt.Pivot().y) * rt.SizeDelta().y)};
}

struct GridCase {
    const char* name;
    Corner corner;
    int children;
    ui::GridLayoutGroup::Axis axis;
    std::vector<Vector2> expected;  // top-left of each child; cells 100 x 50, spacing 10
};

TEST(UICustomGridLayoutGroupTest, CornersAndCentredLastRow) {
    using Axis = ui::GridLayoutGroup::Axis;
    // Columns are 100 + 10 = 110 apart and rows 50 + 10 = 60, and the 320 x 110 rect holds exactly
    // three columns and two rows. With five children the last row has two, one cell short, so a
    // centred corner moves it right by 110 / 2 = 55, to 55 and 165. The lower corners fill from
    // the bottom row up, which puts the short row at y = 0.
    const std::vector<GridCase> cases = {
        {"upper left", Corner::UpperLeft, 5, Axis::Horizontal, {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}},
        {"upper centre shifts the short row by half a cell and a spacing",
         Corner::UpperCenter,
         5,
         Axis::Horizontal,
         {{0, 0}, {110, 0}, {220, 0}, {55, 60}, {165, 60}}},
        {"upper centre, full rows",
         Corner::UpperCenter,
         6,
         Axis::Horizontal,
         {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}, {220, 60}}},
        {"lower right starts bottom-right",
         Corner::LowerRight,
         5,
         Axis::Horizontal,
         {{220, 60}, {110, 60}, {0, 60}, {220, 0}, {110, 0}}},
        {"lower centre", Corner::LowerCenter, 5, Axis::Horizontal, {{0, 60}, {110, 60}, {220, 60}, {55, 0}, {165, 0}}},
        {"upper right", Corner::UpperRight, 4, Axis::Horizontal, {{220, 0}, {110, 0}, {0, 0}, {220, 60}}},
        // Three columns of five children fill column by column; centring never applies.
        {"vertical axis, centre",
         Corner::UpperCenter,
         5,
         Axis::Vertical,
         {{0, 0}, {0, 60}, {110, 0}, {110, 60}, {220, 0}}},
    };
    for (const GridCase& c : cases) {
        Engine e;
        auto* root = NewRect(nullptr, "Root", {1000, 1000});
        auto* groupRect = NewRect(root, "Grid", {320, 110});
        auto* grid = groupRect->GetGameObject().AddComponent<UICustomGridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->startAxis = c.axis;
        if (c.axis == Axis::Vertical) {
            // Two fixed rows keep the same 3 x 2 shape when filling by column: five children make
            // columns of two, two and one.
            grid->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
            grid->constraintCount = 2;
        }
        grid->SetCustomStartCorner(c.corner);
        std::vector<ui::RectTransform*> kids;
        // The cells start at 7 x 7, so the later size check can pass only if the grid has resized
        // them to its cell size.
        for (int i = 0; i < c.children; ++i) kids.push_back(NewRect(groupRect, "Cell" + std::to_string(i), {7, 7}));
        ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*groupRect);
        for (size_t i = 0; i < kids.size(); ++i) {
            const Vector2 at = TopLeft(*kids[i]);
            EXPECT_NEAR(at.x, c.expected[i].x, 1e-3f) << c.name << " child " << i;
            EXPECT_NEAR(at.y, c.expected[i].y, 1e-3f) << c.name << " child " << i;
            EXPECT_EQ(kids[i]->SizeDelta(), (Vector2{100, 50})) << c.name;
            EXPECT_EQ(kids[i]->AnchorMin(), (Vector2{0, 1})) << c.name;
        }
    }
}

TEST(UICustomGridLayoutGroupTest, FlexibleCountsFitTheRectAndCornerChangesMarkTheLayout) {
    Engine e;
    auto* root = NewRect(nullptr, "Root", {1000, 1000});
    // Two cells need 100 + 10 + 100 = 210 and three would need 320, so a width of 235 gives two
    // columns without a constraint being set. The 25 left over does not move the full row, which
    // still starts at 0.
    auto* groupRect = NewRect(root, "Grid", {235, 300});  // two 100-wide cells and a 10 gap fit
    auto* grid = groupRect->GetGameObject().AddComponent<UICustomGridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    std::vector<ui::RectTransform*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(NewRect(groupRect, "Cell", {1, 1}));
    grid->SetCustomStartCorner(Corner::UpperCenter);
    EXPECT_TRUE(grid->layoutDirty);
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*groupRect);
    EXPECT_FALSE(grid->layoutDirty);
    grid->SetCustomStartCorner(Corner::UpperCenter);
    EXPECT_FALSE(grid->layoutDirty);  // the same value marks nothing
    EXPECT_EQ(TopLeft(*kids[0]), (Vector2{0, 0}));
    EXPECT_EQ(TopLeft(*kids[1]), (Vector2{110, 0}));
    // The third child is alone in a row of two, so it is shifted by half a step: 110 / 2 = 55.
    EXPECT_EQ(TopLeft(*kids[2]), (Vector2{55, 60}));
    // A cell that takes no room: every child in one row.
    grid->cellSize = {0, 0};
    // With the spacing at zero too, the step from one cell to the next is 0, and fitting columns
    // by dividing the width by it would have no finite result. This pins down that the rebuild
    // still ends and places the children at the origin.
    grid->spacing = {0, 0};
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*groupRect);
    for (auto* k : kids) EXPECT_EQ(TopLeft(*k), (Vector2{0, 0}));
}

struct ResizeFixture : ::testing::Test {
    // Members are initialised in the order they are declared, so the engine has to stay above
    // root, whose initialiser already creates a game object.
    Engine e;
    ui::RectTransform* root = NewRect(nullptr, "Root", {1000, 1000});
    ui::RectTransform* panel = nullptr;
    ui::RectTransform* child = nullptr;

    template <class T>
    T* Make(bool force, bool onEnable) {
        // The flags are set after AddComponent but still inside Build, and the component sees them
        // when it is enabled; the execute-on-enable test depends on that. A further call replaces
        // panel and child with a new pair, so a test can try several component types from the same
        // starting sizes. matchScale is on for every type, which lets the subclass test show that
        // a type ignores it.
        T* r = nullptr;
        e.Build([&] {
            panel = NewRect(root, "Panel", {10, 10});
            child = NewRect(root, "Child", {200, 80});
            child->SetAnchoredPosition({30, 40});
            child->SetLocalScale({2, 2, 1});
            r = panel->GetGameObject().AddComponent<T>();
            r->child = child;
            r->forceOnChildChange = force;
            r->executeOnEnable = onEnable;
            r->matchScale = true;
        });
        return r;
    }
};

TEST_F(ResizeFixture, FollowsTheChildOnlyWhenAskedTo) {
    auto* r = Make<UI::ResizeWithChild>(false, false);
    EXPECT_EQ(panel->SizeDelta(), (Vector2{10, 10}));
    child->SetSizeDelta({120, 60});
    EXPECT_EQ(panel->SizeDelta(), (Vector2{10, 10}));  // not forced on child change
    r->ForceResize();
    EXPECT_EQ(panel->SizeDelta(), (Vector2{120, 60}));
    EXPECT_EQ(panel->AnchoredPosition(), (Vector2{30, 40}));
    EXPECT_EQ(panel->LocalScale(), (engine::Vector3{2, 2, 1}));
    // The flag is read when the child changes, so turning it on later works without enabling the
    // component again.
    r->forceOnChildChange = true;
    child->SetSizeDelta({90, 70});
    EXPECT_EQ(panel->SizeDelta(), (Vector2{90, 70}));
}

TEST_F(ResizeFixture, ResizesWhenEnabledWithExecuteOnEnable) {
    auto* r = Make<UI::ResizeWithChild>(false, true);
    EXPECT_EQ(panel->SizeDelta(), (Vector2{200, 80}));
    child->SetSizeDelta({50, 50});
    // The change to 50 x 50 was not followed because forcing is off; switching the component off
    // and on makes it run again and catch up.
    r->SetEnabled(false);
    r->SetEnabled(true);
    EXPECT_EQ(panel->SizeDelta(), (Vector2{50, 50}));
}

TEST_F(ResizeFixture, SubclassesTakeOneAxisOrAnOffsetAndIgnoreScale) {
    auto* h = Make<UI::ResizeHorizontalWithChild>(true, false);
    int raised = 0;
    // The listener is added after Make, so the count covers just the one child change below.
    h->OnHorizontalResized.AddListener([&] { ++raised; });
    child->SetSizeDelta({150, 90});
    // Only the width is copied; the height stays at the panel's own 10.
    EXPECT_EQ(panel->SizeDelta(), (Vector2{150, 10}));
    EXPECT_EQ(panel->LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(raised, 1);

    auto* v = Make<UI::ResizeVerticalWithChild>(true, false);
    child->SetSizeDelta({150, 90});
    EXPECT_EQ(panel->SizeDelta(), (Vector2{10, 90}));
    (void)v;

    auto* o = Make<UI::ResizeWithChildOffset>(false, false);
    o->offsetX = 20;
    o->offsetY = -5;
    o->ForceResize();
    // The offsets are added to the child's size: 200 + 20 = 220 and 80 - 5 = 75. The position is
    // not copied, so the panel stays at (0, 0) while the child is at (30, 40).
    EXPECT_EQ(panel->SizeDelta(), (Vector2{220, 75}));
    EXPECT_EQ(panel->AnchoredPosition(), (Vector2{0, 0}));
}

TEST(ToolContainerTest, SumsChildrenAtTheEndOfTheFrameAndOnEveryResize) {
    Engine e;
    auto* root = NewRect(nullptr, "Root", {1000, 1000});
    ToolHorizontalContainer* row = nullptr;
    ToolVerticalContainer* column = nullptr;
    ui::RectTransform *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *rowRect = nullptr, *columnRect = nullptr;
    e.Build([&] {
        rowRect = NewRect(root, "Row", {10, 33});
        rowRect->SetAnchoredPosition({70, 80});
        columnRect = NewRect(root, "Column", {44, 10});
        columnRect->SetAnchoredPosition({5, 6});
        a = NewRect(rowRect, "A", {100, 20});
        b = NewRect(rowRect, "B", {50, 30});
        row = rowRect->GetGameObject().AddComponent<ToolHorizontalContainer>();
        row->container = rowRect;
        row->childReferences = {a, b};
        column = columnRect->GetGameObject().AddComponent<ToolVerticalContainer>();
        column->container = columnRect;
        c = NewRect(columnRect, "C", {10, 20});
        d = NewRect(columnRect, "D", {10, 30});
        column->childReferences = {c, d};
        // The row leaves this setting at its default, so the two containers cover both outcomes:
        // the row is moved to (0, 0) and the column stays where it was put.
        column->center = false;
    });
    // The children are re-anchored to the top-left corner at once, before any frame has run,
    // unlike the container's size.
    EXPECT_EQ(a->AnchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(rowRect->SizeDelta(), (Vector2{10, 33}));  // deferred to the end of the frame
    e.Step(1.0f / 60);
    // A row adds up widths, 100 + 50 = 150, and keeps its height of 33; the column adds up
    // heights, 20 + 30 = 50, and keeps its width of 44.
    EXPECT_EQ(rowRect->SizeDelta(), (Vector2{150, 33}));
    EXPECT_EQ(rowRect->AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(columnRect->SizeDelta(), (Vector2{44, 50}));
    EXPECT_EQ(columnRect->AnchoredPosition(), (Vector2{5, 6}));  // not centred
    // Once the containers are running, a child's resize is applied within the call, with no step
    // in between: 100 + 70 = 170 across and 20 + 45 = 65 down.
    b->SetSizeDelta({70, 45});
    d->SetSizeDelta({70, 45});
    EXPECT_EQ(rowRect->SizeDelta(), (Vector2{170, 33}));
    EXPECT_EQ(columnRect->SizeDelta(), (Vector2{44, 65}));
    // No children: the container is left as it is.
    row->childReferences.clear();
    row->Execute();
    EXPECT_EQ(rowRect->SizeDelta(), (Vector2{170, 33}));
}

TEST(UiAspectRatioScalerTest, FitsOrCoversTheParent) {
    struct Case {
        UiAspectRatioScaler::FitMode mode;
        Vector2 padding;
        float scale;
    };
    // The parent is 400 x 400 and the element 200 x 100, so the ratios are 2 across and 4 down;
    // Smallest takes 2 and Largest takes 4. Each padding is on the axis that does not decide, so
    // it leaves the result unchanged. A mode outside the enum falls back to scale 1.
    const Case cases[] = {
        {UiAspectRatioScaler::FitMode::Smallest, {0, 0}, 2},       {UiAspectRatioScaler::FitMode::Largest, {0, 0}, 4},
        {UiAspectRatioScaler::FitMode::Smallest, {0, 100}, 2},     {UiAspectRatioScaler::FitMode::Largest, {200, 0}, 4},
        {static_cast<UiAspectRatioScaler::FitMode>(7), {0, 0}, 1},
    };
    for (const Case& c : cases) {
        Engine e;
        auto* parent = NewRect(nullptr, "Parent", {400, 400});
        auto* own = NewRect(parent, "Own", {10, 10});
        auto* element = own->GetGameObject().AddComponent<UIComponent>();
        auto* scaler = own->GetGameObject().AddComponent<UiAspectRatioScaler>();
        scaler->fitMode = c.mode;
        scaler->padding = c.padding;
        // Setting the size last triggers the scaling, after mode and padding are in place; no
        // engine step is needed.
        own->SetSizeDelta({200, 100});
        EXPECT_FLOAT_EQ(own->LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(own->LocalScale().y, c.scale);
        EXPECT_FLOAT_EQ(own->LocalScale().z, 1);
        EXPECT_FLOAT_EQ(element->targetScale, c.scale);
    }
    // A collapsed element keeps scale 1 instead of an infinite one.
    Engine e;
    auto* parent = NewRect(nullptr, "Parent", {400, 400});
    auto* own = NewRect(parent, "Own", {10, 10});
    own->GetGameObject().AddComponent<UiAspectRatioScaler>();
    // One zero side is enough for the fallback: the height alone would give 400 / 100 = 4, yet the
    // scale stays 1.
    own->SetSizeDelta({0, 100});
    EXPECT_FLOAT_EQ(own->LocalScale().x, 1);
}

TEST(SunShineRepositionTest, CentresHorizontallyEveryFrame) {
    Engine e;
    // The odd width shows the rounding: half of 801 is 400.5, and the expected x is the whole
    // number 400.
    testsupport::InstallUi(e, 801, 600);
    auto* go = e.CreateObject("Sun");
    go->GetTransform().SetPosition({5, 7, 9});
    auto* sun = go->AddComponent<SunShineReposition>();
    e.Step(1.0f / 60);
    EXPECT_EQ(go->GetTransform().Position(), (engine::Vector3{400, 7, 9}));
    EXPECT_EQ(sun->targetPosition, (engine::Vector3{400, 7, 9}));
    // Moving the object away shows that x is set again in the next frame, while the new y and z
    // are kept.
    go->GetTransform().SetPosition({0, 3, 1});
    e.Step(1.0f / 60);
    EXPECT_EQ(go->GetTransform().Position(), (engine::Vector3{400, 3, 1}));
}

}  // namespace
