#pragma once
// What the fishing button tells the fishing state and the reel game.
#include "core/GameEvent.h"

struct FishingButtonPressed : GameEvent {};
struct FishingButtonHold : GameEvent {};
struct FishingButtonRelease : GameEvent {};
