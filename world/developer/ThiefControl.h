#pragma once
// Developer tool of a side view: A and D walk a 2D body left and right at `Speed`.
#include "platform/engine/Component.h"

namespace engine {
class GameObject;
}

namespace animation {
class Animator;
}
namespace physics {
class Rigidbody2D;
}
namespace render {
class SpriteRenderer;
}

class ThiefControl : public engine::Component {
public:
    float Speed = 1;

    // Gives the object a kinematic 2D body without gravity, an animator with the "Walk" bool
    // and the control.
    static ThiefControl* AddTo(engine::GameObject& go);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void Walk(bool flip, float angle);
    physics::Rigidbody2D* body_ = nullptr;
    animation::Animator* animator_ = nullptr;
    render::SpriteRenderer* sprite_ = nullptr;
    bool left_ = false;
    bool right_ = false;
};
