#pragma once
// Raised at every opening of a task or repair widget.
#include "core/GameEvent.h"

struct TaskOpenEvent : GameEvent {};
