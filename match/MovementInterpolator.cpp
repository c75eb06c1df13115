/*
 * Moves the current position or rotation part of the way to its target, by straight blending or
 * along the arc.
 */
#include "match/MovementInterpolator.h"

engine::Vector3 MovementVector3Interpolator::Interpolate(float deltaTime) {
    // A step of 0.02 s gives a factor of 0.24, so a gap of 10 shrinks to 7.6.
    current = engine::Vector3::Lerp(current, target, Factor(deltaTime));
    return current;
}

engine::Quaternion MovementQuaternionInterpolator::Interpolate(float deltaTime) {
    current = engine::Quaternion::Slerp(current, target, Factor(deltaTime));
    return current;
}
