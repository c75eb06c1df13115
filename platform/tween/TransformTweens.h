#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tweens.h"

namespace tween {

// Colours have no minus operator of their own.
template <>
struct ValueTraits<engine::Color> {
    static engine::Color Lerp(const engine::Color& a, const engine::Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static engine::Color Increment(const engine::Color& a, const engine::Color& b, float c) {
        return {(b.r - a.r) * c, (b.g - a.g) * c, (b.b - a.b) * c, (b.a - a.a) * c};
    }
    static engine::Color Add(const engine::Color& a, const engine::Color& b) { return a + b; }
};

// A value tween of a member of an engine object: reads and writes through a handle, so it does
// nothing once the object is destroyed and then kills itself. The object is the tween's target.
template <class T, class C, class Get, class Set>
std::shared_ptr<ValueTween<T>> ToOf(C* object, Get get, Set set, T end, float duration) {
    engine::Ref<C> ref(object);
    auto t = To<T>(
        [ref, get]() -> T {
            C* o = ref.Get();
            return o ? static_cast<T>(get(*o)) : T{};
        },
        [ref, set](const T& v) {
            if (C* o = ref.Get()) set(*o, v);
        },
        end, duration);
    t->SetTarget(object);
    t->SetAliveCheck([ref] { return ref.Get() != nullptr; });
    return t;
}

// How a rotation goes to Euler angles: along the shorter arc, or through every degree given.
enum class RotateMode { Fast, FastBeyond360 };

// Transform targets (the transform is the target of each).
std::shared_ptr<ValueTween<engine::Vector3>> LocalScale(engine::Transform* t, engine::Vector3 end, float duration);
std::shared_ptr<ValueTween<float>> LocalScale(engine::Transform* t, float uniform, float duration);
std::shared_ptr<ValueTween<float>> LocalScaleX(engine::Transform* t, float end, float duration);
std::shared_ptr<ValueTween<float>> LocalScaleY(engine::Transform* t, float end, float duration);
std::shared_ptr<ValueTween<float>> LocalScaleZ(engine::Transform* t, float end, float duration);

std::shared_ptr<ValueTween<engine::Vector3>> LocalMove(engine::Transform* t, engine::Vector3 end, float duration);
std::shared_ptr<ValueTween<float>> LocalMoveX(engine::Transform* t, float end, float duration);
std::shared_ptr<ValueTween<float>> LocalMoveY(engine::Transform* t, float end, float duration);
std::shared_ptr<ValueTween<float>> LocalMoveZ(engine::Transform* t, float end, float duration);
std::shared_ptr<ValueTween<engine::Vector3>> Move(engine::Transform* t, engine::Vector3 end, float duration);
std::shared_ptr<ValueTween<float>> MoveX(engine::Transform* t, float end, float duration);
std::shared_ptr<ValueTween<float>> MoveY(engine::Transform* t, float end, float duration);
std::shared_ptr<ValueTween<float>> MoveZ(engine::Transform* t, float end, float duration);

// World and local rotation to Euler angles. From-values are Euler angles too.
std::shared_ptr<ValueTween<engine::Vector3>> Rotate(engine::Transform* t, engine::Vector3 euler, float duration,
                                                    RotateMode mode = RotateMode::Fast);
std::shared_ptr<ValueTween<engine::Vector3>> LocalRotate(engine::Transform* t, engine::Vector3 euler, float duration,
                                                         RotateMode mode = RotateMode::Fast);

// Effects: each ends where it began (punch, shake) or at its end point (jump).
// Punch springs away by `punch` and settles back in `vibrato` swings; elasticity (0..1) is how
// far the back swings go.
TweenPtr PunchPosition(engine::Transform* t, engine::Vector3 punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
TweenPtr PunchRotation(engine::Transform* t, engine::Vector3 punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
TweenPtr PunchScale(engine::Transform* t, engine::Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
// Shake: `vibrato` random jolts of up to `strength` per axis; randomness 0..180 degrees;
// fadeOut shrinks them towards the end. Deterministic per seed.
TweenPtr ShakePosition(engine::Transform* t, float duration, engine::Vector3 strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true, unsigned seed = 0);
TweenPtr ShakeRotation(engine::Transform* t, float duration, engine::Vector3 strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true, unsigned seed = 0);
// Jump to `end` in `numJumps` hops of height `power`, in local or world space.
TweenPtr LocalJump(engine::Transform* t, engine::Vector3 end, float power, int numJumps, float duration);
TweenPtr Jump(engine::Transform* t, engine::Vector3 end, float power, int numJumps, float duration);

// Offset curves of the effects, for eased progress e in 0..1 (exposed for tests and UI effects).
float PunchCurve(float e, int vibrato, float elasticity);
float JumpHeight(float e, int numJumps);

}  // namespace tween
