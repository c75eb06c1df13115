#pragma once
// The cameras-room viewer was opened or closed; the network it shows changed (declared, raised by
// nothing).
#include "core/GameEvent.h"

struct CamerasRoomOpenedEvent : GameEvent {};
struct CamerasRoomClosed : GameEvent {};
struct CamerasRoomNetworkUpdatedEvent : GameEvent {
    int newNetworkdId = 0;
    int oldNetwordId = 0;
};
