#pragma once
// The cameras-room viewer was opened or closed.
#include "core/GameEvent.h"

struct CamerasRoomOpenedEvent : GameEvent {};
struct CamerasRoomClosed : GameEvent {};
