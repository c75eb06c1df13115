#pragma once
// Takes the child's size grown by a fixed offset.
#include "ui/layout/ResizeWithChild.h"

namespace UI {

class ResizeWithChildOffset : public ResizeWithChild {
public:
    float offsetX = 0;
    float offsetY = 0;

    void Resize(ui::RectTransform* childRectTransform) override;
};

}  // namespace UI
