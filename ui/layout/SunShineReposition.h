#pragma once
// Keeps its object at the horizontal centre of the screen, every frame.
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

class SunShineReposition : public engine::Component {
public:
    engine::Vector3 targetPosition{0, 0, 0};

protected:
    void OnUpdate() override;
};
