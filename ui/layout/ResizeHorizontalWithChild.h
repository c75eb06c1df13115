#pragma once
// Takes only the child's width, rebuilds its own layout at once and then says so.
#include "platform/ui/UIEvent.h"
#include "ui/layout/ResizeWithChild.h"

namespace UI {

class ResizeHorizontalWithChild : public ResizeWithChild {
public:
    ui::UIEvent<> OnHorizontalResized;

    void Resize(ui::RectTransform* childRectTransform) override;
};

}  // namespace UI
