#pragma once
// Template of the grimoire keys mini-game.
namespace engine {
class Engine;
}

namespace GrimoireTemplates {

inline constexpr const char* kOpenGrimoire = "Prefabs/Tasks/OpenGrimoireTaskWidget";

void Register(engine::Engine& engine);

}  // namespace GrimoireTemplates
