#pragma once
// The client's scenes and templates: the first scene with its AppWrapper, and plain stand-in
// screens for the scenes and templates no subsystem has registered.
namespace engine {
class Engine;
}

class ClientScenes {
 public:
  static constexpr const char* kLoadingScene = "LoadingScene";
  // Registers what is still missing; what is already registered stays.
  static void Register(engine::Engine& engine);
};
