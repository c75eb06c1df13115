#pragma once
// The unleashed monster's view in hide and seek.
#include <string>

#include "world/FadingCameraEffect.h"

class VisionCameraEffect : public FadingCameraEffect {
public:
    void SetVisionEffect(const std::string& visionEffect);
};
