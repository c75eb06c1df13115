/*
 * Runs one lake fish as a state machine. An Idle fish picks a point, swims there, pauses and goes
 * idle again until its lifetime ends and it fades away; other calls make it bite, follow a charm,
 * flee, fight on the hook or be caught. OnUpdate ages the fish first and then runs the step of its
 * state. The setters change state through SetLocalState, which also ends the old state's routine.
 * Show and Hide work apart from the state but read it for their durations, so the state is set
 * before they are called.
 */
#include "fishing/LocalLakeFish.h"

#include <algorithm>
#include <cmath>

#include "core/GameObjectExtensions.h"
#include "core/MathfExtensions.h"
#include "characters/LocalFishRenderer.h"
#include "fishing/LocalMapLake.h"
#include "fishing/FishingMath.h"
#include "match/GamePlayer.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

using engine::Quaternion;
using engine::Vector3;
using namespace FishingMath;

float LocalLakeFish::Random(float min, float max) const { return RandomRange(min, max); }

float LocalLakeFish::TimeAlife() const { return GameNow() - spawnedAt; }

GamePlayer* LocalLakeFish::PlayerBaitOwner() const { return playerBaitOwner.Get(); }

void LocalLakeFish::SetLocalLake(LocalMapLake* lake) { localLake = lake; }

void LocalLakeFish::SetPlayerBaitOwner(GamePlayer* player) { playerBaitOwner = player; }

// Runs once; later calls return at the start. If the body is not found, the animator and renderer
// stay null and the rest of the class works around them.
void LocalLakeFish::Init() {
    if (hasInitialize) return;
    hasInitialize = true;
    if (auto* b = GetTransform().FindBreadthFirst(kBodyName)) {
        body = &b->GetGameObject();
        anim = b->GetGameObject().GetComponentInChildren<animation::Animator>(true);
        auto* r = GameObjectExtensions::GetOrAddComponent<LocalFishRenderer>(b->GetGameObject());
        r->Init();
        fishRenderer = r;
    }
}

void LocalLakeFish::SetTargetPosition(Vector3 point) {
    // Keeps the fish's own height, so swimming to the target stays level.
    point.y = GetTransform().Position().y;
    targetPosition = point;
}

void LocalLakeFish::SetLocalState(LocalLakeFishState newState) {
    // Clearing the handle matters as much as stopping the routine: OnUpdate starts a charm or
    // catch routine only while it is empty.
    if (currentAnimation) StopRoutine(currentAnimation);
    currentAnimation = {};
    state = newState;
}

// Begins a new life for a fish that is already placed. The body is turned towards targetPosition
// at once, so position and target must be set before this; if they coincide, the old heading
// stays.
void LocalLakeFish::StartLife(GamePlayer* owner, LocalLakeFishState lifeState) {
    const Vector3 to = targetPosition - GetTransform().Position();
    if (to.SqrMagnitude() > 1e-10f) targetBodyRotation = Quaternion::LookRotation(to.Normalized());
    TiltBody();
    spawnedAt = GameNow();
    // The fade times are added on top, so they do not eat into the random lifetime.
    lifeTime = Random(MIN_LIFE_TIME, MAX_LIFE_TIME) + SHOW_DEFAULT_DURATION + HIDE_DEFAULT_DURATION;
    waitTime = Random(MIN_STATIONARY_TIME, MAX_STATIONARY_TIME);
    playerBaitOwner = owner;
    runMovementMultiplier = 1;
    if (lifeState == LocalLakeFishState::Idle) SetAnimTrigger("ToIdle");
    // Must come before Show, which picks the fade-in duration and the size by state.
    SetLocalState(lifeState);
    Show(false);
}

void LocalLakeFish::SetDefaultState() { StartLife(nullptr, LocalLakeFishState::Idle); }

void LocalLakeFish::SetBaitedState(GamePlayer* player) { StartLife(player, LocalLakeFishState::Bait); }

void LocalLakeFish::SetCharmState(Vector3 point) {
    SetTargetPosition(point);
    SetLocalState(LocalLakeFishState::Charm);
}

// The body is tilted, so its forward is flattened to the horizontal. If there is no body or
// nothing is left after flattening, the stored heading is used, and last the world's forward.
Vector3 LocalLakeFish::Forward() const {
    if (auto* b = body.Get()) {
        Vector3 f = b->GetTransform().Forward();
        f.y = 0;
        if (f.SqrMagnitude() > 1e-10f) return f.Normalized();
    }
    Vector3 f = targetBodyRotation * Vector3::Forward();
    f.y = 0;
    return f.SqrMagnitude() > 1e-10f ? f.Normalized() : Vector3::Forward();
}

