/*
 * Sets up proportional scaling on a canvas object, reusing a scaler that is already there, so a
 * repeated call leaves one scaler with the same settings.
 */
#include "ui/ScreenScaling.h"

namespace ScreenScaling {

ui::CanvasScaler* AddTo(engine::GameObject& canvas) {
    auto* scaler = canvas.GetComponent<ui::CanvasScaler>();
    if (!scaler) scaler = canvas.AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = ui::CanvasScaler::ScreenMatchMode::Expand;
    scaler->referenceResolution = kReferenceResolution;
    return scaler;
}

}  // namespace ScreenScaling
