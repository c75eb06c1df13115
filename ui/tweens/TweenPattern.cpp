/*
 * Builds the common delay-and-loop sequence and releases held tweens.
 */
#include "ui/tweens/TweenPattern.h"

#include <utility>

#include "platform/tween/Tweens.h"

namespace uitweens {

tween::SequencePtr BuildPatternSequence(const tween::TweenPtr& t, const PatternTiming& timing) {
    tween::SequencePtr seq = tween::NewSequence();
    seq->SetDelay(timing.initialDelay);
    if (timing.loop) {
        seq->PrependInterval(timing.loopDuration);
        // Runs beside the interval, not after it: an interval of 1 and a tween of 0.5 make a cycle
        // of 1, not 1.5.
        seq->Join(t);
        seq->SetLoops(-1, timing.loopType);
    } else {
        seq->Append(t);
    }
    return seq;
}

void KillHeld(tween::SequencePtr& held, bool complete) {
    // Emptied before Kill, so a handle that a callback stores during the kill is not wiped.
    tween::SequencePtr s = std::move(held);
    held.reset();
    if (s) s->Kill(complete);
}

void KillHeld(tween::TweenPtr& held, bool complete) {
    tween::TweenPtr s = std::move(held);
    held.reset();
    if (s) s->Kill(complete);
}

}  // namespace uitweens
