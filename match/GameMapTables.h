/*
 * Names the table types that GameMap fills while building and reads when a server call carries an
 * id. Rooms are keyed by room type, task triggers by text, and doors, vents, camera networks and
 * sabotage points by the byte id used in the server's calls.
 */
#pragma once
// The tables a map keeps of its scene objects, filled when the map is built.
#include <cstdint>
#include <string>

#include "core/serialization/SerializedDictionary.h"
#include "match/GameRoomType.h"
#include "platform/engine/Ref.h"

// Forward declarations are enough because the tables hold engine references to these classes; code
// that uses an entry's members must include that class's own header.
class LocalMapRoom;
class LocalMapDoor;
class LocalMapVent;
class CamerasRoomCameraNetwork;
class LocalMapSabotage;
class LocalMapTaskTrigger;

using RoomDictionary = SerializedDictionary<GameRoomType, engine::Ref<LocalMapRoom>>;
using DoorDictionary = SerializedDictionary<uint8_t, engine::Ref<LocalMapDoor>>;
using VentDictionary = SerializedDictionary<uint8_t, engine::Ref<LocalMapVent>>;
using CameraNetworkDictionary = SerializedDictionary<uint8_t, engine::Ref<CamerasRoomCameraNetwork>>;
using SabotageDictionary = SerializedDictionary<uint8_t, engine::Ref<LocalMapSabotage>>;
using TaskTriggerDictionary = SerializedDictionary<std::string, engine::Ref<LocalMapTaskTrigger>>;
