#pragma once
// Template of the light switches mini-game.
namespace engine {
class Engine;
}

namespace LightsTemplates {

inline constexpr const char* kTurnLights = "Prefabs/Tasks/TurnLightsTaskWidget";

void Register(engine::Engine& engine);

}  // namespace LightsTemplates
