#pragma once
// Spins its object about its local axes.
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

class SpriteRotator : public engine::Component {
public:
    // Degrees per second about each local axis.
    engine::Vector3 rotationSpeed{0, 0, 0};

protected:
    void OnUpdate() override;
};
