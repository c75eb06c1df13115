#pragma once
// Developer tool: drives a physics body with the movement keys at `moveSpeed`.
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace physics {
class Rigidbody;
}

class Control : public engine::Component {
public:
    float moveSpeed = 6;
    engine::Vector3 velocity;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    physics::Rigidbody* body_ = nullptr;
};
