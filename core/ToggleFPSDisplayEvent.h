#pragma once
#include "core/GameEvent.h"

// Shows or hides the frame-rate counter.
struct ToggleFPSDisplayEvent : GameEvent {
    bool shouldRender = false;
};
