#pragma once
// Template of the grab lava container mini-game.
namespace engine {
class Engine;
}

namespace GrabLavaTemplates {

inline constexpr const char* kGrabLava = "Prefabs/Tasks/GrabLavaContainerTaskWidget";

void Register(engine::Engine& engine);

}  // namespace GrabLavaTemplates
