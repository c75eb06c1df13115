#pragma once
// Template of the scroll search mini-game.
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace ScrollSearchTemplates {

inline constexpr const char* kFindInScoll = "Prefabs/Tasks/FindInScollTaskWidget";

void Register(engine::Engine& engine);
// The layout, with `spawnPoints` spawn points under "SpawnPoints" (none: Halton placement).
void Build(engine::GameObject& root, int spawnPoints);

}  // namespace ScrollSearchTemplates
