#pragma once
// Template of the mineral synthesis mini-game.
namespace engine {
class Engine;
}

namespace MineralSynthTemplates {

inline constexpr const char* kMineralSynth = "Prefabs/Tasks/MineralSynthTaskWidget";

void Register(engine::Engine& engine);

}  // namespace MineralSynthTemplates
