#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"

namespace ui {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Base of the layout groups: places the active children of its rect (those not ignoring
// layout), and offers the size it needs to its own parent's layout.
class LayoutGroup : public engine::Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float MinWidth() const override { return total_[0].min; }
    float PreferredWidth() const override { return total_[0].preferred; }
    float FlexibleWidth() const override { return total_[0].flexible; }
    float MinHeight() const override { return total_[1].min; }
    float PreferredHeight() const override { return total_[1].preferred; }
    float FlexibleHeight() const override { return total_[1].flexible; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    RectTransform* Rect() const;
    std::vector<RectTransform*> Children() const;
    void SetTotals(int axis, float min, float preferred, float flexible) { total_[axis] = {min, preferred, flexible}; }
    // Start of a block of `required` units (padding excluded) along an axis, by alignment.
    float StartOffset(int axis, float required) const;
    float AlignmentOnAxis(int axis) const;
    // Places a child on an axis from the top-left corner; size < 0 keeps its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);

private:
    Totals total_[2];
};

// Children in a row (horizontal) or a column (vertical): each child takes its min size, grows
// toward its preferred size as room allows, then shares what is left by flexible size
// (force-expand counts every child as flexible 1). Across, a child fills the inner size when
// flexible or is held between its min and preferred size, placed by the alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    void ChildSizes(RectTransform& child, int axis, bool control, bool expand, float* min, float* pref,
                    float* flex) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

// Children in cells of cellSize, row by row (or column by column), from a start corner, with a
// fixed count of columns or rows or as many as fit.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    engine::Vector2 cellSize{100, 100};
    engine::Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

private:
    void SetCells(int axis);
};

}  // namespace ui
