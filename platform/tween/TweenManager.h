#pragma once

#include <memory>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace tween {

// Owns and advances the running tweens, in creation order. Tweens created while an update runs
// are first advanced by the next update. One manager is current at a time (the engine loop's);
// the factories of Tweens.h create into it.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager the factories use: one made current by SetCurrent (tests without an engine),
    // else the current engine's (see TweenSystem), else a process-wide default.
    static TweenManager& Current();
    static void SetCurrent(TweenManager* manager);

    template <class T, class... Args>
    std::shared_ptr<T> Create(Args&&... args) {
        std::shared_ptr<T> t(new T(std::forward<Args>(args)...));
        Adopt(t);
        return t;
    }
    std::shared_ptr<Sequence> CreateSequence();

    // Advances every running top-level tween by the scaled or unscaled delta of its choice.
    void Update(float scaledDelta, float unscaledDelta);

    // Each returns how many top-level tweens it touched.
    int KillAll(bool complete = false);
    int Kill(const void* target, bool complete = false);
    int Complete(const void* target);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

    Ease defaultEase = kDefaultEase;

private:
    void Adopt(const TweenPtr& t);
    void Sweep();
    std::vector<TweenPtr> Snapshot(const void* target, bool any) const;

    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> pending_;
    int updateDepth_ = 0;
};

}  // namespace tween
