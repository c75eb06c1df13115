#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace tween {

class Sequence;
class TweenManager;

// How the cycles of a looping tween follow each other.
enum class LoopType { Restart, Yoyo, Incremental };

// One timeline: an optional delay, then `loops` cycles of `duration` seconds (-1 = endless).
// Created through the factories of Tweens.h, owned by a TweenManager (or by the Sequence it was
// placed in) and referenced by shared handles; a handle stays valid after the tween is killed and
// every operation on a dead tween does nothing.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings: meant to be chained right after creation.
    virtual Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);
    Tween& SetEase(EaseCurve curve);
    Tween& SetUpdate(bool unscaledTime);
    // Identity used by the by-target operations of the manager (an image, a transform...).
    Tween& SetTarget(const void* target);
    // The tween kills itself (without completing) at its next update once this returns false.
    Tween& SetAliveCheck(std::function<bool()> alive);
    Tween& OnUpdate(Callback cb);
    Tween& OnComplete(Callback cb);
    Tween& OnKill(Callback cb);

    // Kill with completion: a finite tween jumps to its end (end values, completion callback);
    // an endless one stops where it is. Both then run the kill callback. Killing a tween that is
    // already dead, or that sits inside a sequence, does nothing.
    void Kill(bool complete = false);
    // Finite tween: jump to the end and complete (then it is discarded). Endless: nothing.
    void Complete();
    // Moves the timeline to `position` seconds (delay included), applying values.
    void Goto(float position);

    bool IsActive() const { return !killed_; }
    bool IsComplete() const { return completed_; }
    bool IsInfinite() const { return loops_ < 0; }
    bool IsUnscaled() const { return unscaled_; }
    bool IsDelayedCall() const { return delayedCall_; }
    bool InSequence() const { return inSequence_; }
    const void* Target() const { return target_; }
    float Duration(bool includeLoops = true) const;
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    // Position on the timeline in seconds, delay included.
    float Elapsed() const { return static_cast<float>(position_); }

protected:
    explicit Tween(float duration);

    // Once, when the timeline first leaves the delay: capture start values.
    virtual void Startup() {}
    // Apply eased progress `eased` of cycle `cycle`; `reversed` on the backward cycles of a yoyo.
    virtual void Apply(float eased, int64_t cycle, bool reversed) = 0;
    // Ease of a tween left at Unset: the manager's default, or linear for a sequence.
    virtual Ease FallbackEase() const;

    float EasedProgress(float t) const;
    void SetDurationInternal(float d) { duration_ = d; }
    bool Started() const { return started_; }
    void FireUpdate();

private:
    friend class Sequence;
    friend class TweenManager;

    double TotalLength() const;
    void GotoPosition(double p);
    void ApplyCycle(int64_t cycle, float u);
    void KillInternal();
    void Advance(float dt);

    Ease managerEase_ = kDefaultEase;  // the manager's default when the tween was made
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Unset;
    float overshoot_ = kDefaultOvershoot;
    float period_ = kDefaultPeriod;
    EaseCurve curve_;
    bool unscaled_ = false;
    const void* target_ = nullptr;
    std::function<bool()> alive_;
    Callback onUpdate_, onComplete_, onKill_;

    double position_ = 0.0;
    int64_t lastCycle_ = -1;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool inSequence_ = false;
    bool updating_ = false;

protected:
    bool delayedCall_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace tween
