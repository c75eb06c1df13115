/*
 * Shortcuts that look up the current manager at each call. A delayed call is a tween that applies
 * no value and carries its callback as the completion callback.
 */
#include "platform/tween/Tweens.h"

namespace tween {

namespace {
class DelayedCallTween : public CallTween {
public:
    // The flag has no public setter, so a subclass sets it; the constructor is public for Create
    // to reach.
    explicit DelayedCallTween(float seconds) : CallTween(seconds) { delayedCall_ = true; }
};
}  // namespace

TweenPtr DelayedCall(float seconds, Tween::Callback callback, bool unscaledTime) {
    auto& m = TweenManager::Current();
    auto t = m.Create<DelayedCallTween>(seconds);
    t->SetUpdate(unscaledTime).SetEase(Ease::Linear).OnComplete(std::move(callback));
    return t;
}

int Kill(const void* target, bool complete) { return TweenManager::Current().Kill(target, complete); }
int Complete(const void* target) { return TweenManager::Current().Complete(target); }
int KillAll(bool complete) { return TweenManager::Current().KillAll(complete); }

}  // namespace tween
