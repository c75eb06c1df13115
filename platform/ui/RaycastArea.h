#pragma once

#include "platform/ui/Graphic.h"

namespace ui {

// An invisible graphic: catches pointer events and UI raycasts over its rect, draws nothing.
class RaycastArea : public Graphic {
public:
    void Draw(UIDrawContext&) override {}
};

}  // namespace ui
