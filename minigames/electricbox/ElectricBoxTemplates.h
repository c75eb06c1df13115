/*
 * Offers the template's key and the function that registers its builder.
 */
#pragma once
// The template "Prefabs/Tasks/ElectricBoxTaskWidget".
namespace engine {
class Engine;
}

namespace ElectricBoxTemplates {

inline constexpr const char* kElectricBox = "Prefabs/Tasks/ElectricBoxTaskWidget";

void Register(engine::Engine& e);

}  // namespace ElectricBoxTemplates
