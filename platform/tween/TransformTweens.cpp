/*
 * Builds tweens that drive a transform's position, rotation or scale. Plain moves and scales go
 * through ToOf with a getter and a setter, rotations use RotationTween, and punches, shakes and
 * jumps are FunctionTweens that note the start value first and then work out each new value from
 * it. The transform is held through a Ref that is checked before each use, so once it is gone
 * nothing is written, and the alive check lets Advance kill the tween.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace tween {

using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

// Interpolates along the arc between two rotations. t may leave 0..1, in which case the rotation
// carries on past either end, as overshooting eases need.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Quaternion::Dot(a, b);
    // q and -q are the same rotation, so flipping b when the dot product is negative picks the
    // shorter of the two arcs.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Here theta is below about 0.032 radians, and dividing by its sine loses precision, down to 0
    // / 0 for equal inputs. A straight blend, normalized, is as good as the arc at that size.
    if (dot > 0.9995f) {
        Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float theta = std::acos(std::clamp(dot, -1.0f, 1.0f));
    float s = std::sin(theta);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. With theta at 60 degrees and t = 0.5
    // both are 0.5 / 0.866, about 0.577.
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

// Rotation to Euler angles, world or local; the shorter arc or the literal angles.
class RotationTween : public ValueTween<Vector3> {
public:
    // The base gets no getter because Startup reads the transform itself.
    RotationTween(Transform* t, Vector3 euler, float duration, RotateMode mode, bool local)
        : ValueTween<Vector3>(nullptr, nullptr, euler, duration), ref_(t), mode_(mode), local_(local) {
        // The lambda captures this, so a copied RotationTween would still write through the object
        // it was copied from.
        setter_ = [this](const Vector3& e) { Set(Quaternion::Euler(e)); };
    }

protected:
    void Startup() override {
        Transform* t = ref_.Get();
        // An explicit from-value wins over the current angles. If the transform is gone, start_
        // stays as it was.
        if (!hasFrom_ && t) start_ = local_ ? t->LocalEulerAngles() : t->EulerAngles();
        if (relative_) end_ = start_ + end_;
        // Built after the relative step, because that step changes end_.
        qStart_ = Quaternion::Euler(start_);
        qEnd_ = Quaternion::Euler(end_);
    }
    void Apply(float eased, int64_t, bool) override {
        // From 0 to 350 degrees about one axis, Fast turns 10 degrees backwards while the other
        // mode turns 350 forwards. From 0 to 720, Fast stays still, since both ends are the same
        // rotation, and the other mode makes two full turns.
        if (mode_ == RotateMode::Fast)
            Set(SlerpUnclamped(qStart_, qEnd_, eased));
        else
            Set(Quaternion::Euler(Vector3::LerpUnclamped(start_, end_, eased)));
    }

private:
    void Set(Quaternion q) {
        if (Transform* t = ref_.Get()) {
            if (local_)
                t->SetLocalRotation(q);
            else
                t->SetRotation(q);
        }
    }
    Ref<Transform> ref_;
    RotateMode mode_;
    bool local_;
    Quaternion qStart_, qEnd_;
};

// Which property Read and Write act on. A new entry needs a case in both: without one, Read
// returns a default vector and Write does nothing.
enum class Channel { LocalPosition, Position, LocalEuler, LocalScale };

Vector3 Read(Transform& t, Channel c) {
    switch (c) {
        case Channel::LocalPosition:
            return t.LocalPosition();
        case Channel::Position:
            return t.Position();
        case Channel::LocalEuler:
            return t.LocalEulerAngles();
        case Channel::LocalScale:
            return t.LocalScale();
    }
    return {};
}

void Write(Transform& t, Channel c, Vector3 v) {
    switch (c) {
        case Channel::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case Channel::Position:
            t.SetPosition(v);
            break;
        case Channel::LocalEuler:
            t.SetLocalEulerAngles(v);
            break;
        case Channel::LocalScale:
            t.SetLocalScale(v);
            break;
    }
}

// An effect: value = start + offset(eased progress), start read when the effect starts.
TweenPtr Effect(Transform* t, Channel channel, float duration, std::function<Vector3(float)> offset) {
    struct State {
        Ref<Transform> ref;
        Vector3 start;
    };
    // One State is shared by the start, update and alive lambdas, so the start value stored by the
    // first is the one the second adds to.
    auto st = std::make_shared<State>(State{Ref<Transform>(t), {}});
    auto tw = TweenManager::Current().Create<FunctionTween>(
        [st, channel](float, bool) {
            if (Transform* tr = st->ref.Get()) st->start = Read(*tr, channel);
        },
        [st, channel, offset = std::move(offset)](float e) {
            // Each write replaces the whole channel with start plus offset, so two effects running
            // on the same channel overwrite each other instead of adding up.
            if (Transform* tr = st->ref.Get()) Write(*tr, channel, st->start + offset(e));
        },
        duration);
    // Linear, because the offset curve already has its own shape and the default ease would bend
    // its timing. The alive check runs in Advance; a sequence moves its items with GotoPosition,
    // which skips that check, so the lambdas above test the handle as well.
    tw->SetTarget(t).SetEase(Ease::Linear).SetAliveCheck([st] { return st->ref.Get() != nullptr; });
    return tw;
}

TweenPtr Punch(Transform* t, Channel channel, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Effect(t, channel, duration, [=](float e) { return punch * PunchCurve(e, vibrato, elasticity); });
}

TweenPtr Shake(Transform* t, Channel channel, float duration, Vector3 strength, int vibrato, float randomness,
               bool fadeOut, unsigned seed) {
    const int jolts = std::max(1, vibrato);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // 0 gives strict alternation and 180 fully random keys. At 90, r is 0.5, so even keys fall in
    // 0..1 on each axis and odd keys in -1..0. The blend never leaves -1..1, which keeps a jolt
    // within strength.
    const float r = std::clamp(randomness / 180.0f, 0.0f, 1.0f);
    // Key offsets: alternating sides blended with random ones; the last key is the rest point.
    std::vector<Vector3> keys(static_cast<size_t>(jolts) + 1);
    // All keys are drawn up front, so playing backwards, looping or jumping to a position shows
    // the same shake.
    for (int k = 0; k < jolts; ++k) {
        float side = (k % 2 == 0) ? 1.0f : -1.0f;
        // A braced list is evaluated left to right, so the draws go to x, y and z in a fixed
        // order. One more or one fewer draw would change the keys after it for a given seed.
        Vector3 d{side * (1.0f - r) + r * unit(rng), side * (1.0f - r) + r * unit(rng),
                  side * (1.0f - r) + r * unit(rng)};
        // With 4 jolts the factors are 1, 0.75, 0.5 and 0.25.
        float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(jolts) : 1.0f;
        keys[static_cast<size_t>(k)] = Vector3::Scale(d, strength) * fade;
    }
    keys.back() = Vector3::Zero();
    return Effect(t, channel, duration, [keys, jolts](float e) {
        float s = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(jolts);
        // With 10 jolts, e = 0.25 gives s = 2.5: segment 2, halfway from key 1 to key 2. At e = 1,
        // s equals jolts, and the min keeps k on the last segment with f = 1.
        int k = std::min(static_cast<int>(s), jolts - 1);
        float f = s - static_cast<float>(k);
        Vector3 from = k == 0 ? Vector3::Zero() : keys[static_cast<size_t>(k - 1)];
        // Segment k goes from the previous key to key k; the final one ends at rest.
        Vector3 to = k == jolts - 1 ? Vector3::Zero() : keys[static_cast<size_t>(k)];
        return Vector3::LerpUnclamped(from, to, f);
    });
}

TweenPtr JumpImpl(Transform* t, Vector3 end, float power, int numJumps, float duration, bool local) {
    struct State {
        Ref<Transform> ref;
        Vector3 start;
    };
    auto st = std::make_shared<State>(State{Ref<Transform>(t), {}});
    const Channel channel = local ? Channel::LocalPosition : Channel::Position;
    // No ease is set here, so the caller's or the default one shapes the travel and the hops
    // together.
    auto tw = TweenManager::Current().Create<FunctionTween>(
        [st, channel](float, bool) {
            if (Transform* tr = st->ref.Get()) st->start = Read(*tr, channel);
        },
        [st, channel, end, power, numJumps](float e) {
            if (Transform* tr = st->ref.Get()) {
                // An overshooting ease carries the point past end, but JumpHeight clamps its
                // progress, so no extra hop is added there.
                Vector3 p = Vector3::LerpUnclamped(st->start, end, e);
                p.y += power * JumpHeight(e, numJumps);
                Write(*tr, channel, p);
            }
        },
        duration);
    tw->SetTarget(t).SetAliveCheck([st] { return st->ref.Get() != nullptr; });
    return tw;
}

// axis returns a reference to one component of a vector, so the same function serves for reading
// and for writing.
template <class F>
std::shared_ptr<ValueTween<float>> Axis(Transform* t, float end, float duration, Channel channel, F axis) {
    return ToOf<float>(
        t,
        [channel, axis](Transform& tr) {
            // v is local. The lambda's deduced return type drops the reference, so a float is
            // returned by value.
            Vector3 v = Read(tr, channel);
            return axis(v);
        },
        [channel, axis](Transform& tr, const float& x) {
            // The vector is read again at each write, so tweens on x and y of the same channel can
            // run together without undoing each other.
            Vector3 v = Read(tr, channel);
            axis(v) = x;
            Write(tr, channel, v);
        },
        end, duration);
}

float& X(Vector3& v) { return v.x; }
float& Y(Vector3& v) { return v.y; }
float& Z(Vector3& v) { return v.z; }

// Sets all three components on each write, so it overrides an Axis tween on the same channel that
// was applied before it.
std::shared_ptr<ValueTween<Vector3>> Whole(Transform* t, Vector3 end, float duration, Channel channel) {
    return ToOf<Vector3>(
        t, [channel](Transform& tr) { return Read(tr, channel); },
        [channel](Transform& tr, const Vector3& v) { Write(tr, channel, v); }, end, duration);
}

}  // namespace

// Each swing is half a sine wave, shrunk by 1 - e so that the curve ends at 0. With vibrato 10 the
// first peak is at e = 0.05, about 0.95, and the first back swing at e = 0.15, about -0.85, or
// -0.425 with elasticity 0.5.
float PunchCurve(float e, int vibrato, float elasticity) {
    e = std::clamp(e, 0.0f, 1.0f);
    const float swings = static_cast<float>(std::max(1, vibrato));
    float s = std::sin(std::numbers::pi_v<float> * swings * e) * (1.0f - e);
    if (s < 0.0f) s *= std::clamp(elasticity, 0.0f, 1.0f);
    return s;
}

// Each hop is a parabola that is 0 at both ends and 1 in the middle, so power is the peak height.
// With two jumps, e = 0.25 gives f = 0.5 and height 1, and e = 0.5 gives f = 0, a landing.
float JumpHeight(float e, int numJumps) {
    const float hops = static_cast<float>(std::max(1, numJumps));
    float s = std::clamp(e, 0.0f, 1.0f) * hops;
    float f = s - std::floor(s);
    if (e >= 1.0f) f = 0.0f;
    return 4.0f * f * (1.0f - f);
}

std::shared_ptr<ValueTween<Vector3>> LocalScale(Transform* t, Vector3 end, float duration) {
    return Whole(t, end, duration, Channel::LocalScale);
}
std::shared_ptr<ValueTween<float>> LocalScale(Transform* t, float uniform, float duration) {
    // The start value comes from x alone and is written to all three axes, so a scale of (1, 2, 1)
    // becomes uniform at the first write.
    return ToOf<float>(
        t, [](Transform& tr) { return tr.LocalScale().x; },
        [](Transform& tr, const float& s) {
            tr.SetLocalScale({s, s, s});
        },
        uniform, duration);
}
std::shared_ptr<ValueTween<float>> LocalScaleX(Transform* t, float end, float duration) {
    return Axis(t, end, duration, Channel::LocalScale, X);
}
std::shared_ptr<ValueTween<float>> LocalScaleY(Transform* t, float end, float duration) {
    return Axis(t, end, duration, Channel::LocalScale, Y);
}
std::shared_ptr<ValueTween<float>> LocalScaleZ(Transform* t, float end, float duration) {
    return Axis(t, end, duration, Channel::LocalScale, Z);
}
std::shared_ptr<ValueTween<Vector3>> LocalMove(Transform* t, Vector3 end, float duration) {
    return Whole(t, end, duration, Channel::LocalPosition);
}
std::shared_ptr<ValueTween<float>> LocalMoveX(Transform* t, float end, float duration) {
    return Axis(t, end, duration, Channel::LocalPosition, X);
}
std::shared_ptr<ValueTween<float>> LocalMoveY(Transform* t, float end, float duration) {
    return Axis(t, end, duration, Channel::LocalPosition, Y);
}
std::shared_ptr<ValueTween<float>> LocalMoveZ(Transform* t, float end, float duration) {
    return Axis(t, end, duration, Channel::LocalPosition, Z);
}
std::shared_ptr<ValueTween<Vector3>> Move(Transform* t, Vector3 end, float duration) {
    return Whole(t, end, duration, Channel::Position);
}
std::shared_ptr<ValueTween<float>> MoveX(Transform* t, float end, float duration) {
    return Axis(t, end, duration, Channel::Position, X);
}
std::shared_ptr<ValueTween<float>> MoveY(Transform* t, float end, float duration) {
    return Axis(t, end, duration, Channel::Position, Y);
}
std::shared_ptr<ValueTween<float>> MoveZ(Transform* t, float end, float duration) {
    return Axis(t, end, duration, Channel::Position, Z);
}

std::shared_ptr<ValueTween<Vector3>> Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    auto tw = TweenManager::Current().Create<RotationTween>(t, euler, duration, mode, false);
    // RotationTween is not built through ToOf, so the target and alive check are set here. The
    // lambda keeps a handle rather than t, which may dangle later.
    Ref<Transform> ref(t);
    tw->SetTarget(t).SetAliveCheck([ref] { return ref.Get() != nullptr; });
    return tw;
}
std::shared_ptr<ValueTween<Vector3>> LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    auto tw = TweenManager::Current().Create<RotationTween>(t, euler, duration, mode, true);
    Ref<Transform> ref(t);
    tw->SetTarget(t).SetAliveCheck([ref] { return ref.Get() != nullptr; });
    return tw;
}

TweenPtr PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalPosition, punch, duration, vibrato, elasticity);
}
// The punch is added to the local Euler angles component by component, not composed as a rotation.
TweenPtr PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalEuler, punch, duration, vibrato, elasticity);
}
TweenPtr PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalScale, punch, duration, vibrato, elasticity);
}
TweenPtr ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                       unsigned seed) {
    return Shake(t, Channel::LocalPosition, duration, strength, vibrato, randomness, fadeOut, seed);
}
TweenPtr ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                       unsigned seed) {
    return Shake(t, Channel::LocalEuler, duration, strength, vibrato, randomness, fadeOut, seed);
}
TweenPtr LocalJump(Transform* t, Vector3 end, float power, int numJumps, float duration) {
    return JumpImpl(t, end, power, numJumps, duration, true);
}
TweenPtr Jump(Transform* t, Vector3 end, float power, int numJumps, float duration) {
    return JumpImpl(t, end, power, numJumps, duration, false);
}

}  // namespace tween
