#include "hud/HintStep.h"

#include "platform/engine/Time.h"

void HintStep::WaitForCompletion() { waitStartedAt_ = engine::Time::Current().GameTime(); }

float HintStep::WaitedFor() const { return engine::Time::Current().GameTime() - waitStartedAt_; }
