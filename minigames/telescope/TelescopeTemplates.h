#pragma once
// Templates of the telescope game and its asteroids.
namespace engine {
class Engine;
}

namespace TelescopeTemplates {

inline constexpr const char* kTelescope = "Prefabs/Tasks/TelescopeTaskWidget";

void Register(engine::Engine& engine);

}  // namespace TelescopeTemplates
