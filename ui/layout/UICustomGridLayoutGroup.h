#pragma once
// A grid layout with six start corners: left, centre or right columns, counted from the top or
// the bottom. With centred columns and a horizontal start axis an incomplete last row is centred.
#include "platform/ui/LayoutGroup.h"

class UICustomGridLayoutGroup : public ui::GridLayoutGroup {
public:
    enum class CustomCorner {
        UpperLeft = 0,
        UpperCenter = 1,
        UpperRight = 2,
        LowerLeft = 3,
        LowerCenter = 4,
        LowerRight = 5
    };

    CustomCorner customStartCorner() const { return m_CustomStartCorner; }
    void SetCustomStartCorner(CustomCorner corner);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    CustomCorner m_CustomStartCorner = CustomCorner::UpperLeft;
    // Set when the corner changed since the last layout pass.
    bool layoutDirty = false;
};
