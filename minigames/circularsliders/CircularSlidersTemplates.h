#pragma once
// Template of the circular sliders mini-game.
namespace engine {
class Engine;
}

namespace CircularSlidersTemplates {

inline constexpr const char* kName = "MatchCircularSlidersTask";

void Register(engine::Engine& engine);

}  // namespace CircularSlidersTemplates
