#pragma once
#include "core/GameEvent.h"

// A match server accepted the connection (true), or a join or connection attempt failed.
struct ConnectionStatusEvent : GameEvent {
    bool success = false;
};
