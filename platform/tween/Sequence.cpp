/*
 * Plays a list of tweens and callbacks against one clock, while being a tween itself. Placing an
 * item adds it to items_ and stretches the duration; once the sequence has started or been killed,
 * placing leaves the timeline as it is. On each step the base class's cycle logic calls Apply,
 * which turns eased progress into a time, and Evaluate then moves the items to their local
 * positions and fires the callbacks crossed since lastTime_. Kill, Complete and Goto return early
 * for a placed tween, so its position follows this clock.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <limits>

#include "platform/tween/TweenManager.h"

namespace tween {

Sequence::Sequence() : Tween(0.0f) {}

bool Sequence::Placeable(const TweenPtr& t) const {
    return !killed_ && !Started() && t && t.get() != this && t->IsActive() && !t->inSequence_ && !t->Started();
}

float Sequence::Length(const TweenPtr& t) const { return static_cast<float>(t->TotalLength()); }

void Sequence::Place(float at, const TweenPtr& t) {
    t->inSequence_ = true;
    // An endless tween has an infinite TotalLength, which would make the sequence's duration
    // infinite too, so it plays once.
    if (t->loops_ < 0) t->loops_ = 1;
    at = std::max(0.0f, at);
    items_.push_back(Item{at, t, nullptr});
    lastPlacedStart_ = at;
    SetDurationInternal(std::max(Duration(false), at + Length(t)));
}

void Sequence::Shift(float by) {
    for (auto& item : items_) item.start += by;
    SetDurationInternal(Duration(false) + by);
}

Sequence& Sequence::Append(const TweenPtr& t) {
    if (Placeable(t)) Place(Duration(false), t);
    return *this;
}

Sequence& Sequence::Prepend(const TweenPtr& t) {
    if (!Placeable(t)) return *this;
    Shift(Length(t));
    Place(0.0f, t);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& t) {
    if (Placeable(t)) Place(lastPlacedStart_, t);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const TweenPtr& t) {
    if (Placeable(t)) Place(atPosition, t);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (killed_ || Started()) return *this;
    lastPlacedStart_ = Duration(false);
    SetDurationInternal(Duration(false) + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (killed_ || Started()) return *this;
    Shift(std::max(0.0f, seconds));
    lastPlacedStart_ = 0.0f;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) { return InsertCallback(Duration(false), std::move(cb)); }

Sequence& Sequence::InsertCallback(float atPosition, Callback cb) {
    if (killed_ || Started() || !cb) return *this;
    atPosition = std::max(0.0f, atPosition);
    items_.push_back(Item{atPosition, nullptr, std::move(cb)});
    SetDurationInternal(std::max(Duration(false), atPosition));
    return *this;
}

// Lengthens the timeline instead of setting delay_, so two calls add both intervals.
Tween& Sequence::SetDelay(float seconds) {
    PrependInterval(seconds);
    return *this;
}

void Sequence::Evaluate(float time, bool forward) {
    const double prev = lastTime_;
    const double now = time;
    lastTime_ = now;
    auto visit = [&](Item& item) {
        if (killed_) return;
        if (item.tween) {
            Tween& t = *item.tween;
            double local = now - item.start;
            if (local < 0.0) {
                if (t.Started() && t.position_ > 0.0) t.GotoPosition(0.0);
                return;
            }
            // The sequence's clock is a float sum of its items' times: within its rounding of an
            // item's end, the item is at its end.
            const double roundoff = 4.0 * std::numeric_limits<float>::epsilon() * std::max(1.0, now);
            if (local >= t.TotalLength() - roundoff) local = t.TotalLength();
            // An item already resting there is not applied again, so it cannot override a
            // neighbour on the same value.
            if (t.Started() && t.position_ == local && (local == 0.0 || local == t.TotalLength())) return;
            t.GotoPosition(local);
            return;
        }
        const double at = item.start;
        // Half-open bounds: a step ending exactly on a callback fires it and the next step the
        // same way does not. Steps 0.4 to 0.5 and 0.5 to 0.6 fire a callback at 0.5 once.
        bool crossed = forward ? (prev < at && at <= now) : (now <= at && at < prev);
        if (crossed) {
            auto cb = item.callback;
            cb();
        }
    };
    if (forward) {
        for (size_t i = 0; i < items_.size(); ++i) visit(items_[i]);
    } else {
        for (size_t i = items_.size(); i-- > 0;) visit(items_[i]);
    }
}

void Sequence::Apply(float eased, int64_t cycle, bool reversed) {
    const float length = Duration(false);
    // An overshooting ease is held at the timeline's ends.
    float time = std::clamp(eased * length, 0.0f, length);
    // A reversed cycle keeps lastTime_ where the forward one left it, so its falling times visit
    // the items last to first.
    if (cycle != appliedCycle_) {
        const bool first = appliedCycle_ < 0;
        appliedCycle_ = cycle;
        if (!reversed) {
            // A forward cycle starts from the beginning: put every started item back at its
            // start (last placed first), then run forward so callbacks at 0 fire.
            if (!first)
                for (size_t i = items_.size(); i-- > 0;)
                    if (items_[i].tween && items_[i].tween->Started() && items_[i].tween->position_ > 0.0)
                        items_[i].tween->GotoPosition(0.0);
            lastTime_ = -1.0;
        }
    }
    const bool forward = static_cast<double>(time) >= lastTime_;
    Evaluate(time, forward);
}

}  // namespace tween
