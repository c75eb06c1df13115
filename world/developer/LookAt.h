#pragma once
// Developer tool: turns the object about z to face the pointer (its world point at depth 17),
// plus `RotationOffset` degrees.
#include "platform/engine/Component.h"

class LookAt : public engine::Component {
public:
    static constexpr float kPointerDepth = 17;
    float RotationOffset = 0;

protected:
    void OnUpdate() override;
};
