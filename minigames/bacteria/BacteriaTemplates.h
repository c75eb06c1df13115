#pragma once
// Template of the bacteria merging mini-game.
namespace engine {
class Engine;
}

namespace BacteriaTemplates {

inline constexpr const char* kBacteriumMerge = "Prefabs/Tasks/BacteriumMergeTaskWidget";

void Register(engine::Engine& engine);

}  // namespace BacteriaTemplates
