#pragma once
// Implemented by components on an animator's object that take its clips' events: return true
// when the event's functionName is one of theirs.
#include "platform/animation/AnimationClip.h"

namespace animation {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const AnimationEvent& e) = 0;
};

}  // namespace animation
