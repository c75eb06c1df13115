#pragma once
// Template of the garden keeper mini-game.
namespace engine {
class Engine;
}

namespace GardenTemplates {

inline constexpr const char* kGardenKeeper = "Prefabs/Tasks/GardenKeeperTaskWidget";

void Register(engine::Engine& engine);

}  // namespace GardenTemplates
