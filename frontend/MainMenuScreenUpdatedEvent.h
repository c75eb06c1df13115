#pragma once
#include <string>

#include "core/GameEvent.h"

// The main menu has just shown the screen of that key.
struct MainMenuScreenUpdatedEvent : GameEvent {
    std::string screenName;
};
