#pragma once
// Template of the solar panel cleaning game.
namespace engine {
class Engine;
}

namespace CleanSolarPanelTemplates {

inline constexpr const char* kCleanSolarPanel = "Prefabs/Tasks/CleanSolarPanelTaskWidget";

void Register(engine::Engine& engine);

}  // namespace CleanSolarPanelTemplates
