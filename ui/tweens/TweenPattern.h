#pragma once
// The sequence shape shared by the editor-configured tween components: a leading delay, then the
// tween; when looping, an extra interval per cycle and endless cycles.
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace uitweens {

struct PatternTiming {
    float initialDelay = 0;
    bool loop = false;
    float loopDuration = 0;
    tween::LoopType loopType = tween::LoopType::Restart;
};

// Builds the sequence around `t` (whose own delay is already set). Without a loop the tween runs
// after initialDelay; with one, each cycle lasts max(initialDelay + loopDuration, tween delay +
// duration) and the tween runs from its own delay after the cycle's start.
tween::SequencePtr BuildPatternSequence(const tween::TweenPtr& t, const PatternTiming& timing);

// Kills `held` with completion and clears it (at most one running sequence per component).
void KillHeld(tween::SequencePtr& held, bool complete = true);
void KillHeld(tween::TweenPtr& held, bool complete = true);

}  // namespace uitweens