// Picks a flat direction for leaving the point. A fish already heading away keeps its course.
// Otherwise it either turns straight away, give or take up to 15 degrees, or with goOpposite false
// turns 40 degrees to whichever side points more away; an exact tie takes the minus side.
Vector3 LocalLakeFish::EscapeDirection(Vector3 point, bool goOpposite) {
    const Vector3 away = Flat(GetTransform().Position() - point).Normalized();
    const Vector3 forward = Forward();
    if (Vector3::Dot(forward, away) > 0) return forward;
    if (goOpposite) return TurnY(away, static_cast<float>(RandomInt(-15, 15)));
    const Vector3 plus = TurnY(forward, 40), minus = TurnY(forward, -40);
    return Vector3::Dot(plus, away) > Vector3::Dot(minus, away) ? plus : minus;
}

void LocalLakeFish::SetRunawayState(Vector3 point, bool goOpposite, bool hideOnMove) {
    SetTargetPosition(GetTransform().Position() + EscapeDirection(point, goOpposite) * TARGET_DISTANCE);
    SetLocalState(LocalLakeFishState::Runaway);
    if (!hideOnMove) return;
    // A negative lifetime marks the fish as already leaving, so LifeCheck does not end it a second
    // time while it fades.
    lifeTime = -1;
    runMovementMultiplier = 2;
    Hide(false);
}

// Picks the centre of the fight. Four corners around the rod point, 1.5 towards and away from the
// owner and 3 to either side, are tested against the swimming zone, and the centre is shifted by
// the largest correction found on each axis. Without an owner the state does not change.
void LocalLakeFish::SetHookedState() {
    GamePlayer* owner = playerBaitOwner.Get();
    if (!owner) return;
    const Vector3 r = owner->fishing.fishingRodPosition;
    const Vector3 l = (owner->Position() - r).Normalized();
    const Vector3 side = TurnY(l, -90);
    float dx = 0, dz = 0;
    LocalMapLake* lake = localLake.Get();
    for (int i = 1; i <= 4; ++i) {
        const float s1 = i % 2 == 1 ? -1.0f : 1.0f;
        const float s2 = i <= 2 ? 1.0f : -1.0f;
        const Vector3 p = r + l * (1.5f * s1) + side * (3.0f * s2);
        if (!lake || lake->IsValidSwimingPoint(p)) continue;
        const Vector3 c = lake->SwimingZoneCenter();
        const engine::Vector2 half = lake->SwimingZoneSize();
        // The zone size is used as a half extent. With a centre of 0 and a half size of 10, a
        // corner at 11.5 gives -1.5, one at -12 gives 2, and one inside gives 0.
        const float cx = p.x > c.x + half.x ? (c.x + half.x) - p.x : p.x < c.x - half.x ? (c.x - half.x) - p.x : 0;
        const float cz = p.z > c.z + half.y ? (c.z + half.y) - p.z : p.z < c.z - half.y ? (c.z - half.y) - p.z : 0;
        if (std::fabs(cx) > std::fabs(dx)) dx = cx;
        if (std::fabs(cz) > std::fabs(dz)) dz = cz;
    }
    startPositon = r + Vector3{dx, 0, dz};
    SetLocalState(LocalLakeFishState::Hooked);
}

void LocalLakeFish::SetCaughtState() {
    lifeTime = 5;
    // Restarts the clock, so TimeAlife counts from the catch.
    spawnedAt = GameNow();
    startPositon = GetTransform().Position();
    // Clears triggers that may still be pending, so an old bite or idle request does not start
    // during the catch.
    ResetAnimTrigger("Baited");
    ResetAnimTrigger("ToIdle");
    SetAnimMoving(false, 0);
    SetLocalState(LocalLakeFishState::Caught);
    Show(true);
}

Vector3 LocalLakeFish::GetFishSize() {
    float s;
    if (weight <= 0)
        s = Random(0.6f, 1.0f);
    else if (state == LocalLakeFishState::Caught)
        s = std::min(MAX_SIZE, BASE_SIZE + weight * SIZE_PER_LB);
    else
        s = 0.6f + std::floor(weight / 5.0f) * 0.1f;
    return {s, s, s};
}

