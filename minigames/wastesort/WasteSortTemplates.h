#pragma once
// Template of the waste sort game.
namespace engine {
class Engine;
}

namespace WasteSortTemplates {

inline constexpr const char* kWasteSort = "Prefabs/Tasks/WasteSortTaskWidget";

void Register(engine::Engine& engine);

}  // namespace WasteSortTemplates
