#pragma once
// Template of the camera focus game.
namespace engine {
class Engine;
}

namespace FocusCamerasTemplates {

inline constexpr const char* kFocusCameras = "Prefabs/Tasks/FocusCamerasTaskWidget";

void Register(engine::Engine& engine);

}  // namespace FocusCamerasTemplates