float LocalLakeFish::CurrentScale() const { return GetTransform().LocalScale().x; }

void LocalLakeFish::ApplyScale(float s) { GetTransform().SetLocalScale({s, s, s}); }

void LocalLakeFish::TryKillCurrentAnimation() {
    if (animSequence && animSequence->IsActive()) animSequence->Kill();
    animSequence.reset();
}

void LocalLakeFish::Show(bool skipAnimation) {
    if (isVisible) return;
    // A fade-out still running would deactivate the object when it completes, so it is stopped
    // before the fish is made visible.
    TryKillCurrentAnimation();
    isVisible = true;
    GetGameObject().SetActive(true);
    const float size = GetFishSize().x;
    if (skipAnimation) {
        if (auto* r = fishRenderer.Get()) r->SetAlpha(1);
        ApplyScale(size);
        return;
    }
    const float duration = state == LocalLakeFishState::Bait ? Random(SHOW_BAIT_DURATION_MIN, SHOW_BAIT_DURATION_MAX)
                                                             : SHOW_DEFAULT_DURATION;
    ApplyScale(0);
    if (auto* r = fishRenderer.Get()) r->SetAlpha(0.1f);
    engine::Ref<LocalLakeFish> self(this);
    auto scale = tween::To<float>([self] { return self ? self->CurrentScale() : 0.0f; },
                                  [self](float v) {
                                      if (self) self->ApplyScale(v);
                                  },
                                  size, duration);
    scale->SetEase(tween::Ease::OutCubic);
    float alpha = 0.1f;
    auto fade = tween::To<float>([alpha]() mutable { return alpha; },
                                 [self](float v) {
                                     if (self && self->fishRenderer) self->fishRenderer->SetAlpha(v);
                                 },
                                 1.0f, duration);
    fade->SetEase(tween::Ease::OutCubic);
    animSequence = tween::NewSequence();
    animSequence->Append(scale).Join(fade);
}

void LocalLakeFish::Hide(bool skipAnimation) {
    if (!isVisible) return;
    TryKillCurrentAnimation();
    // Set at the start of the fade, not at its end: Bite and Fight stop at once, while a fleeing
    // fish goes on swimming until the object is deactivated on completion.
    isVisible = false;
    if (skipAnimation) {
        GetGameObject().SetActive(false);
        return;
    }
    const float duration = state == LocalLakeFishState::Runaway || state == LocalLakeFishState::Bait
                               ? HIDE_RUNAWAY_DURATION
                               : HIDE_DEFAULT_DURATION;
    engine::Ref<LocalLakeFish> self(this);
    auto scale = tween::To<float>([self] { return self ? self->CurrentScale() : 0.0f; },
                                  [self](float v) {
                                      if (self) self->ApplyScale(v);
                                  },
                                  0.0f, duration);
    scale->SetEase(tween::Ease::OutCubic);
    auto fade = tween::To<float>([] { return 1.0f; },
                                 [self](float v) {
                                     if (self && self->fishRenderer) self->fishRenderer->SetAlpha(v);
                                 },
                                 0.0f, duration);
    animSequence = tween::NewSequence();
    animSequence->Append(scale).Join(fade);
    animSequence->OnComplete([self] {
        if (self) self->GetGameObject().SetActive(false);
    });
}

// Applies the tilt after the heading, about the world's X axis, so the fish leans the same way
// whichever way it faces. targetBodyRotation itself stays free of tilt.
void LocalLakeFish::TiltBody() {
    if (auto* b = body.Get())
        b->GetTransform().SetRotation(Quaternion::Euler(BODY_TILT_DEGREES, 0, 0) * targetBodyRotation);
}

void LocalLakeFish::TurnTowards(Vector3 direction, float factor) {
    // A zero direction has no heading to look along, so the rotation is kept.
    if (direction.SqrMagnitude() < 1e-10f) return;
    targetBodyRotation =
        Quaternion::Slerp(targetBodyRotation, Quaternion::LookRotation(direction.Normalized()), factor);
    TiltBody();
}

void LocalLakeFish::Move(Vector3 to, float step) {
    GetTransform().SetPosition(Vector3::MoveTowards(GetTransform().Position(), to, step));
}

void LocalLakeFish::SetAnimMoving(bool moving, float speed) {
    if (auto* a = anim.Get()) {
        a->SetBool("IsMoving", moving);
        a->SetFloat("MovementSpeed", speed);
    }
}

