#pragma once
// Exit direction of a teleporter pad.
#include <cstdint>

enum class LocalMapTeleporterDirection : int32_t { North = 0, South = 1, East = 2, West = 3 };
