#pragma once
// Plugs the login SDK into the application service's start-up and host-bridge hooks.
namespace engine {
class Engine;
}

struct LoginWiring {
    static void Wire(engine::Engine& engine);
};
