/*
 * Turns the screen size and the scaler's settings into one scale factor.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace ui {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Keeps zero sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    const float ratioW = screenWidth / referenceResolution.x, ratioH = screenHeight / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(ratioW, ratioH);
    // Ratios 2 and 0.5 with m 0.5 give logs 1 and -1, so the factor is 1, not the plain average
    // 1.25.
    float logW = std::log2(ratioW);
    float logH = std::log2(ratioH);
    float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    return std::pow(2.0f, logW + (logH - logW) * m);
}

}  // namespace ui
