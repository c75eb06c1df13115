/*
 * Keeps a tween's position on a line made of the delay followed by its loops, and turns it into
 * eased progress. Advance, Kill, Complete and Goto all lead to GotoPosition, which runs Startup
 * once after the delay, finds the cycle and calls Apply through ApplyCycle, then fires the
 * callbacks. Apply and callbacks may kill the tween, so killed_ is tested again after them. A
 * killed tween ignores its setters.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/tween/TweenManager.h"

namespace tween {

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween& Tween::SetDelay(float seconds) {
    if (!killed_ && !started_) delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (killed_) return *this;
    // Any negative count means endless, and 0 counts as one run.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    if (inSequence_ && loops_ < 0) loops_ = 1;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (killed_) return *this;
    ease_ = ease;
    overshoot_ = overshoot;
    period_ = period;
    // EasedProgress prefers curve_, so an old curve would hide the new ease.
    curve_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    if (killed_) return *this;
    ease_ = Ease::Custom;
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (!killed_) unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (!killed_) target_ = target;
    return *this;
}

Tween& Tween::SetAliveCheck(std::function<bool()> alive) {
    if (!killed_) alive_ = std::move(alive);
    return *this;
}

Tween& Tween::OnUpdate(Callback cb) {
    if (!killed_) onUpdate_ = std::move(cb);
    return *this;
}

Tween& Tween::OnComplete(Callback cb) {
    if (!killed_) onComplete_ = std::move(cb);
    return *this;
}

Tween& Tween::OnKill(Callback cb) {
    if (!killed_) onKill_ = std::move(cb);
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

double Tween::TotalLength() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

Ease Tween::FallbackEase() const { return managerEase_; }

float Tween::EasedProgress(float t) const {
    if (curve_) return curve_(t);
    Ease e = ease_ == Ease::Unset || ease_ == Ease::Custom ? FallbackEase() : ease_;
    return Evaluate(e, t, overshoot_, period_);
}

void Tween::FireUpdate() {
    if (onUpdate_ && !killed_) {
        // The copy keeps the callable alive if the callback replaces onUpdate_ or kills the tween,
        // which clears it.
        auto cb = onUpdate_;
        cb();
    }
}

void Tween::ApplyCycle(int64_t cycle, float u) {
    bool reversed = loopType_ == LoopType::Yoyo && (cycle % 2) == 1;
    // Mirrored before easing, so the way back retraces the same curve: u = 0.25 in cycle 1 gives t
    // = 0.75.
    float t = reversed ? 1.0f - u : u;
    Apply(EasedProgress(t), cycle, reversed);
}

void Tween::GotoPosition(double p) {
    if (killed_) return;
    const double total = TotalLength();
    p = std::clamp(p, 0.0, total);
    position_ = p;
    if (p < delay_) {
        if (started_) {
            // Rewound into the delay (a sequence restarting): show the start.
            ApplyCycle(0, 0.0f);
            lastCycle_ = -1;
            completed_ = false;
        }
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
        if (killed_) return;
    }
    const double q = p - delay_;
    int64_t cycle = 0;
    float u = 1.0f;
    // Zero length would divide by zero below, so it goes straight to the end of the last cycle.
    if (duration_ <= 0.0f) {
        cycle = loops_ > 0 ? loops_ - 1 : 0;
    } else {
        // With duration 2 and three loops, q = 5 gives cycle 2 at u = 0.5, q = 4 gives the end of
        // cycle 1, and q = 6 the end of cycle 2.
        double c = std::floor(q / duration_);
        if (loops_ >= 0 && c >= loops_) {
            cycle = loops_ - 1;
        } else {
            cycle = static_cast<int64_t>(c);
            u = static_cast<float>((q - c * duration_) / duration_);
            // Exactly on a cycle boundary: the end of the cycle just run.
            if (u <= 0.0f && cycle > 0) {
                --cycle;
                u = 1.0f;
            }
        }
    }
    // A step over a boundary first shows the end of the cycle it leaves. Whole cycles skipped in
    // between are not applied.
    if (lastCycle_ >= 0 && cycle > lastCycle_) ApplyCycle(lastCycle_, 1.0f);
    if (killed_) return;
    ApplyCycle(cycle, u);
    lastCycle_ = cycle;
    FireUpdate();
    if (killed_) return;
    const bool atEnd = loops_ >= 0 && p >= total;
    if (atEnd && !completed_) {
        completed_ = true;
        if (onComplete_) {
            auto cb = onComplete_;
            cb();
        }
        // A tween in a sequence stays alive, so the timeline can rewind it and complete it again.
        if (!inSequence_) KillInternal();
    } else if (!atEnd) {
        completed_ = false;
    }
}

void Tween::KillInternal() {
    if (killed_) return;
    // Set before the callback, so a kill from inside it returns at once.
    killed_ = true;
    if (onKill_) {
        auto cb = std::move(onKill_);
        onKill_ = nullptr;
        cb();
    }
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
}

void Tween::Advance(float dt) {
    if (killed_) return;
    if (alive_ && !alive_()) {
        KillInternal();
        return;
    }
    GotoPosition(position_ + static_cast<double>(std::max(0.0f, dt)));
}

void Tween::Kill(bool complete) {
    if (killed_ || inSequence_) return;
    // A callback may drop the last other owner; this keeps the object alive until the method
    // returns.
    auto keep = shared_from_this();
    if (complete && loops_ >= 0) {
        GotoPosition(TotalLength());
        if (killed_) return;
    }
    KillInternal();
}

// Does nothing for endless loops, whereas Kill(true) still kills those.
void Tween::Complete() {
    if (killed_ || inSequence_ || loops_ < 0) return;
    auto keep = shared_from_this();
    GotoPosition(TotalLength());
}

// The position counts from the start of the delay.
void Tween::Goto(float position) {
    if (killed_ || inSequence_) return;
    auto keep = shared_from_this();
    GotoPosition(std::max(0.0f, position));
}

}  // namespace tween
