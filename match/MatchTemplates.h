#pragma once
// Registers the network manager's template and the templates of the three networked objects.
namespace engine {
class Engine;
}

namespace MatchTemplates {

inline constexpr const char* kMap = "Prefabs/Network/GameMap";
inline constexpr const char* kPlayer = "Prefabs/Network/GamePlayer";
inline constexpr const char* kRunner = "Prefabs/Network/GameRunner";
// Radius of a player's solid body against the walls, in world units.
inline constexpr float kPlayerBodyRadius = 0.3f;

// Does nothing for a template already registered.
void Register(engine::Engine& engine);

}  // namespace MatchTemplates
