/*
 * Holds the state, target point and remaining life of a single fish, together with the per-frame
 * steps and coroutines that act on them. The lake that owns the fish places it, links itself,
 * calls Init, sets a target and only then a state, because the behaviour that follows steers by
 * that target. The charm and caught routines share targetBodyRotation and hand control back at
 * their end by setting state to Idle and emptying currentAnimation. Nothing in those routines
 * lowers lifeTime; they only read it to decide how long to go on.
 */
#pragma once
// One fish shown in a lake: a shadow that swims, flees, nibbles at rods, takes a bait and fights
// on the hook; also the body of a caught fish flying into the catching player's hand.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class GamePlayer;
class LocalFishRenderer;
class LocalMapLake;
namespace animation {
class Animator;
}
namespace tween {
class Sequence;
}

// The lake neither charms nor scares a fish in Bait. One in Charm is not charmed a second time,
// but it can still be told to flee.
enum class LocalLakeFishState : int32_t {
    Idle = 0,
    Stacionary = 1,
    Move = 2,
    Runaway = 3,
    Bait = 4,
    Charm = 5,
    Caught = 6,
    Hooked = 7,
};

class LocalLakeFish : public engine::Component {
public:
    static constexpr float SHOW_DEFAULT_DURATION = 4.0f;
    static constexpr float SHOW_BAIT_DURATION_MIN = 2.0f;
    static constexpr float SHOW_BAIT_DURATION_MAX = 4.0f;
    static constexpr float HIDE_DEFAULT_DURATION = 4.0f;
    static constexpr float HIDE_RUNAWAY_DURATION = 1.5f;
    static constexpr float BASE_MOVEMENT_SPEED = 0.7f;
    static constexpr float MIN_STATIONARY_TIME = 2.0f;
    static constexpr float MAX_STATIONARY_TIME = 3.5f;
    static constexpr float TARGET_DISTANCE = 3.0f;
    static constexpr float MIN_LIFE_TIME = 7.0f;
    static constexpr float MAX_LIFE_TIME = 10.0f;
    static constexpr float MOVEMENT_CHANGE_RANGE = 55.0f;
    static constexpr float BAITED_MOVEMENT_SPEED = 1.8f;
    static constexpr float CAUGHT_ANIMATION_DURATION = 1.1f;
    static constexpr float MAX_SIZE = 2.3f;
    static constexpr float BASE_SIZE = 0.556f;
    static constexpr float SIZE_PER_LB = 0.044f;
    // The limit is inclusive: at 23.73 the caught fish goes to the right hand with the big hold,
    // at 23.72 to the left hand with the small one.
    static constexpr float BIG_SIZE_LB = 23.73f;
    static constexpr float HOOKED_MOVEMENT_REFRESH_TIME = 2.0f;
    static constexpr float HOOKED_MOVEMENT_FORWARD_FORCE = 0.5f;
    static constexpr float HOOKED_MOVEMENT_FORWARD_AMPLITUD = 1.5f;
    static constexpr float HOOKED_MOVEMENT_RIGHT_FORCE = 2.5f;
    static constexpr float HOOKED_MOVEMENT_RIGHT_AMPLITUD = 3.0f;
    static constexpr float HOOKED_MOVMENT_SMOOTH_TIME = 2.0f;
    static constexpr float HOOKED_ROTATION_MAX_DEGRESS_DELTA = 10.0f;
    static constexpr int HOOKED_MAX_ANGLE_RATION = 25;
    static constexpr float BODY_TILT_DEGREES = 35.0f;
    static constexpr const char* kBodyName = "Body";

    using Curve = std::function<float(float)>;

