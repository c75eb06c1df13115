#pragma once
// Templates of the temperature and clock dial mini-games.
namespace engine {
class Engine;
}

namespace DialsTemplates {

inline constexpr const char* kTemperature = "Prefabs/Tasks/MatchTemperatureTaskWidget";
inline constexpr const char* kTime = "Prefabs/Tasks/MatchTimeTaskWidget";

void Register(engine::Engine& engine);

}  // namespace DialsTemplates
