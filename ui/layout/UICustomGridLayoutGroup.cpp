/*
 * Lays children out in two passes: the horizontal one fixes anchors and cell size, the vertical
 * one does the positioning on both axes. It settles the columns and rows, limits them to what the
 * child count needs, and takes the start offsets from the size of that block. Each child's index
 * then becomes a column and a row, mirrored for right or bottom corners.
 */
#include "ui/layout/UICustomGridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace {

// Rounds up: 7 children in rows of 3 need 3 rows. A divisor of zero or less gives 1.
int CeilDiv(int a, int b) { return b <= 0 ? 1 : a / b + (a % b != 0 ? 1 : 0); }

// Counts the cells that fit. One spacing is added because n cells have n - 1 gaps: size 320, no
// padding, cell 100 and space 10 give 330.001 / 110, so 3. The 0.001 absorbs rounding.
int FitCount(float size, float pad, float cell, float space) {
    if (cell + space <= 0) return INT_MAX;
    const double n = std::floor((static_cast<double>(size) - pad + space + 0.001) / (cell + space));
    // The negated test also sends NaN to 1.
    if (!(n >= 1)) return 1;
    return n >= INT_MAX ? INT_MAX : static_cast<int>(n);
}

}  // namespace

void UICustomGridLayoutGroup::SetCustomStartCorner(CustomCorner corner) {
    if (corner == m_CustomStartCorner) return;
    m_CustomStartCorner = corner;
    // The UI system lays out every frame; the flag records the request.
    layoutDirty = true;
}

void UICustomGridLayoutGroup::SetLayoutHorizontal() {
    for (ui::RectTransform* child : Children()) {
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(cellSize);
    }
}

void UICustomGridLayoutGroup::SetLayoutVertical() {
    layoutDirty = false;
    ui::RectTransform* rt = Rect();
    if (!rt) return;
    const auto children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const float width = rt->GetRect().width, height = rt->GetRect().height;

    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = std::max(1, constraintCount);
        cellsY = n > cellsX ? CeilDiv(n, cellsX) : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = std::max(1, constraintCount);
        cellsX = n > cellsY ? CeilDiv(n, cellsY) : 1;
    } else {
        cellsX = FitCount(width, padding.Horizontal(), cellSize.x, spacing.x);
        cellsY = FitCount(height, padding.Vertical(), cellSize.y, spacing.y);
    }

    const bool horizontal = startAxis == Axis::Horizontal;
    int perMain, actualX, actualY;
    if (horizontal) {
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMain));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMain));
    }

    const float requiredX = actualX * cellSize.x + (actualX - 1) * spacing.x;
    const float requiredY = actualY * cellSize.y + (actualY - 1) * spacing.y;
    const float startX = StartOffset(0, requiredX);
    const float startY = StartOffset(1, requiredY);

    // The corner's number holds both choices: LowerCenter is 4, so 4 % 3 = 1 means centred columns
    // and 4 >= 3 means from the bottom.
    const int corner = static_cast<int>(m_CustomStartCorner);
    const int columnMode = corner % 3;
    const bool fromBottom = corner >= 3;
    const int lastRowCount = n % perMain;
    const bool centreLastRow = columnMode == 1 && horizontal && lastRowCount > 0 && lastRowCount < actualX;
    // Half the width of the missing cells: 4 columns with 3 children in the last row, cell 100 and
    // spacing 10 shift it by 55.
    const float centreShift = (cellSize.x + spacing.x) * static_cast<float>(actualX - lastRowCount) / 2.0f;

    for (int i = 0; i < n; ++i) {
        int c, r;
        if (horizontal) {
            c = i % perMain;
            r = i / perMain;
        } else {
            c = i / perMain;
            r = i % perMain;
        }
        if (fromBottom) r = actualY - 1 - r;
        float shift = 0;
        if (columnMode == 2)
            c = actualX - 1 - c;
        else if (centreLastRow && i >= n - lastRowCount)
            shift = centreShift;
        ui::RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, startX + shift + (cellSize.x + spacing.x) * c, cellSize.x);
        SetChildAlongAxis(child, 1, startY + (cellSize.y + spacing.y) * r, cellSize.y);
    }
}
