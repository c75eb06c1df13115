#pragma once
// Places the active children of its rect on a circle around its centre, from a start angle
// (degrees, counter-clockwise from the right), one equal sector each.
#include "platform/ui/LayoutGroup.h"

class RadialLayoutGroup : public ui::LayoutGroup {
public:
    float startAngle = 0.0f;
    float distance = 100.0f;

    void SetLayoutHorizontal() override { Place(); }
    void SetLayoutVertical() override { Place(); }

private:
    void Place();
};
