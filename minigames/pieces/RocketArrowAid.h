#pragma once
// The arrow on the rocket: every frame it turns its up axis towards the landing pad.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

class RocketArrowAid : public engine::Component {
public:
    engine::Ref<engine::Transform> baseTransform;  // the pad
    engine::Vector3 targetRotation;                // degrees
    engine::Vector3 direction;
    float targetAngle = 0;  // degrees

protected:
    void OnUpdate() override;
};