    // Bends the caught flight. x is scaled by the side on which the fish starts, and y is used
    // along world z, not as height.
    engine::Vector2 PLAYER_THIRD_POINT_OFFSET{3.0f, 8.5f};
    float hookedMovementTimer = 0;
    engine::Vector3 hookedMovementRefSpeed;
    engine::Ref<engine::GameObject> body;
    engine::Ref<LocalFishRenderer> fishRenderer;
    engine::Ref<animation::Animator> anim;
    std::shared_ptr<tween::Sequence> animSequence;
    // Kept between frames and routines, so each turn starts from the rotation the last one reached
    // instead of jumping.
    engine::Quaternion targetBodyRotation = engine::Quaternion::Identity();
    LocalLakeFishState state = LocalLakeFishState::Idle;
    engine::Ref<LocalMapLake> localLake;
    bool hasInitialize = false;
    bool isVisible = false;
    // First point of the caught flight's curve. The routine only reads it, so it must be set
    // before the flight starts.
    engine::Vector3 startPositon;
    // While charming this is the rod's point; the end of the charm replaces it with the escape
    // point.
    engine::Vector3 targetPosition;
    // The negative default lies below BIG_SIZE_LB, so a fish whose weight was never set is held as
    // a small one.
    float weight = -1;
    float waitTime = 0;
    // Below kCharmMinLife the lake no longer charms the fish, and a caught fish stays in the hand
    // until this reaches zero.
    float lifeTime = 0;
    float spawnedAt = 0;
    float runMovementMultiplier = 1;
    engine::Ref<GamePlayer> playerBaitOwner;
    engine::RoutineHandle currentAnimation;
    // Timing of the caught flight; linear when empty.
    Curve caughtAnimationCurve;
    // Weighs the turn into the final hold apart from the progress along the path, so a fish can
    // finish turning earlier or later than it arrives.
    Curve caughtRotationCurve;

    // The fish's state (the engine's object state is State()).
    LocalLakeFishState FishState() const { return state; }
    bool IsVisible() const { return isVisible; }
    bool IsBaited() const { return state == LocalLakeFishState::Bait; }
    float RemainingLife() const { return lifeTime; }
    float TimeAlife() const;
    GamePlayer* PlayerBaitOwner() const;
    LocalFishRenderer* GetFishRenderer() const { return fishRenderer.Get(); }
    void SetLocalLake(LocalMapLake* lake);
    void SetWeight(float w) { weight = w; }
    void SetPlayerBaitOwner(GamePlayer* player);

    void Init();
    // The point with the fish's own height.
    void SetTargetPosition(engine::Vector3 point);
    void SetLocalState(LocalLakeFishState newState);
    void SetDefaultState();
    // The lake points the target at the rod before each call, so the fish already knows where to
    // swim.
    void SetBaitedState(GamePlayer* player);
    void SetRunawayState(engine::Vector3 point, bool goOpposite, bool hideOnMove);
    void SetCharmState(engine::Vector3 point);
    void SetHookedState();
    void SetCaughtState();
    void Show(bool skipAnimation);
    void Hide(bool skipAnimation);
    engine::Vector3 GetFishSize();
    void TryKillCurrentAnimation();

    // The way a fish escapes from a point (also the end of a charm, with goOpposite false).
    engine::Vector3 EscapeDirection(engine::Vector3 point, bool goOpposite);
    // The caught flight passes its start, the bend point and the hand as p0, p1 and p2. The curve
    // is pulled towards p1 without reaching it: halfway, p1 counts for half and the ends for a
    // quarter each.
    static engine::Vector3 GetQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);

protected:
    void OnUpdate() override;
    // The routines work on this object's own fields across frames, so they must not outlive its
    // being disabled or destroyed.
    void OnDisable() override { TryKillCurrentAnimation(); }
    void OnDestroy() override { TryKillCurrentAnimation(); }

private:
    void StartLife(GamePlayer* owner, LocalLakeFishState lifeState);
    void LifeCheck(float dt);
    void SwimChoice();
    void Swim(float dt);
    void Pause(float dt);
    // The bait owner while it fishes; otherwise the fish lets go and vanishes.
    GamePlayer* HoldingOwner();
    void Bite(float dt);
    void Fight(float dt);
    void Caught();
    void TiltBody();
    void TurnTowards(engine::Vector3 direction, float factor);
    void Move(engine::Vector3 to, float step);
    void SetAnimMoving(bool moving, float speed);
    void SetAnimTrigger(const char* name);
    void ResetAnimTrigger(const char* name);
    void SetAnimBool(const char* name, bool value);
    engine::Vector3 Forward() const;
    float Random(float min, float max) const;
    void ApplyScale(float s);
    float CurrentScale() const;

    // Charm and caught routines.
    engine::Routine CharmAnimation();
    engine::Routine RotateToAnimation(engine::Vector3 dir, float timeToReach);
    engine::Routine MoveFordwardAnimation();
    engine::Routine MoveBackwardAnimation(float timeToBackward);
    engine::Routine CaughtAnimation(float movementDuration);
};
