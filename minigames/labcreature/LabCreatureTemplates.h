#pragma once
// Template of the lab creature mini-game.
namespace engine {
class Engine;
}

namespace LabCreatureTemplates {

inline constexpr const char* kName = "LabCreatureTaskWidget";

void Register(engine::Engine& engine);

}  // namespace LabCreatureTemplates
