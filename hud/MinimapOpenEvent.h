#pragma once
#include "core/GameEvent.h"

// The minimap widget was shown.
struct MinimapOpenEvent : GameEvent {};
