#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace ui {

// Sets the scale factor of the canvas on its object: a constant factor, or one that scales a
// reference resolution to the screen, matching width (0), height (1) or between (log blend).
class CanvasScaler : public engine::Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    engine::Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace ui
