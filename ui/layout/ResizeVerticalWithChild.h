#pragma once
// Takes only the child's height and rebuilds its own layout at once.
#include "ui/layout/ResizeWithChild.h"

namespace UI {

class ResizeVerticalWithChild : public ResizeWithChild {
public:
    void Resize(ui::RectTransform* childRectTransform) override;
};

}  // namespace UI
