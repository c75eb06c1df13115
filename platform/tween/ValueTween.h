#pragma once

#include <functional>
#include <utility>

#include "platform/tween/Tween.h"

namespace tween {

class TweenManager;

// Interpolation of a value type; the default needs +, - and * float (float, vectors, colours).
template <class T>
struct ValueTraits {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    // Offset of `cycles` whole cycles, for Incremental loops.
    static T Increment(const T& a, const T& b, float cycles) { return (b - a) * cycles; }
    static T Add(const T& a, const T& b) { return a + b; }
};

// Tween of one value through a getter and a setter. Without a from-value the start is read
// from the getter when the tween starts (after its delay).
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // Start at `from`; by default the value is set to it at once.
    ValueTween& From(const T& from, bool applyNow = true) {
        if (!IsActive() || Started()) return *this;
        start_ = from;
        hasFrom_ = true;
        if (applyNow && setter_) setter_(from);
        return *this;
    }
    // The end is relative to the start value.
    ValueTween& SetRelative(bool relative = true) {
        if (IsActive() && !Started()) relative_ = relative;
        return *this;
    }

    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

protected:
    friend class TweenManager;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

    void Startup() override {
        if (!hasFrom_ && getter_) start_ = getter_();
        if (relative_) end_ = ValueTraits<T>::Add(start_, end_);
    }

    void Apply(float eased, int64_t cycle, bool) override {
        if (!setter_) return;
        T v = ValueTraits<T>::Lerp(start_, end_, eased);
        if (GetLoopType() == LoopType::Incremental && cycle > 0)
            v = ValueTraits<T>::Add(v, ValueTraits<T>::Increment(start_, end_, static_cast<float>(cycle)));
        setter_(v);
    }

    Getter getter_;
    Setter setter_;
    T start_{};
    T end_{};
    bool hasFrom_ = false;
    bool relative_ = false;
};

// A tween that applies nothing: an interval, or a delayed call through its completion callback.
class CallTween : public Tween {
protected:
    friend class TweenManager;
    explicit CallTween(float duration) : Tween(duration) {}
    void Apply(float, int64_t, bool) override {}
};

// A tween driven by a function of eased progress (effects such as punch, shake and jump).
class FunctionTween : public Tween {
public:
    using Fn = std::function<void(float eased, bool starting)>;

protected:
    friend class TweenManager;
    FunctionTween(Fn startup, std::function<void(float)> apply, float duration)
        : Tween(duration), startup_(std::move(startup)), apply_(std::move(apply)) {}
    void Startup() override {
        if (startup_) startup_(0.0f, true);
    }
    void Apply(float eased, int64_t, bool) override {
        if (apply_) apply_(eased);
    }
    Fn startup_;
    std::function<void(float)> apply_;
};

}  // namespace tween
