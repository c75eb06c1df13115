#pragma once

#include <memory>
#include <utility>

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace tween {

// Tween of any value through a getter and a setter, in the current manager.
template <class T>
std::shared_ptr<ValueTween<T>> To(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter, T end,
                                  float duration) {
    return TweenManager::Current().Create<ValueTween<T>>(std::move(getter), std::move(setter), std::move(end),
                                                         duration);
}

// An empty sequence in the current manager.
inline SequencePtr NewSequence() { return TweenManager::Current().CreateSequence(); }

// Calls `callback` after `seconds`; unscaled (real) time unless told otherwise. Completing it
// runs the call at once; killing it drops the call.
TweenPtr DelayedCall(float seconds, Tween::Callback callback, bool unscaledTime = true);

// Kill every tween of a target; complete them; kill all.
int Kill(const void* target, bool complete = false);
int Complete(const void* target);
int KillAll(bool complete = false);

}  // namespace tween
