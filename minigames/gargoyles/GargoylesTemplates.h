#pragma once
// Template of the gargoyles mini-game.
namespace engine {
class Engine;
}

namespace GargoylesTemplates {

inline constexpr const char* kGargoyles = "Prefabs/Tasks/GargoylesTaskWidget";

void Register(engine::Engine& engine);

}  // namespace GargoylesTemplates
