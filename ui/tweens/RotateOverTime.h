#pragma once
// Turns its object about its own axes by `rotationDir` x `speed` degrees per second.
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

class RotateOverTime : public engine::Component {
public:
    engine::Vector3 rotationDir{0, 1, 0};
    float speed = 90;

protected:
    void OnUpdate() override;
};
