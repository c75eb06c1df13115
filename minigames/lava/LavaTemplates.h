#pragma once
// Template of the lava jar filling mini-game.
namespace engine {
class Engine;
}

namespace LavaTemplates {

inline constexpr const char* kFillLavaContainer = "Prefabs/Tasks/FillLavaContainerTaskWidget";

void Register(engine::Engine& engine);

}  // namespace LavaTemplates
