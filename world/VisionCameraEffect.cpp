#include "world/VisionCameraEffect.h"

void VisionCameraEffect::SetVisionEffect(const std::string& visionEffect) {
  UseMaterial(visionEffect);
  SetAlpha(0);
  FadeTransition(1, {});
}
