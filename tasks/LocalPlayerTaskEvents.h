#pragma once
// Raised just before a task and its steps go (a reset, a replaced or a removed player): whatever
// holds the task lets go of it.
#include "core/GameEvent.h"

class LocalPlayerTask;

struct LocalPlayerTaskGoneEvent : GameEvent {
    const LocalPlayerTask* task = nullptr;
};
