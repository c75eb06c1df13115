#pragma once
// The match's map as the world objects need it.
#include <string>

class GameMap;

namespace CurrentMap {
// The current runner's map, or nullptr.
GameMap* Map();
// The sku of the current map's game data; empty without a runner, a map or its data.
std::string Sku();
// The sku of the map data with that id; empty when unknown.
std::string SkuOf(int mapId);
}  // namespace CurrentMap
