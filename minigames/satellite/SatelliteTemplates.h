#pragma once
// Template of the crashed satellite mini-game.
namespace engine {
class Engine;
}

namespace SatelliteTemplates {

inline constexpr const char* kName = "CrashedSateliteTaskWidget";

void Register(engine::Engine& engine);

}  // namespace SatelliteTemplates
