#pragma once

#include "platform/engine/Component.h"

namespace ui {

// Clips the drawing and the raycasts of everything below its object to its rect.
class RectMask2D : public engine::Component {
protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace ui
