#pragma once
// The client's scenes and templates: the first scene with its AppWrapper, the front end's menu
// and error scenes, then the UI framework's scenes and templates for the rest.
namespace engine {
class Engine;
}

class ClientScenes {
public:
    // Registers what is still missing; what is already registered stays.
    static void Register(engine::Engine& engine);
};
