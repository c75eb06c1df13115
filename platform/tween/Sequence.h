#pragma once

#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace tween {

// A timeline of tweens, intervals and callbacks placed at times. Its own ease (linear unless
// set) shapes the whole timeline; its delay is a leading interval that belongs to every cycle.
// Items are placed before the sequence first runs; placing later does nothing.
class Sequence : public Tween {
public:
    // At the current end.
    Sequence& Append(const TweenPtr& t);
    // At time 0, pushing every placed item later by its length.
    Sequence& Prepend(const TweenPtr& t);
    // At the start time of the most recently placed item.
    Sequence& Join(const TweenPtr& t);
    // At an absolute time.
    Sequence& Insert(float atPosition, const TweenPtr& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback cb);
    Sequence& InsertCallback(float atPosition, Callback cb);

    // A sequence's delay is a prepended interval.
    Tween& SetDelay(float seconds) override;

    size_t ItemCount() const { return items_.size(); }

protected:
    Sequence();
    void Apply(float eased, int64_t cycle, bool reversed) override;
    Ease FallbackEase() const override { return Ease::Linear; }

private:
    friend class TweenManager;

    struct Item {
        float start = 0.0f;
        TweenPtr tween;  // empty for a callback
        Callback callback;
    };

    bool Placeable(const TweenPtr& t) const;
    void Place(float at, const TweenPtr& t);
    void Shift(float by);
    void Evaluate(float time, bool forward);
    float Length(const TweenPtr& t) const;

    std::vector<Item> items_;
    float lastPlacedStart_ = 0.0f;
    double lastTime_ = 0.0;
    int64_t appliedCycle_ = -1;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace tween
