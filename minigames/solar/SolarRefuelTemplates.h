/*
 * Declares the solar refuel template's path and the call that registers its builder.
 */
#pragma once
// The template "Prefabs/Tasks/SolarRefuelTaskWidget".
namespace engine {
class Engine;
}

namespace SolarRefuelTemplates {

inline constexpr const char* kSolarRefuel = "Prefabs/Tasks/SolarRefuelTaskWidget";

void Register(engine::Engine& e);

}  // namespace SolarRefuelTemplates
