#pragma once
// Templates of the chained repair screens.
namespace engine {
class Engine;
}

namespace SabotageTemplates {

inline constexpr const char* kAlien = "Prefabs/Tasks/AlienSabotageTaskWidget";
inline constexpr const char* kRitual = "Prefabs/Tasks/RitualSabotageTaskWidget";

void Register(engine::Engine& engine);

}  // namespace SabotageTemplates
