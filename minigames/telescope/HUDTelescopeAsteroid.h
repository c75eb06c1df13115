#pragma once
// An asteroid crossing the telescope's view from the right; past the left edge it asks to be
// taken away.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Rigidbody2D.h"
#include "ui/UIComponent.h"

class HUDTelescopeAsteroid : public UIComponent {
public:
    bool isMoving = false;
    engine::Ref<physics::Rigidbody2D> rigidbody;
    float movementBounds = 0;
    std::function<void(HUDTelescopeAsteroid&)> onCollision;

    void SetRandomMovement(engine::Vector2 position, engine::Vector3 direction, float speed);
    void StopMovement();

protected:
    void OnInit() override;
    void OnUpdate() override;
};
