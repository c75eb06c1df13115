#pragma once
// Registers the task system's templates: the widgets "Prefabs/Tasks/{name}" of the mini-game
// bases and repair screens, and the developer bench scene.
namespace engine {
class Engine;
}

namespace TaskTemplates {

inline constexpr const char* kBenchScene = "TestTaskLocal";
inline constexpr const char* kBenchButton = "Prefabs/Dev/TestTaskLocalButton";
// The developer console command that loads the bench scene.
inline constexpr const char* kBenchCommand = "taskbench";

// Does nothing for what is already registered.
void Register(engine::Engine& engine);

}  // namespace TaskTemplates
