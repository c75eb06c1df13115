#pragma once
// Stand-in scenes of the packaged maps, "Prefabs/Maps/<sku>": a lobby, a spawn and a meeting room
// with spawn points, and one task console per trigger the map's tasks name.
#include <string>

namespace engine {
class Engine;
}

namespace WorldMapTemplates {

inline constexpr const char* kFolder = "Prefabs/Maps/";

// Registers the template of one map; nothing when it is registered already.
void RegisterMap(engine::Engine& engine, const std::string& sku);
// The packaged maps.
void Register(engine::Engine& engine);

}  // namespace WorldMapTemplates
