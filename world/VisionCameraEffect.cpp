/*
 * Passes the effect name to Begin and adds no state.
 */
#include "world/VisionCameraEffect.h"

void VisionCameraEffect::SetVisionEffect(const std::string& visionEffect) { Begin(visionEffect); }
