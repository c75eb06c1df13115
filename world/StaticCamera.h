#pragma once
// Keeps the camera where the scene put it, fits its size to the screen, eases the zoom, shakes.
#include "world/MenuCamera.h"

class StaticCamera : public MenuCamera {
protected:
    void OnLateUpdate() override;
};
