#pragma once
// Previous, target and current value of a networked position or rotation, and the smoothing
// of the current value towards the target.
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

template <typename T>
class MovementInterpolator {
public:
    // Share of the remaining way covered per second.
    static constexpr float RATE = 12.0f;

    T previous{};
    T target{};
    T current{};

    MovementInterpolator() = default;
    explicit MovementInterpolator(const T& value) : previous(value), target(value), current(value) {}
    virtual ~MovementInterpolator() = default;

    void SetTarget(const T& value) {
        previous = target;
        target = value;
    }
    void Snap() {
        previous = target;
        current = target;
    }
    // The base form holds the current value.
    virtual T Interpolate(float /*deltaTime*/) { return current; }

protected:
    // deltaTime x RATE, kept within 0..1 so the value never overshoots its target.
    static float Factor(float deltaTime);
};

template <typename T>
float MovementInterpolator<T>::Factor(float deltaTime) {
    const float f = deltaTime * RATE;
    if (!(f > 0.0f)) return 0.0f;
    return f < 1.0f ? f : 1.0f;
}

class MovementVector3Interpolator : public MovementInterpolator<engine::Vector3> {
public:
    using MovementInterpolator::MovementInterpolator;
    engine::Vector3 Interpolate(float deltaTime) override;
};

class MovementQuaternionInterpolator : public MovementInterpolator<engine::Quaternion> {
public:
    using MovementInterpolator::MovementInterpolator;
    engine::Quaternion Interpolate(float deltaTime) override;
};
