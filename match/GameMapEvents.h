#pragma once
// Match events raised by the map and its objects; each points at the live scene object.
#include "core/GameEvent.h"

class GameMap;
class CamerasRoomCameraNetwork;
class LocalMapSabotage;

struct GameMapUpdatedEvent : GameEvent {
    GameMap* map = nullptr;
};

struct GameMapCameraNetworkActivatedEvent : GameEvent {
    CamerasRoomCameraNetwork* cameraNetwork = nullptr;
};

struct GameMapCameraNetworkDeactivatedEvent : GameEvent {
    CamerasRoomCameraNetwork* cameraNetwork = nullptr;
};

struct GameMapSabotageTriggeredEvent : GameEvent {
    LocalMapSabotage* sabotage = nullptr;
};

struct GameMapSabotageDeactivatedEvent : GameEvent {
    LocalMapSabotage* sabotage = nullptr;
};
