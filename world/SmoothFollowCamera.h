#pragma once
// A menu camera that also follows a target with a damped motion, its start position the offset.
#include "platform/engine/GameObject.h"
#include "world/MenuCamera.h"

class SmoothFollowCamera : public MenuCamera {
public:
    engine::Ref<engine::GameObject> cameraTarget;

protected:
    void OnLateUpdate() override;
};
