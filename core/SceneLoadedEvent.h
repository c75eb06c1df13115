#pragma once
#include <string>

#include "core/GameEvent.h"

// Raised after every scene change once the new scene is active.
struct SceneLoadedEvent : GameEvent {
    std::string name;
};
