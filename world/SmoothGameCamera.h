#pragma once
// The match camera with a damped follow: it springs toward the point over its target and jumps
// there when it is more than 5 units away (teleports, the meeting room).
#include "platform/engine/Vector3.h"
#include "world/GameCamera.h"

class SmoothGameCamera : public GameCamera {
public:
    static constexpr float kJumpDistance = 5;

    float smoothTime = 0.3f;
    engine::Vector3 smoothVelocity;
    bool useOrtho = false;  // not read

protected:
    void UpdatePositionAndRotation() override;
};
