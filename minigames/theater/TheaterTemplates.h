#pragma once
// Template of the theater props mini-game.
namespace engine {
class Engine;
}

namespace TheaterTemplates {

inline constexpr const char* kName = "TheaterTaskWidget";

void Register(engine::Engine& engine);

}  // namespace TheaterTemplates