void LocalLakeFish::SetAnimTrigger(const char* name) {
    if (auto* a = anim.Get()) a->SetTrigger(name);
}

void LocalLakeFish::ResetAnimTrigger(const char* name) {
    if (auto* a = anim.Get()) a->ResetTrigger(name);
}

void LocalLakeFish::SetAnimBool(const char* name, bool value) {
    if (auto* a = anim.Get()) a->SetBool(name, value);
}

void LocalLakeFish::OnUpdate() {
    const float dt = FrameDelta();
    // Runs before the switch because it may change the state; the new state then acts in this same
    // frame. Idle lands in the default case and leaves it at once for Move.
    LifeCheck(dt);
    switch (state) {
        case LocalLakeFishState::Stacionary:
            Pause(dt);
            break;
        case LocalLakeFishState::Move:
        case LocalLakeFishState::Runaway:
            Swim(dt);
            break;
        case LocalLakeFishState::Bait:
            Bite(dt);
            break;
        case LocalLakeFishState::Charm:
            if (!currentAnimation) currentAnimation = StartRoutine(CharmAnimation());
            break;
        case LocalLakeFishState::Caught:
            Caught();
            break;
        case LocalLakeFishState::Hooked:
            Fight(dt);
            break;
        default:
            SwimChoice();
            break;
    }
}

void LocalLakeFish::LifeCheck(float dt) {
    if (lifeTime < 0) return;
    lifeTime -= dt;
    if (lifeTime >= 0) return;
    if (state == LocalLakeFishState::Charm) {
        SetRunawayState(targetPosition, true, true);
        return;
    }
    SetTargetPosition(GetTransform().Position() + Forward() * TARGET_DISTANCE);
    SetLocalState(LocalLakeFishState::Move);
    Hide(false);
}

// Tries a random turn within MOVEMENT_CHANGE_RANGE first. If that point is outside the lake, it
// tries turns of one to four times the range, all to the same side, and takes the first valid one.
void LocalLakeFish::SwimChoice() {
    const Vector3 position = GetTransform().Position();
    const Vector3 forward = Forward();
    Vector3 chosen = position + TurnY(forward, Random(-MOVEMENT_CHANGE_RANGE, MOVEMENT_CHANGE_RANGE)) * TARGET_DISTANCE;
    if (LocalMapLake* lake = localLake.Get(); lake && !lake->IsValidSwimingPoint(chosen)) {
        bool found = false;
        for (int k = 1; k <= 4 && !found; ++k) {
            const Vector3 candidate =
                position + TurnY(forward, MOVEMENT_CHANGE_RANGE * static_cast<float>(k)) * TARGET_DISTANCE;
            if (lake->IsValidSwimingPoint(candidate)) {
                chosen = candidate;
                found = true;
            }
        }
        if (!found) {
            // No turn fits, so the fish heads back the way it came, without a further check, and
            // will rest for the longest pause on arrival.
            chosen = position - forward * TARGET_DISTANCE;
            waitTime = MAX_STATIONARY_TIME;
        }
    }
    runMovementMultiplier = 1;
    SetTargetPosition(chosen);
    SetLocalState(LocalLakeFishState::Move);
}

void LocalLakeFish::Swim(float dt) {
    const Vector3 to = targetPosition - GetTransform().Position();
    // The distance is squared, so the fish counts as arrived within 0.1 units.
    if (to.SqrMagnitude() < 0.01f) {
        SetLocalState(LocalLakeFishState::Stacionary);
        return;
    }
    // Speed follows the visible scale: 0.35 at scale 0, BASE_MOVEMENT_SPEED from scale 1 up,
    // before the multiplier. A fish that is still growing in therefore starts slowly.
    const float ratio = std::clamp(CurrentScale(), 0.0f, 1.0f);
    const float speed = (0.35f + (BASE_MOVEMENT_SPEED - 0.35f) * ratio) * runMovementMultiplier;
    Move(targetPosition, speed * dt);
    TurnTowards(to, 0.05f);
    SetAnimMoving(true, runMovementMultiplier > 1 ? 2.0f : 1.0f);
}

void LocalLakeFish::Pause(float dt) {
    waitTime -= dt;
    SetAnimMoving(false, 1);
    if (waitTime < 0) {
        // Draws the next pause now, since the following swim ends here again; Idle then picks a
        // new target.
        waitTime = Random(MIN_STATIONARY_TIME, MAX_STATIONARY_TIME);
        SetLocalState(LocalLakeFishState::Idle);
    }
}

