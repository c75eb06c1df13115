/*
 * Sizes and places child rects in a row, a column or a grid. The CalculateLayoutInput methods
 * store the group's own totals, padding included, which the size getters then report to a parent
 * layout; the SetLayout methods read the rect's current size and position the children through
 * SetChildAlongAxis. Width should be settled before height, since a flexible grid derives its row
 * count from the current width. Children are collected afresh in each pass, so both passes see the
 * current hierarchy.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRegistry.h"

namespace ui {

namespace {

// Cells of `step` that fit in `space`: at least one; without a step, as many as there are.
int CellsThatFit(float space, float step) {
    // Written as a negated test so that NaN also takes this branch.
    if (!(step > 0)) return INT32_MAX;
    const double fit = std::floor(double(space) / double(step));
    if (!(fit >= 1)) return 1;
    // Capped first, because casting a double beyond int's range is undefined.
    return fit >= double(INT32_MAX) ? INT32_MAX : static_cast<int>(fit);
}

}  // namespace

// The cast picks the ILayoutController base, whose address differs from that of the component;
// OnDisable must pass the same pointer for the entry to match.
void LayoutGroup::OnEnable() { GetEngine().Slot<UIRegistry>().Add(static_cast<ILayoutController*>(this)); }

void LayoutGroup::OnDisable() { GetEngine().Slot<UIRegistry>().Remove(static_cast<ILayoutController*>(this)); }

RectTransform* LayoutGroup::Rect() const { return GetRectTransform(*this); }

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (engine::Transform* t : GetTransform().Children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->GetGameObject().ActiveSelf() || !rt->GetGameObject().IsAlive()) continue;
        if (LayoutUtility::IgnoresLayout(*rt)) continue;
        out.push_back(rt);
    }
    return out;
}

// Reads the anchor as a 3 by 3 grid stored row by row: value 5 is column 2, row 1, giving 1 across
// and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    RectTransform* rt = Rect();
    float available = rt ? (axis == 0 ? rt->GetRect().width : rt->GetRect().height) : 0;
    float withPadding = required + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // With a width of 200, padding of 10 on each side and 100 required, the surplus is 80, so a
    // centred block starts at 10 + 40 = 50. A negative surplus moves a centred block back past the
    // padding.
    float surplus = available - withPadding;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Positions on axis 1 grow downward from the top edge. The inset call also overwrites the child's
// anchors on this axis.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    if (size < 0) size = axis == 0 ? child.GetRect().width : child.GetRect().height;
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool control, bool expand, float* min,
                                                 float* pref, float* flex) const {
    // An uncontrolled child reports its current size as both min and preferred, so it has no range
    // to grow through.
    if (control) {
        *min = LayoutUtility::GetMinSize(child, axis);
        *pref = LayoutUtility::GetPreferredSize(child, axis);
        *flex = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        *min = *pref = axis == 0 ? child.GetRect().width : child.GetRect().height;
        *flex = 0;
    }
    if (expand) *flex = std::max(*flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // True when the axis is the one the children are lined up on: 1 for a column, 0 for a row.
    const bool along = (axis == 1) == vertical_;
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    bool first = true;
    for (RectTransform* child : Children()) {
        float mn, pf, fx;
        ChildSizes(*child, axis, control, expand, &mn, &pf, &fx);
        // Along the line sizes add up, across it the largest child decides. Mins of 50 and 70 with
        // spacing 10 and padding 20 give 150 along and 90 across.
        if (along) {
            float s = first ? 0 : spacing;
            totalMin += mn + s;
            totalPref += pf + s;
            totalFlex += fx;
        } else {
            totalMin = std::max(mn + pad, totalMin);
            totalPref = std::max(pf + pad, totalPref);
            totalFlex = std::max(fx, totalFlex);
        }
        first = false;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPref), totalFlex);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    RectTransform* rt = Rect();
    if (!rt) return;
    const float size = axis == 0 ? rt->GetRect().width : rt->GetRect().height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool along = (axis == 1) == vertical_;
    auto children = Children();
    // Only the order of placement changes; the totals are the same either way.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    if (!along) {
        const float inner = size - pad;
        for (RectTransform* child : children) {
            float mn, pf, fx;
            ChildSizes(*child, axis, control, expand, &mn, &pf, &fx);
            // With 180 inside the padding, a child of min 40 and preferred 120 gets 120, or the
            // full 180 when flexible. A min above 180 wins and the child overflows.
            float required = engine::Mathf::Clamp(inner, mn, fx > 0 ? size : pf);
            float start =
                StartOffset(axis, control ? required : (axis == 0 ? child->GetRect().width : child->GetRect().height));
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start);
        }
        return;
    }
    // Recompute the totals along: a nested pass may have changed the children.
    CalcAlongAxis(axis);
    // These totals include the padding, so they are compared with the full size, not the inner
    // one.
    const float totalMin = axis == 0 ? MinWidth() : MinHeight();
    const float totalPref = axis == 0 ? PreferredWidth() : PreferredHeight();
    const float totalFlex = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    float pos = axis == 0 ? padding.left : padding.top;
    // Alignment matters only when room is left and no child can take it. StartOffset adds the
    // padding itself, so it is taken out here.
    if (totalFlex == 0 && totalPref < size) pos = StartOffset(axis, totalPref - pad);
    float minMaxLerp = 0;
    // For totals of 100 and 200 in a size of 150 this is 0.5, so a child of min 40 and preferred
    // 80 gets 60. The test avoids dividing by zero.
    if (totalMin != totalPref) minMaxLerp = engine::Mathf::Clamp01((size - totalMin) / (totalPref - totalMin));
    float flexMultiplier = 0;
    // Room beyond the preferred total is shared per flexible unit: 100 spare over a total of 4
    // gives 25 for each unit.
    if (size > totalPref && totalFlex > 0) flexMultiplier = (size - totalPref) / totalFlex;
    for (RectTransform* child : children) {
        float mn, pf, fx;
        ChildSizes(*child, axis, control, expand, &mn, &pf, &fx);
        float childSize = mn + (pf - mn) * minMaxLerp + fx * flexMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildAlongAxis(*child, axis, pos);
        pos += (control ? childSize : (axis == 0 ? child->GetRect().width : child->GetRect().height)) + spacing;
    }
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const int n = static_cast<int>(Children().size());
    int minColumns = 0, prefColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = prefColumns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        int rows = std::max(1, constraintCount);
        // Division rounded up: 7 children in 3 rows need 3 columns.
        minColumns = prefColumns = (n + rows - 1) / rows;
    } else {
        minColumns = 1;
        // Aims for a roughly square grid, so 10 children ask for 4 columns. It is only a request;
        // the real count comes from the width received.
        prefColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // One spacing is taken off because the last column has no gap after it: 3 cells of 100 with
    // spacing 10 need 320, plus padding.
    float minW = padding.Horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x;
    float prefW = padding.Horizontal() + (cellSize.x + spacing.x) * prefColumns - spacing.x;
    SetTotals(0, minW, prefW, -1);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(Children().size());
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        int cols = std::max(1, constraintCount);
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
    } else {
        RectTransform* rt = Rect();
        float width = rt ? rt->GetRect().width : 0;
        // The extra spacing makes up for the missing last gap: 320 + 10 over 110 gives 3 columns.
        // The 0.001 keeps rounding error from losing a column that just fits.
        const int cols = CellsThatFit(width - padding.Horizontal() + spacing.x + 0.001f, cellSize.x + spacing.x);
        // Rounds up without adding cols to n, which could overflow when CellsThatFit returns
        // INT32_MAX.
        rows = n > 0 ? (n - 1) / cols + 1 : 0;
    }
    float h = padding.Vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    SetTotals(1, h, h, -1);
}

// Both passes work out the whole grid, but each writes only its own axis to the children.
void GridLayoutGroup::SetCells(int axis) {
    RectTransform* rt = Rect();
    if (!rt) return;
    auto children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const float width = rt->GetRect().width, height = rt->GetRect().height;
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = std::max(1, constraintCount);
        cellsY = (n + cellsX - 1) / cellsX;
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = std::max(1, constraintCount);
        cellsX = (n + cellsY - 1) / cellsY;
    } else {
        cellsX = CellsThatFit(width - padding.Horizontal() + spacing.x + 0.001f, cellSize.x + spacing.x);
        cellsY = CellsThatFit(height - padding.Vertical() + spacing.y + 0.001f, cellSize.y + spacing.y);
    }
    // The corner's value splits into a right flag (remainder) and a lower flag (quotient).
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        // Counts only cells in use, so that alignment applies to the visible block: 2 children
        // where 5 columns fit make a block 2 wide.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, (n + perMain - 1) / perMain);
    }
    float requiredX = actualX * cellSize.x + (actualX - 1) * spacing.x;
    float requiredY = actualY * cellSize.y + (actualY - 1) * spacing.y;
    float startX = StartOffset(0, requiredX), startY = StartOffset(1, requiredY);
    for (int i = 0; i < n; ++i) {
        int px, py;
        // With 3 cells per line, child 5 lands in column 2, row 1 when filling by rows, and in
        // column 1, row 2 when filling by columns.
        if (startAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors the index inside the used block: of 4 columns, 0 becomes 3.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        if (axis == 0)
            SetChildAlongAxis(*children[static_cast<size_t>(i)], 0, startX + (cellSize.x + spacing.x) * px, cellSize.x);
        else
            SetChildAlongAxis(*children[static_cast<size_t>(i)], 1, startY + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace ui
