/*
 * Combines tuning values, scene Refs and the state of one running catch. Test is the way in: it
 * stops a running sequence before it starts the next, so that two do not move the fish at once.
 */
#pragma once
// Developer bench: the caught flight from the water into the player's hand, its curve drawn as a
// line; Space replays it.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace animation {
class Animator;
}
namespace render {
class LineRenderer;
}

class TestFishAnimation : public engine::Component {
public:
    using Curve = std::function<float(float)>;

    // x shifts the curve's control point sideways; y goes to the z axis, not to height.
    engine::Vector2 PLAYER_THIRD_POINT_OFFSET{3.0f, 8.5f};
    float CAUGHT_ANIMATION_DURATION = 1.1f;
    engine::Vector2 bigRotationBase{8.4f, 100.0f};
    engine::Ref<engine::Transform> playerBaitOwner;
    engine::Ref<engine::Transform> playerLeftHandHolder;
    engine::Ref<engine::Transform> playerRightHandHolder;
    engine::Ref<animation::Animator> playerAnim;
    engine::Ref<engine::Transform> fish;
    engine::Ref<engine::Transform> body;
    engine::Ref<animation::Animator> anim;
    // Maps progress from 0 to 1 onto the path; unset means linear, as for rotationCurve.
    Curve caughtAnimationCurve;
    Curve rotationCurve;
    // Doubles as the fish's scale, and 2 or more makes it big.
    float weight = 2;
    engine::Vector3 initPoint;
    engine::Vector3 startPositon;
    engine::Vector3 targetPosition;
    // Kept between frames, as each step turns on from it by at most maxdelta.
    engine::Quaternion targetBodyRotation = engine::Quaternion::Identity();
    engine::RoutineHandle fishAnimation;
    bool playerRot = false;
    bool randomPoint = false;
    engine::Ref<render::LineRenderer> line;
    int points = 20;
    float baseRot = 180;
    float maxdelta = 1;

    // Restarts the cast, bite, hook and catch of the bench's fish.
    void Test();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool IsBig() const { return weight >= 2; }
    float Side() const;
    engine::Routine CatchSequence();
    engine::Routine CaughtAnimation(float movementDuration);
};
