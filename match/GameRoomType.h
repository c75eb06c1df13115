#pragma once
// Kinds of rooms a map keeps by type (a byte on the wire).
#include <cstdint>

enum class GameRoomType : uint8_t { Lobby = 0, Spawn = 1, Meeting = 2 };
