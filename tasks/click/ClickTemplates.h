#pragma once
// Templates of the click mini-game and its repair twin.
namespace engine {
class Engine;
}

namespace ClickTemplates {

inline constexpr const char* kTask = "Prefabs/Tasks/ClickElementsTaskWidget";
inline constexpr const char* kRepair = "Prefabs/Tasks/ClickElementsTasSabotagekWidget";

void Register(engine::Engine& engine);

}  // namespace ClickTemplates
