#pragma once
// The player figure's part of a bench run: a soft cast, a bite 3 s later and the hook 1 s after.
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace animation {
class Animator;
}

engine::Routine BenchCastBiteHook(engine::Ref<animation::Animator> playerAnim);
