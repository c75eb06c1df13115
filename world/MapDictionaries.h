/*
 * Names the lookup tables of a map: rooms by room type, doors, vents and camera networks by a
 * one-byte number, task triggers by a string.
 */
#pragma once
// The tables a map keeps of its objects, filled when the map is built.
#include <cstdint>
#include <string>

#include "core/serialization/SerializedDictionary.h"
#include "platform/engine/Ref.h"
#include "world/GameRoomType.h"

// Declarations are enough to name these types in the tables; code that uses the objects needs
// their full headers.
class LocalMapRoom;
class LocalMapDoor;
class LocalMapVent;
class CamerasRoomCameraNetwork;
class LocalMapTaskTrigger;

using RoomDictionary = SerializedDictionary<GameRoomType, engine::Ref<LocalMapRoom>>;
using DoorDictionary = SerializedDictionary<uint8_t, engine::Ref<LocalMapDoor>>;
using VentDictionary = SerializedDictionary<uint8_t, engine::Ref<LocalMapVent>>;
using CameraNetworkDictionary = SerializedDictionary<uint8_t, engine::Ref<CamerasRoomCameraNetwork>>;
using TaskTriggerDictionary = SerializedDictionary<std::string, engine::Ref<LocalMapTaskTrigger>>;
