#pragma once
// The map's meeting object was used by a living local player off its cooldown: the emergency
// button panel opens.
#include "core/GameEvent.h"

struct MeetingTriggerUsedEvent : GameEvent {};
