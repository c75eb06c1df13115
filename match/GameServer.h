#pragma once
// The server side of a match has no logic in the client: this service exists and does nothing.
#include "core/Singleton.h"

class GameServer : public Singleton<GameServer> {};
