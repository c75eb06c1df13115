#pragma once
// Developer tool: keeps the object at the pointer's world point at depth 10.
#include "platform/engine/Component.h"

class MoveLight : public engine::Component {
public:
    static constexpr float kPointerDepth = 10;

protected:
    void OnUpdate() override;
};