// Returns the owner only while they are fishing. On null the fish has already been released and
// hidden, so callers must stop there.
GamePlayer* LocalLakeFish::HoldingOwner() {
    GamePlayer* owner = playerBaitOwner.Get();
    if (owner && owner->fishing.isFishing) return owner;
    // The owner stopped fishing or left: the fish vanishes at once.
    playerBaitOwner.Reset();
    lifeTime = -1;
    Hide(true);
    return nullptr;
}

void LocalLakeFish::Bite(float dt) {
    if (!isVisible) return;
    GamePlayer* owner = HoldingOwner();
    if (!owner) return;
    const Vector3 to = targetPosition - GetTransform().Position();
    if (to.Magnitude() <= 0.05f) {
        // On arrival the fish is put on the rod point itself, height included, and stays on it in
        // later frames even if the point moves.
        targetPosition = owner->fishing.fishingRodPosition;
        GetTransform().SetPosition(targetPosition);
        SetAnimTrigger("Baited");
        if (auto* a = anim.Get()) a->SetFloat("MovementSpeed", 1);
        return;
    }
    Move(targetPosition, BAITED_MOVEMENT_SPEED * dt);
    TurnTowards(to, 0.05f);
    SetAnimMoving(true, 2);
}

void LocalLakeFish::Fight(float dt) {
    if (!isVisible) return;
    GamePlayer* owner = HoldingOwner();
    if (!owner) return;
    // Renewed every frame after LifeCheck has taken its share, so the lifetime does not run out
    // during the fight.
    lifeTime = 2;
    hookedMovementTimer -= dt;
    const Vector3 ownerPosition = owner->Position();
    if (hookedMovementTimer < 0) {
        // The swing target is picked again after a random part of the refresh time, which makes
        // the fight uneven; SmoothDamp rounds off the jumps and carries its velocity between
        // frames in hookedMovementRefSpeed.
        hookedMovementTimer = HOOKED_MOVEMENT_REFRESH_TIME * Random(0, 1);
        targetPosition = HookedSwingTarget(startPositon, ownerPosition - startPositon, GameNow(),
                                           HOOKED_MOVEMENT_FORWARD_FORCE, HOOKED_MOVEMENT_FORWARD_AMPLITUD,
                                           HOOKED_MOVEMENT_RIGHT_FORCE, HOOKED_MOVEMENT_RIGHT_AMPLITUD);
    }
    GetTransform().SetPosition(FishingMath::SmoothDamp(GetTransform().Position(), targetPosition,
                                                       hookedMovementRefSpeed, HOOKED_MOVMENT_SMOOTH_TIME, dt));
    const Vector3 u1 = (targetPosition - ownerPosition).Normalized();
    const Vector3 u2 = (targetPosition - startPositon).Normalized();
    // Blends two headings by the angle between the owner's line to the target and the X axis. At 0
    // degrees the fish looks away from the owner, from HOOKED_MAX_ANGLE_RATION up it looks along
    // its swing, and at half that angle the two count equally.
    const float f =
        std::clamp(AngleDegrees(u1, Vector3::Right()) / static_cast<float>(HOOKED_MAX_ANGLE_RATION), 0.0f, 1.0f);
    const Vector3 look = Vector3::Lerp(u1, u2, f);
    if (look.SqrMagnitude() > 1e-10f) {
        targetBodyRotation = RotateTowards(targetBodyRotation, Quaternion::LookRotation(look.Normalized()),
                                           HOOKED_ROTATION_MAX_DEGRESS_DELTA);
        TiltBody();
    }
    SetAnimMoving(true, 3.5f);
}

void LocalLakeFish::Caught() {
    // The catch is shown for its owner, so when they are gone the fish disappears without an
    // animation.
    if (!playerBaitOwner.Get()) {
        lifeTime = -1;
        Hide(true);
        return;
    }
    if (!currentAnimation) currentAnimation = StartRoutine(CaughtAnimation(CAUGHT_ANIMATION_DURATION));
}

// Gives p0 at t 0 and p2 at t 1, pulled towards p1 without reaching it: with heights 0, 10 and 0,
// t 0.5 gives 2 * 0.5 * 0.5 * 10 = 5.
Vector3 LocalLakeFish::GetQuadraticBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}
