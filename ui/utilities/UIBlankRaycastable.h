#pragma once
// An invisible graphic that still takes pointer raycasts: it blocks touches on what lies behind.
#include "platform/ui/Graphic.h"

class UIBlankRaycastable : public ui::Graphic {
public:
    void Draw(ui::UIDrawContext& ctx) override { (void)ctx; }
};
