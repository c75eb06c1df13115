#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace ui {

// Sets the scale factor of the canvas on its object: a constant factor, or one that scales a
// reference resolution to the screen. Scaling with the screen size either matches width (0),
// height (1) or between (log blend), or expands: the smaller of the two ratios, so that the
// whole reference rect stays on screen at any aspect.
class CanvasScaler : public engine::Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float scaleFactor = 1;
    engine::Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace ui
