#pragma once
// The packaged maps, "Prefabs/Maps/<sku>", each built from its layout document "Maps/<sku>".
#include <string>

#include "platform/engine/Result.h"
#include "world/MapLayout.h"

namespace engine {
class Engine;
}

namespace WorldMapTemplates {

inline constexpr const char* kFolder = "Prefabs/Maps/";
inline constexpr const char* kPackagedMaps[] = {"map-spaceship", "map-hauntedmansion", "map-hangout", "map-fishing"};

// Reads and checks the layout document of a map from the engine's resources.
engine::Result<MapLayout> LoadLayout(engine::Engine& engine, const std::string& sku);
// Registers the template of one map from its document; a missing or faulty document is logged
// with its file and path and no template is registered. Nothing when registered already.
bool RegisterMap(engine::Engine& engine, const std::string& sku);
// The packaged maps, and the scene that hooks a built map's objects into the match's map.
void Register(engine::Engine& engine);

}  // namespace WorldMapTemplates
