#pragma once
// Template of the rocket landing mini-game.
namespace engine {
class Engine;
}

namespace LandRocketTemplates {

inline constexpr const char* kName = "LandRocketTaskWidget";

void Register(engine::Engine& engine);

}  // namespace LandRocketTemplates
