/*
 * Holds the scene Refs and the tuning values that are read anew each frame, so a changed constant
 * takes effect while the fight runs. movementTimer, movemetTarget and movementRefSpeed are its
 * running state.
 */
#pragma once
// Developer bench: the hooked fish's fight and the fishing line, every constant adjustable.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace animation {
class Animator;
}
namespace render {
class LineRenderer;
}

class TestCaughtLineMove : public engine::Component {
public:
    engine::Ref<engine::Transform> init;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> fish;
    engine::Ref<animation::Animator> fishAnim;
    engine::Ref<engine::Transform> player;
    engine::Ref<animation::Animator> playerAnim;
    engine::Ref<render::LineRenderer> line;
    engine::Ref<engine::Transform> lineBase;
    int point = 2;
    engine::Vector3 targetPosition;
    // True from the start, so the fight runs even before Test is first called.
    bool active = true;
    engine::Ref<engine::Transform> movementXDir;
    float movementTimeRefresh = 2.0f;
    float movementForce = 2.5f;
    float movementAmplitud = 3.0f;
    float movementSmoothTime = 2.0f;
    // Largest turn of the fish per update, not scaled by frame time.
    float rotationMaxDegressdelta = 10.0f;
    float movementForceY = 0.5f;
    float movementAmplitudY = 1.5f;
    float fishMovementAnimSpeed = 1.0f;
    float angleDir = 0.0f;
    float maxAngleDir = 30.0f;
    float movementTimer = 0;
    engine::Vector3 movemetTarget;
    // Speed that SmoothDamp carries from one frame to the next.
    engine::Vector3 movementRefSpeed;
    engine::RoutineHandle testRoutine;

    // Restarts the cast, bite, hook sequence; the fight starts at its end.
    void Test();

protected:
    void OnUpdate() override;

private:
    void Fight(float dt);
    engine::Routine TestSequence();
};
