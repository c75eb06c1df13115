#pragma once
// A side-view developer scene for the 2D fans and the follow camera: a walker carrying a lamp
// (A and D), a light that follows the pointer, a sentry whose fan turns red while it sees that
// light, pillars that cut every fan, and a camera following the walker.
namespace engine {
class Engine;
}

namespace DeveloperStage2D {

inline constexpr const char* kSceneName = "TestStage2D";
inline constexpr const char* kRootName = "Stage2D";
inline constexpr const char* kCommand = "stage2d";

// The scene, and in development builds the console command that opens it.
void Register(engine::Engine& engine);
// Builds the stage into the current scene.
void Build();

}  // namespace DeveloperStage2D
