#pragma once
// Template of the maze mini-game.
namespace engine {
class Engine;
}

namespace MazeTemplates {

inline constexpr const char* kName = "MazeConectTaskWidget";

void Register(engine::Engine& engine);

}  // namespace MazeTemplates
