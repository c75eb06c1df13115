/*
 * Checks where layout groups place their children and what sizes they give them. The tests build a
 * panel with numbered children, set up a group on it, run the layout and compare each child's
 * top-left corner and size with figures worked out by hand. Two of them force a rebuild directly,
 * so they need no frame; the third installs the UI and lets the engine's step do the layout.
 * Changes to a panel or its children show up only after such a rebuild or step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/UiTestKit.h"

using engine::Vector2;
using ui::GridLayoutGroup;
using ui::RectTransform;

namespace {

RectTransform* MakePanel(engine::Engine& e, Vector2 size) {
    auto* rt = e.CreateObject("Panel")->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);  // centred on the origin
    return rt;
}

// The result keeps creation order, which is also the order the groups lay the children out in, so
// index i in the checks is the i-th item.
std::vector<RectTransform*> AddChildren(RectTransform& parent, int n) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i)
        out.push_back(engine::GameObject::Create("Item" + std::to_string(i), &parent.GetTransform())
                          ->AddComponent<RectTransform>());
    return out;
}

// Top-left corner of a child, measured right and down from the panel's top-left corner.
Vector2 FromTopLeft(const RectTransform& panel, const RectTransform& child) {
    // Corner 1 is the top left. World y grows upward, so the y difference is taken the other way
    // round to measure downward. A 400x300 panel centred on the origin has its corner at (-200,
    // 150); a child corner at (-195, 145) gives (5, 5).
    auto p = panel.GetWorldCorners()[1];
    auto c = child.GetWorldCorners()[1];
    return {c.x - p.x, p.y - c.y};
}

}  // namespace

// Columns start at 5 + 110 * column and rows at 5 + 60 * row, so five items in three columns use x
// 5, 115, 225 and y 5, 65. The start corner decides where item 0 goes, the axis whether the next
// item follows along the row or down the column, and the alignment shifts the block as a whole.
TEST(LayoutTest, GridOfFiveInThreeColumns) {
    struct Case {
        const char* name;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        ui::TextAnchor alignment;
        std::vector<Vector2> cells;  // top-left corners from the panel's top-left
    };
    // Cells of 100x50, spacing 10, padding left 5 and top 5, in a 400x300 panel.
    const Case cases[] = {
        {"upper left, rows first",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         ui::TextAnchor::UpperLeft,
         {{5, 5}, {115, 5}, {225, 5}, {5, 65}, {115, 65}}},
        {"upper right, rows first",
         GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         ui::TextAnchor::UpperLeft,
         {{225, 5}, {115, 5}, {5, 5}, {225, 65}, {115, 65}}},
        {"upper left, columns first",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         ui::TextAnchor::UpperLeft,
         {{5, 5}, {5, 65}, {115, 5}, {115, 65}, {225, 5}}},
        {"lower left, rows first",
         GridLayoutGroup::Corner::LowerLeft,
         GridLayoutGroup::Axis::Horizontal,
         ui::TextAnchor::UpperLeft,
         {{5, 65}, {115, 65}, {225, 65}, {5, 5}, {115, 5}}},
        // The 320x110 block is centred in the 395x295 area inside the padding.
        {"centred",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         ui::TextAnchor::MiddleCenter,
         {{42.5f, 97.5f}, {152.5f, 97.5f}, {262.5f, 97.5f}, {42.5f, 157.5f}, {152.5f, 157.5f}}},
    };
    for (const auto& c : cases) {
        // A new engine for every case, so no panel or child is left over from the one before.
        engine::Engine e;
        RectTransform* panel = MakePanel(e, {400, 300});
        auto* grid = panel->GetGameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->padding.left = 5;
        grid->padding.top = 5;
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->childAlignment = c.alignment;
        auto items = AddChildren(*panel, 5);
        ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
        for (size_t i = 0; i < items.size(); ++i) {
            Vector2 at = FromTopLeft(*panel, *items[i]);
            EXPECT_NEAR(at.x, c.cells[i].x, 1e-3f) << c.name << " item " << i;
            EXPECT_NEAR(at.y, c.cells[i].y, 1e-3f) << c.name << " item " << i;
            EXPECT_EQ(items[i]->Size(), (Vector2{100, 50})) << c.name;
        }
        // The preferred size is the same for all arrangements: 5 + 3 * 100 + 2 * 10 = 325 wide and
        // 5 + 2 * 50 + 10 = 115 high.
        EXPECT_FLOAT_EQ(grid->PreferredWidth(), 325) << c.name;
        EXPECT_FLOAT_EQ(grid->PreferredHeight(), 115) << c.name;
    }
}

TEST(LayoutTest, HorizontalGroupSharesRoomByPreferredThenFlexibleSize) {
    engine::Engine e;
    RectTransform* panel = MakePanel(e, {400, 100});
    auto* row = panel->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    row->padding = {10, 10, 10, 10};
    row->spacing = 10;
    // Without forced expansion the spare width goes only to children that ask for it, here the
    // third with its flexible width of 1.
    row->childForceExpandWidth = false;
    auto items = AddChildren(*panel, 3);
    auto* a = items[0]->GetGameObject().AddComponent<ui::LayoutElement>();
    a->preferredWidth = 50;
    auto* b = items[1]->GetGameObject().AddComponent<ui::LayoutElement>();
    b->minWidth = 20;
    b->preferredWidth = 100;
    auto* c = items[2]->GetGameObject().AddComponent<ui::LayoutElement>();
    c->flexibleWidth = 1;
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    // The first two get their preferred 50 and 100, so the items start at 10, 10 + 50 + 10 = 70
    // and 70 + 100 + 10 = 180. The last takes what is left before the right padding, 400 - 10 -
    // 180 = 210, and the height is 100 less 20 of padding.
    EXPECT_EQ(FromTopLeft(*panel, *items[0]), (Vector2{10, 10}));
    EXPECT_EQ(FromTopLeft(*panel, *items[1]), (Vector2{70, 10}));
    EXPECT_EQ(FromTopLeft(*panel, *items[2]), (Vector2{180, 10}));
    EXPECT_EQ(items[2]->Size(), (Vector2{210, 80}));

    // Too narrow for the preferred sizes: children shrink toward their minimum.
    panel->SetSizeDelta({130, 100});
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    // min total 10+0+10+20+10+0+10 = 60, preferred 190: lerp (130-60)/(190-60).
    float t = 70.0f / 130.0f;
    // With t about 0.538 the widths are roughly 26.9 and 63.1. They add up to 90, which together
    // with 40 of padding and spacing fills the 130 exactly. The flexible child gets nothing, as no
    // room is left over.
    EXPECT_NEAR(items[0]->Size().x, 50 * t, 1e-3f);
    EXPECT_NEAR(items[1]->Size().x, 20 + 80 * t, 1e-3f);
    EXPECT_NEAR(items[2]->Size().x, 0, 1e-3f);
}

TEST(LayoutTest, VerticalGroupWithFitterSizesToContentEachFrame) {
    engine::Engine e;
    testsupport::InstallUi(e, 320, 240);
    RectTransform* panel = MakePanel(e, {200, 10});
    auto* column = panel->GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
    // The order is left, right, top, bottom, so the column has 5 above and 5 below.
    column->padding = {0, 0, 5, 5};
    column->spacing = 4;
    column->childForceExpandHeight = false;
    auto* fitter = panel->GetGameObject().AddComponent<ui::ContentSizeFitter>();
    // The fitter sets the height from the content, so the 10 given to the panel at the start does
    // not last.
    fitter->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    auto items = AddChildren(*panel, 4);
    items[0]->GetGameObject().AddComponent<ui::LayoutElement>()->preferredHeight = 30;
    items[1]->GetGameObject().AddComponent<ui::LayoutElement>()->ignoreLayout = true;
    items[2]->GetGameObject().AddComponent<ui::LayoutElement>()->preferredHeight = 40;
    items[3]->GetGameObject().AddComponent<ui::LayoutElement>()->preferredHeight = 99;
    items[3]->GetGameObject().SetActive(false);
    e.Step(1.0f / 60);
    // 5 + 30 + 4 + 40 + 5 = 84. The ignored child and the inactive one add neither height nor
    // spacing.
    EXPECT_FLOAT_EQ(panel->Size().y, 84);
    EXPECT_EQ(FromTopLeft(*panel, *items[0]), (Vector2{0, 5}));
    // Item 2 follows item 0 directly, at 5 + 30 + 4 = 39, as if the ignored child between them
    // were not there.
    EXPECT_EQ(FromTopLeft(*panel, *items[2]), (Vector2{0, 39}));
    EXPECT_EQ(items[2]->Size(), (Vector2{200, 40}));
    // Showing the hidden child grows the panel at the next frame.
    items[3]->GetGameObject().SetActive(true);
    e.Step(1.0f / 60);
    // The child that came back adds its own 99 and one more gap of 4, making 187.
    EXPECT_FLOAT_EQ(panel->Size().y, 84 + 4 + 99);
}
